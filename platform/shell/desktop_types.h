// The desktop's side of a document type, for this user: a MIME type that
// claims the extension, a desktop entry that opens such files with the
// program, the type's icon, and the program as the type's default opener.
// Everything is a file under the user's data and config folders, so no
// desktop tool needs to be installed.
#pragma once
#include <QImage>
#include <QString>

namespace platform {

struct DesktopPlaces {
  QString dataHome;    // $XDG_DATA_HOME, else ~/.local/share
  QString configHome;  // $XDG_CONFIG_HOME, else ~/.config
  static DesktopPlaces FromEnvironment();
};

struct DocumentType {
  QString mimeType;     // "application/x-..."
  QString description;  // what the desktop calls such files
  QString extension;    // without the dot
  QString appName;      // the desktop entry's name
  QString entryId;      // the desktop entry's file name, "....desktop"
  QString programPath;  // the program's absolute path
  QImage icon;
};

QString MimePackagePath(const DesktopPlaces& places, const DocumentType& type);
QString DesktopEntryPath(const DesktopPlaces& places, const DocumentType& type);
QString IconPath(const DesktopPlaces& places, const DocumentType& type);
QString DefaultsListPath(const DesktopPlaces& places);

// The Exec value of the entry: the program's path quoted, then the file.
QString ExecValue(const QString& programPath);

// Whether the type's desktop entry exists and starts this program.
bool EntryStartsProgram(const DesktopPlaces& places, const DocumentType& type);

// Writes the MIME type, the desktop entry, the icon and the default opener
// of this type alone, keeping every other line of the defaults list; then
// lets update-mime-database rebuild the user's MIME cache where it is
// installed. What fails is skipped; the same call twice leaves the same files.
void InstallDocumentType(const DesktopPlaces& places, const DocumentType& type);

}  // namespace platform
