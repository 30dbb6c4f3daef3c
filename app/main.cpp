/*
 * Starts the program. It sets up the Qt application, builds one concrete object for each service,
 * and collects their addresses into a Services value. That value goes with the command line to
 * app::Main, which makes the main window. The service objects live on main's stack, so they
 * outlast the event loop that uses them. When Main returns no window, the run ends with code 1
 * before the loop starts.
 */
#include <QApplication>
#include <QStandardPaths>

#include "app/document_type.h"
#include "app/startup.h"
#include "platform/rtf/document_io.h"

int main(int argc, char* argv[]) {
  platform::ReportFileSizeLimitAsWriteFailure();
  QApplication application(argc, argv);
  QApplication::setApplicationName(app::kAppTitle);
  // The program ends with the main window, whatever else is open.
  QApplication::setQuitOnLastWindowClosed(false);
  app::ShowFocusMarks(application);

  app::QtMessageBoxes messages;
  app::QtFileDialogs dialogs;
  app::QtSettingsStore settings;
  app::SystemClock clock;
  app::QtShell shell;
  app::QtPrinterDialogs printers;
  platform::Registry registry(
      QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/registry");
  app::Services services;
  services.messages = &messages;
  services.dialogs = &dialogs;
  services.settings = &settings;
  services.clock = &clock;
  services.shell = &shell;
  services.printers = &printers;
  services.registry = &registry;
  services.programFolder = QCoreApplication::applicationDirPath();
  services.dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  // Since closing the last window does not quit, this exit is what ends the loop, and exec then
  // returns 0.
  services.endProgram = [] { QCoreApplication::exit(0); };
  const QString programPath = QCoreApplication::applicationFilePath();
  // The registry is captured by reference, which holds because it lives until main returns.
  services.firstRunRegistration = [&registry, programPath] {
    app::FirstRunRegistration(registry, platform::DesktopPlaces::FromEnvironment(), programPath);
  };

  // Qt has already taken its own options out of the arguments.
  const QString cmdLine = QCoreApplication::arguments().mid(1).join(' ');
  // The window is destroyed only when main returns, after the event loop has finished.
  std::unique_ptr<app::MainWindow> window = app::Main(services, cmdLine);
  if (!window) return 1;
  return QApplication::exec();
}
