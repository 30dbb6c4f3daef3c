// Fakes of the outside world for the frame's tests.
#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTemporaryDir>
#include <ostream>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/document_window.h"
#include "app/main_window.h"
#include "app/services.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}
QT_END_NAMESPACE

namespace app::test {

// A file's bytes; empty when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes a file whole, making its folder first.
inline void WriteAll(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

struct ShownMessage {
  QString text, title;
  MsgIcon icon;
  MsgButtons buttons;
};

class FakeMessages : public MessageBoxes {
 public:
  std::vector<ShownMessage> shown;
  std::deque<MsgAnswer> answers;  // for the boxes that ask; Cancel when none is left
  MsgAnswer Show(QWidget*, const QString& text, const QString& title, MsgIcon icon,
                 MsgButtons buttons) override {
    shown.push_back({text, title, icon, buttons});
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    if (answers.empty()) return MsgAnswer::Cancel;
    MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
};

class FakeDialogs : public FileDialogs {
 public:
  std::vector<FileDialogSetup> opens, saves;
  std::deque<std::optional<QString>> openAnswers, saveAnswers;  // nullopt: cancelled
  std::optional<QString> Open(QWidget*, const FileDialogSetup& s) override {
    opens.push_back(s);
    return Next(openAnswers);
  }
  std::optional<QString> Save(QWidget*, const FileDialogSetup& s) override {
    saves.push_back(s);
    return Next(saveAnswers);
  }

 private:
  static std::optional<QString> Next(std::deque<std::optional<QString>>& q) {
    if (q.empty()) return std::nullopt;
    const bool chosen = q.front().has_value();
    const QString name = q.front().value_or(QString());
    q.pop_front();
    if (!chosen) return std::nullopt;
    return name;
  }
};

class FakeSettings : public SettingsStore {
 public:
  std::map<QString, QString> values;  // "section/key"
  int writes = 0;
  std::optional<QString> Get(const QString& section, const QString& key) const override {
    auto it = values.find(section + "/" + key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  void Set(const QString& section, const QString& key, const QString& value) override {
    ++writes;
    values[section + "/" + key] = value;
  }
};

// Each reading of the elapsed time moves it on by `step` ms.
class FakeClock : public Clock {
 public:
  mutable qint64 elapsed = 0;
  qint64 step = 100;
  QDateTime now = QDateTime(QDate(2024, 3, 9), QTime(23, 59, 59));
  std::function<void()> onRead;
  qint64 ElapsedMs() const override {
    if (onRead) onRead();
    const qint64 e = elapsed;
    elapsed += step;
    return e;
  }
  QDateTime Now() const override { return now; }
};

// Records every launch; each answers `succeed`.
class FakeShell : public Shell {
 public:
  struct Launch {
    enum Kind { File, Address, Program } kind;
    QString target;
  };
  std::vector<Launch> launches;
  bool succeed = true;
  bool OpenFile(const QString& path) override { return Record(Launch::File, path); }
  bool OpenAddress(const QString& address) override { return Record(Launch::Address, address); }
  bool StartProgram(const QString& path) override { return Record(Launch::Program, path); }

 private:
  bool Record(Launch::Kind kind, const QString& target) {
    launches.push_back({kind, target});
    return succeed;
  }
};

// The printer dialog: an accepted one prints to a PDF file, with the range
// the user is made to pick.
class FakePrinterDialogs : public PrinterDialogs {
 public:
  std::vector<bool> asked;  // whether each dialog offered the selection
  bool accept = true;
  QString pdfPath;
  QPrinter::PrintRange picked = QPrinter::AllPages;
  std::optional<QMarginsF> margins;  // the paper's, in millimetres; else the printer's own
  std::optional<QPageSize::PageSizeId> paper;  // else the printer's own
  QPageLayout layout;  // the page the last accepted dialog printed on
  bool Ask(QWidget*, QPrinter& printer, bool selection) override {
    asked.push_back(selection);
    if (!accept) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    if (paper) printer.setPageSize(QPageSize(*paper));
    if (margins) printer.setPageMargins(*margins, QPageLayout::Millimeter);
    printer.setPrintRange(picked);
    layout = printer.pageLayout();
    return true;
  }
};

// The outside world of one test: fakes and fresh folders.
struct World {
  FakeMessages messages;
  FakeDialogs dialogs;
  FakeSettings settings;
  FakeClock clock;
  FakeShell shell;
  FakePrinterDialogs printers;
  QTemporaryDir programDir, dataDir, docsDir;
  platform::Registry registry{dataDir.filePath("registry")};
  int ends = 0;
  int welcomes = 0;
  Services services;

  World() {
    services.messages = &messages;
    services.dialogs = &dialogs;
    services.settings = &settings;
    services.clock = &clock;
    services.shell = &shell;
    services.printers = &printers;
    services.registry = &registry;
    services.programFolder = programDir.path();
    services.dataFolder = dataDir.path();
    services.endProgram = [this] { ++ends; };
    services.showWelcome = [this](QWidget*) { ++welcomes; };
  }
  QString Doc(const QString& name) const { return docsDir.filePath(name); }
};

// A main window loaded as start-up loads it, with a new document.
inline std::unique_ptr<MainWindow> LoadedWindow(World& w, const QString& cmdLine = {}) {
  auto win = std::make_unique<MainWindow>(w.services);
  win->CmdLine = cmdLine;
  win->MainWindowLoad();
  win->show();
  return win;
}

inline platform::TypingBox& Box(MainWindow& win) { return *win.CurrentDoc()->box; }

// Saves the window's document as `path`, closes it and opens the file again,
// each quietly.
inline void SaveCloseAndReopen(World& w, MainWindow& win, const QString& path) {
  w.dialogs.saveAnswers = {path};
  win.SaveDocumentAs();
  ASSERT_TRUE(w.messages.shown.empty());
  ASSERT_TRUE(win.CloseDocument());
  w.dialogs.openAnswers = {path};
  win.OpenDocument();
  ASSERT_NE(win.CurrentDoc(), nullptr);
}

inline void Select(platform::TypingBox& box, int start, int length) {
  box.SetSelStart(start);
  box.SetSelLength(length);
}

// The runs of every glyph's format as `name` tells it, "name*count" apart by
// blanks, the paragraphs apart by " | "; read without moving the selection.
inline QString FormatRuns(platform::TypingBox& box,
                          const std::function<QString(const QTextCharFormat&)>& name) {
  QStringList paragraphs;
  for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next()) {
    QStringList runs;
    QString last;
    int count = 0;
    auto endRun = [&] {
      if (count) runs << last + "*" + QString::number(count);
      count = 0;
    };
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QString run = name(it.fragment().charFormat());
      if (run != last) endRun();
      last = run;
      count += it.fragment().length();
    }
    endRun();
    paragraphs << runs.join(' ');
  }
  return paragraphs.join(" | ");
}

// Names a case of two tables crossed (::testing::Combine) by its two rows' names.
struct CrossedName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
  }
};

}  // namespace app::test
