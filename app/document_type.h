// The document type .qxd: registered in the program's registry and with the
// desktop, so that the desktop shows such files with the document icon and
// opens them with the program.
#pragma once
#include <QImage>
#include <QString>

#include "platform/shell/desktop_types.h"
#include "platform/shell/registry.h"

namespace app {

inline constexpr const char* kProgId = "Talvenor Zemvik";
inline constexpr const char* kTypeDescription = "XJ Zemvik Document";

// The document icon.
QImage DocumentIcon();

// The type as the desktop gets it, for the program at `programPath`.
platform::DocumentType QxdType(const QString& programPath);

// The registry's open command: the program's path in quotes, then %1.
QString OpenCommand(const QString& programPath);

// Writes the four registry values and the desktop's files. Failures are
// skipped; the next step still runs.
void RegisterDocumentType(platform::Registry& registry, const platform::DesktopPlaces& places,
                          const QString& programPath);

// Registers the type when the registry has no .qxd key, or the desktop entry
// is missing or starts another program; true when it did.
bool FirstRunRegistration(platform::Registry& registry, const platform::DesktopPlaces& places,
                          const QString& programPath);

}  // namespace app
