/*
 * Builds and writes the files that make one document type known to a freedesktop desktop for the
 * current user: a shared-mime-info package, a 48x48 PNG icon, a desktop entry and a line in
 * mimeapps.list. Each path comes from DesktopPlaces, whose two roots come from the XDG variables
 * or from home-folder fallbacks. InstallDocumentType passes each builder's bytes to WriteFile,
 * which skips a file whose bytes already match, and then runs update-mime-database on the data
 * folder when it is found. EntryStartsProgram rebuilds the Exec line the way DesktopEntry does, so
 * the two must stay in step.
 */
#include "platform/shell/desktop_types.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace platform {

namespace {

QString HomeFolder(const char* variable, const char* fallback) {
  const QString set = qEnvironmentVariable(variable);
  // A value that is set but relative counts as unset: XDG_DATA_HOME=data gives the home folder
  // plus /.local/share.
  if (!set.isEmpty() && QDir::isAbsolutePath(set)) return set;
  return QDir::homePath() + '/' + fallback;
}

// Writes only when the content differs, so a second run touches nothing.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile existing(path);
  // An unreadable file or different bytes fall through to a rewrite; close releases the read
  // handle before QSaveFile replaces the file.
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes) return true;
  existing.close();
  // The result is not checked; a folder that cannot be made shows up as the open below failing.
  QDir().mkpath(QFileInfo(path).absolutePath());
  // QSaveFile writes a temporary file and renames it on commit, so a failed write leaves the old
  // file in place.
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return false;
  out.write(bytes);
  return out.commit();
}

// Escapes &, <, > and double quotes, so the result fits element text and attribute values alike.
QByteArray XmlEscaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

// A value of a desktop entry: the escapes of the entry format itself.
QString EntryEscaped(const QString& value) {
  QString out;
  // Only these four characters are escaped; every other character passes unchanged.
  for (QChar c : value) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

// For example, application/x-foo becomes application-x-foo, which serves as the icon name and in
// the package and icon file names.
QString IconName(const DocumentType& type) { return QString(type.mimeType).replace('/', '-'); }

QByteArray MimePackage(const DocumentType& type) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         "  <mime-type type=\"" + XmlEscaped(type.mimeType) + "\">\n"
         "    <comment>" + XmlEscaped(type.description) + "</comment>\n"
         "    <icon name=\"" + XmlEscaped(IconName(type)) + "\"/>\n"
         "    <glob pattern=\"*." + XmlEscaped(type.extension) + "\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

// The Exec value is quoted by ExecValue and then escaped again, so one backslash in the path ends
// up as four.
QByteArray DesktopEntry(const DesktopPlaces& places, const DocumentType& type) {
  QStringList lines = {
      "[Desktop Entry]",
      "Type=Application",
      "Name=" + EntryEscaped(type.appName),
      "Comment=" + EntryEscaped(type.description),
      "Exec=" + EntryEscaped(ExecValue(type.programPath)),
      "Icon=" + EntryEscaped(IconPath(places, type)),
      "MimeType=" + EntryEscaped(type.mimeType) + ';',
      "Terminal=false",
      "Categories=Office;WordProcessor;",
  };
  // Every line ends in a newline, the last one included.
  return (lines.join('\n') + '\n').toUtf8();
}

// Encodes the icon as PNG bytes in memory, so that WriteFile can compare them with the file on
// disk.
QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.write(image);
  return bytes;
}

