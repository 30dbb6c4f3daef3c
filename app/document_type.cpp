/*
 * Registers the .qxd document type. The code draws the document icon, builds the type as the
 * desktop gets it, writes the prog id, the extension, the open command and the icon path to the
 * registry, and then installs the desktop's own files. FirstRunRegistration runs all of that only
 * when the registry's .qxd key is missing or the desktop entry does not start this program.
 */
#include "app/document_type.h"

#include <QPainter>
#include <QPainterPath>

namespace app {

QImage DocumentIcon() {
  QImage image(48, 48, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A page with a folded corner, a blue band and lines of text.
  QPainterPath page;
  page.moveTo(8, 3);
  page.lineTo(30, 3);
  page.lineTo(40, 13);
  page.lineTo(40, 45);
  page.lineTo(8, 45);
  page.closeSubpath();
  p.setPen(QPen(QColor(64, 64, 64), 1.5));
  p.setBrush(Qt::white);
  p.drawPath(page);
  p.setBrush(QColor(220, 220, 220));
  p.drawPolygon(QPolygonF({QPointF(30, 3), QPointF(30, 13), QPointF(40, 13)}));
  p.fillRect(QRectF(11, 16, 26, 7), QColor(128, 128, 255));
  p.setPen(QPen(QColor(64, 64, 0), 1.5));
  // Four text lines at y 28, 32, 36 and 40; the last stops at x 26, short like a paragraph's end.
  for (int y = 28; y <= 40; y += 4) p.drawLine(QPointF(12, y), QPointF(y == 40 ? 26 : 36, y));
  return image;
}

platform::DocumentType QxdType(const QString& programPath) {
  return {"application/x-talvenor-zemvik", kTypeDescription, "qxd", kProgId,
          "talvenor-zemvik.desktop", programPath, DocumentIcon()};
}

QString OpenCommand(const QString& programPath) { return '"' + programPath + "\" %1"; }

void RegisterDocumentType(platform::Registry& registry, const platform::DesktopPlaces& places,
                          const QString& programPath) {
  using platform::RegRoot;
  const platform::DocumentType type = QxdType(programPath);
  // Each value creates its key anew, and a key that cannot be made skips only its own value.
  if (auto key = registry.CreateKey(RegRoot::ClassesRoot, kProgId)) {
    registry.SetDefaultText(*key, QString(), kTypeDescription);
  }
  if (auto key = registry.CreateKey(RegRoot::ClassesRoot, ".qxd")) {
    registry.SetDefaultText(*key, QString(), kProgId);
  }
  if (auto key = registry.CreateKey(RegRoot::ClassesRoot, kProgId)) {
    registry.SetDefaultText(*key, "shell\\open\\command", OpenCommand(programPath));
  }
  if (auto key = registry.CreateKey(RegRoot::ClassesRoot, kProgId)) {
    registry.SetDefaultText(*key, "DefaultIcon", platform::IconPath(places, type));
  }
  // The desktop learns of the type from its own files.
  platform::InstallDocumentType(places, type);
}

bool FirstRunRegistration(platform::Registry& registry, const platform::DesktopPlaces& places,
                          const QString& programPath) {
  // Both checks must hold: an entry that starts another program counts as unregistered, and then
  // all four values and the desktop files are written again.
  const bool registered = registry.OpenKey(platform::RegRoot::ClassesRoot, ".qxd").has_value() &&
                          platform::EntryStartsProgram(places, QxdType(programPath));
  if (registered) return false;
  RegisterDocumentType(registry, places, programPath);
  return true;
}

}  // namespace app
