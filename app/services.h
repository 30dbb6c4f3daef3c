// Everything the frame takes from outside the program, behind small
// interfaces: message boxes, file dialogs, the per-user settings store, the
// clock and the desktop's shell. The program uses the Qt implementations; tests use fakes.
#pragma once
#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/shell/registry.h"

class QPrinter;

namespace app {

// The application's title: the settings store's key and the title of the
// open and save messages.
inline constexpr const char* kAppTitle = "Talvenor Zemvik";

enum class MsgIcon { None, Information, Exclamation, Error };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Modal; closing the box without a button answers Cancel where there is one,
  // No where Yes and No are the only buttons.
  // The text is shown as plain text, never as markup.
  virtual MsgAnswer Show(QWidget* owner, const QString& text, const QString& title, MsgIcon icon,
                         MsgButtons buttons) = 0;
};

struct FileDialogSetup {
  QString title;
  QString filter;  // entries "Name|*.ext" joined by '|'
  QString defaultSuffix;
  QString initialName;
  QString folder;  // where the dialog starts
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen file; nullopt when the user cancelled. Open does not check that
  // the file exists; Save asks before overwriting an existing file.
  virtual std::optional<QString> Open(QWidget* owner, const FileDialogSetup& setup) = 0;
  virtual std::optional<QString> Save(QWidget* owner, const FileDialogSetup& setup) = 0;
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::optional<QString> Get(const QString& section, const QString& key) const = 0;
  virtual void Set(const QString& section, const QString& key, const QString& value) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds on a monotonic clock: never jumps with the time of day.
  virtual qint64 ElapsedMs() const = 0;
  virtual QDateTime Now() const = 0;
};

// Opens the program's own files and addresses with the desktop's program for
// them and starts programs. Each is one launch of a path or an address as it
// stands: no command line for a shell to read, no arguments.
class Shell {
 public:
  virtual ~Shell() = default;
  // False when the file does not exist or the desktop refused to open it.
  virtual bool OpenFile(const QString& path) = 0;
  // A web address or a "mailto:" address; false when the desktop refused it.
  virtual bool OpenAddress(const QString& address) = 0;
  // False unless the path is absolute and names an existing executable file,
  // and that program started.
  virtual bool StartProgram(const QString& path) = 0;
};

// The printer dialog. The user's choices (printer, copies, range) go into
// `printer`; the dialog offers no page numbers. `selection`: the text has a
// selection, which the dialog offers and starts with as the range.
class PrinterDialogs {
 public:
  virtual ~PrinterDialogs() = default;
  // False when the user cancelled.
  virtual bool Ask(QWidget* owner, QPrinter& printer, bool selection) = 0;
};

// What the frame is given at start: the outside world and the folders.
struct Services {
  MessageBoxes* messages = nullptr;
  FileDialogs* dialogs = nullptr;
  SettingsStore* settings = nullptr;
  Clock* clock = nullptr;
  Shell* shell = nullptr;
  PrinterDialogs* printers = nullptr;
  platform::Registry* registry = nullptr;
  QString programFolder;  // the executable's folder
  QString dataFolder;     // the per-user data folder
  // Ends the program at once, whatever windows are still open.
  std::function<void()> endProgram;
  // Stands in for the welcome box at start-up when set.
  std::function<void(QWidget* owner)> showWelcome;
  // Run once at every start, after the main window is shown: registers the
  // document type when it is not registered for this program.
  std::function<void()> firstRunRegistration;
};

// --- the Qt implementations ---

class QtMessageBoxes : public MessageBoxes {
 public:
  MsgAnswer Show(QWidget* owner, const QString& text, const QString& title, MsgIcon icon,
                 MsgButtons buttons) override;
};

class QtFileDialogs : public FileDialogs {
 public:
  std::optional<QString> Open(QWidget* owner, const FileDialogSetup& setup) override;
  std::optional<QString> Save(QWidget* owner, const FileDialogSetup& setup) override;
};

// QSettings under the application's title, one group per section.
class QtSettingsStore : public SettingsStore {
 public:
  std::optional<QString> Get(const QString& section, const QString& key) const override;
  void Set(const QString& section, const QString& key, const QString& value) override;
};

// Opens through `gio open` where it is installed, else xdg-open: the
// opener's exit code is the answer. One still running after `decideMs` has
// started a program in the foreground and counts as a success.
class QtShell : public Shell {
 public:
  explicit QtShell(int decideMs = 3000) : decideMs_(decideMs) {}
  bool OpenFile(const QString& path) override;
  bool OpenAddress(const QString& address) override;
  bool StartProgram(const QString& path) override;

 private:
  int decideMs_;
};

class QtPrinterDialogs : public PrinterDialogs {
 public:
  bool Ask(QWidget* owner, QPrinter& printer, bool selection) override;
};

class SystemClock : public Clock {
 public:
  SystemClock();
  qint64 ElapsedMs() const override;
  QDateTime Now() const override { return QDateTime::currentDateTime(); }

 private:
  qint64 start_;
};

// "Name|*.a|Other|*.b" as Qt's name filters "Name (*.a);;Other (*.b)".
QString QtFilterFromPairs(const QString& pairs);

}  // namespace app