// The defaults list with this type's default set, every other line as it was.
QByteArray WithDefault(const QByteArray& list, const QString& mimeType, const QString& entryId) {
  const QByteArray section = "[Default Applications]";
  const QByteArray line = (mimeType + '=' + entryId + ';').toUtf8();
  const QByteArray key = (mimeType + '=').toUtf8();
  QList<QByteArray> lines = list.split('\n');
  // Splitting text that ends in a newline leaves an empty last element; dropping it keeps the
  // trailing newline added on return from piling up a blank line on each run.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  // sectionAt is the header's index; end is one past the section's last line, which is the next
  // header or the end of the list.
  qsizetype sectionAt = -1, end = lines.size();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QByteArray trimmed = lines[i].trimmed();
    // Headers before the section are passed over; the first header after it ends the section.
    if (trimmed.startsWith('[')) {
      if (sectionAt >= 0) {
        end = i;
        break;
      }
      if (trimmed == section) sectionAt = i;
    }
  }
  // Without the section, one is appended after a blank separator line. An empty list becomes
  // "[Default Applications]\nM=E;\n".
  if (sectionAt < 0) {
    if (!lines.isEmpty() && !lines.back().trimmed().isEmpty()) lines.append(QByteArray());
    lines.append(section);
    lines.append(line);
  } else {
    bool replaced = false;
    for (qsizetype i = sectionAt + 1; i < end; ++i) {
      // The key includes the '=', so the key for application/x-a does not match a line for
      // application/x-ab.
      if (!lines[i].trimmed().startsWith(key)) continue;
      if (replaced) {  // a second line for the type would contradict the first
        // removeAt shifts the later lines down, so i steps back and end shrinks to keep the bounds
        // on the section.
        lines.removeAt(i--);
        --end;
        continue;
      }
      lines[i] = line;
      replaced = true;
    }
    if (!replaced) {
      // Behind the section's last line that is not blank.
      qsizetype at = end;
      while (at > sectionAt + 1 && lines[at - 1].trimmed().isEmpty()) --at;
      // Inserting ahead of trailing blank lines keeps the blank gap before the next section.
      lines.insert(at, line);
    }
  }
  return lines.join('\n') + '\n';
}

}  // namespace

DesktopPlaces DesktopPlaces::FromEnvironment() {
  // Data home first, then config home, in DesktopPlaces' field order.
  return {HomeFolder("XDG_DATA_HOME", ".local/share"), HomeFolder("XDG_CONFIG_HOME", ".config")};
}

QString MimePackagePath(const DesktopPlaces& places, const DocumentType& type) {
  return places.dataHome + "/mime/packages/" + IconName(type) + ".xml";
}

QString DesktopEntryPath(const DesktopPlaces& places, const DocumentType& type) {
  // entryId is used as the file name exactly as given.
  return places.dataHome + "/applications/" + type.entryId;
}

QString IconPath(const DesktopPlaces& places, const DocumentType& type) {
  // The 48x48 folder is used whatever the image's real size is.
  return places.dataHome + "/icons/hicolor/48x48/mimetypes/" + IconName(type) + ".png";
}

QString DefaultsListPath(const DesktopPlaces& places) {
  return places.configHome + "/mimeapps.list";
}

QString ExecValue(const QString& programPath) {
  // Inside the quotes these four characters take a backslash; a percent sign
  // is doubled so that it is not read as a field code.
  QString quoted;
  for (QChar c : programPath) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    // A percent sign is written twice, so 100% becomes 100%%. The %f added at the end passes one
    // file.
    if (c == '%') quoted += '%';
    quoted += c;
  }
  return '"' + quoted + "\" %f";
}

bool EntryStartsProgram(const DesktopPlaces& places, const DocumentType& type) {
  QFile entry(DesktopEntryPath(places, type));
  if (!entry.open(QIODevice::ReadOnly)) return false;
  const QByteArray wanted = ("Exec=" + EntryEscaped(ExecValue(type.programPath))).toUtf8();
  for (const QByteArray& line : entry.readAll().split('\n')) {
    // Only the first Exec= line is compared, byte for byte and without unescaping, against what
    // DesktopEntry writes.
    if (line.startsWith("Exec=")) return line == wanted;
  }
  return false;
}

void InstallDocumentType(const DesktopPlaces& places, const DocumentType& type) {
  // WriteFile's results are ignored, so one file that fails does not stop the others.
  WriteFile(MimePackagePath(places, type), MimePackage(type));
  WriteFile(IconPath(places, type), Png(type.icon));
  WriteFile(DesktopEntryPath(places, type), DesktopEntry(places, type));
  QFile list(DefaultsListPath(places));
  // A missing or unreadable list counts as empty, so WithDefault creates the section.
  const QByteArray old = list.open(QIODevice::ReadOnly) ? list.readAll() : QByteArray();
  list.close();
  WriteFile(DefaultsListPath(places), WithDefault(old, type.mimeType, type.entryId));

  const QString updater = QStandardPaths::findExecutable("update-mime-database");
  // Without the tool the files are still written, but the MIME cache is not rebuilt.
  if (updater.isEmpty()) return;
  QProcess run;
  run.start(updater, {places.dataHome + "/mime"});
  // Waits at most ten seconds and ignores the exit status. A process still running when this
  // returns is killed by QProcess's destructor.
  run.waitForFinished(10000);
}

}  // namespace platform
