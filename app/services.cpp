#include "app/services.h"

#include "app/screen_place.h"
#include "app/window_frame.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <algorithm>

namespace app {

namespace {

// The width a window manager's title bar needs to show `title` whole. Its
// font is the window manager's own: this takes the application's title-bar
// font in bold, as large as common window managers draw, and leaves room
// for the window's icon and up to four buttons with the gaps between them
// (openbox draws a fixed window's icon, minimise, maximise and close).
int TitleBarWidth(const QString& title) {
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics fm(font);
  return fm.horizontalAdvance(title) + 8 * fm.height();
}

// A message box that keeps the lines of its text as they are given: it is as
// wide as its longest line, and stands in the middle of the screen when it has
// no window on screen to stand over (a start-up message comes before the main
// window shows). Only a line wider than the screen is broken, between words,
// so an address stays whole on one line.
class LineMessageBox : public QMessageBox {
 public:
  explicit LineMessageBox(QWidget* owner)
      : QMessageBox(owner && owner->isVisible() ? owner : nullptr) {
    KeepFixedFrame(*this);
    frameWatch_.setInterval(20);
    connect(&frameWatch_, &QTimer::timeout, this, [this] { CheckFrame(); });
  }

  bool event(QEvent* event) override {
    const bool done = QMessageBox::event(event);
    // The box wraps its text again at a width of its own whenever its layout
    // is asked for: the lines are put back each time.
    if (isVisible() && !fitting_ && event->type() == QEvent::LayoutRequest) Fit();
    return done;
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (QLabel* label = Label()) {
      label->setWordWrap(false);
      label->setText(BreakWideLines(text(), *label));
    }
    Fit();
    Place();
    // The window manager's frame round the box is known only once it has
    // framed it: then the box is placed again, frame and all.
    shownFor_.start();
    placings_ = 0;
    frameWatch_.start();
  }

 private:
  // Over its window, or in the screen's middle; its frame, as far as it is
  // known, in the screen's available area. Where its client area goes.
  QRect Target() const {
    const QScreen* place = screen();
    if (!place) return geometry();
    const QRect area = place->availableGeometry();
    const QRect over = parentWidget() ? FrameOf(*parentWidget()->window()) : area;
    // A box wider than its window stays on the screen all the same.
    const QRect frame = FrameOf(*this);
    QRect box = frame;
    box.moveCenter(over.center());
    return {PlaceInside(box, area) + (geometry().topLeft() - frame.topLeft()), size()};
  }

  // The client area is placed within its frame: a move would go by the
  // frame Qt believes in, known or not.
  void Place() { setGeometry(Target()); }

  // Once framed, the box is placed for its frame until it stands there: a
  // busy window manager may still be placing it itself.
  // A window manager that places boxes itself (a tiling one) is left to it
  // after a few tries.
  void CheckFrame() {
    if (FrameOf(*this) != geometry()) {
      const QRect target = Target();
      if (target == geometry() || ++placings_ > kMaxPlacings) {
        frameWatch_.stop();
        return;
      }
      setGeometry(target);
    }
    if (shownFor_.hasExpired(kFrameWaitMs)) frameWatch_.stop();
  }

  QLabel* Label() const { return findChild<QLabel*>("qt_msgbox_label"); }

  // The room a line of the label has on the screen, beside the icon and
  // within the box's margins and frame.
  int LineRoom(QLabel& label) {
    layout()->activate();
    const int chrome = layout()->totalSizeHint().width() - label.sizeHint().width() +
                       (frameGeometry().width() - width());
    const QScreen* place = screen();
    return (place ? place->availableGeometry().width() : 800) - chrome;
  }

  // The lines of `text`, each one wider than the screen broken at the last
  // blank that keeps it within the screen. A word wider than the screen
  // stays whole.
  QString BreakWideLines(const QString& text, QLabel& label) {
    const QFontMetrics fm(label.font());
    const int room = LineRoom(label);
    QStringList shown;
    for (const QString& line : text.split('\n')) {
      if (fm.horizontalAdvance(line) <= room) {
        shown << line;
        continue;
      }
      QString piece;
      qsizetype i = 0;
      while (i < line.size()) {
        // The next word with the blanks before it.
        qsizetype end = i;
        while (end < line.size() && line[end] == ' ') ++end;
        while (end < line.size() && line[end] != ' ') ++end;
        const QString next = line.mid(i, end - i);
        if (!piece.isEmpty() && fm.horizontalAdvance(piece + next) > room) {
          shown << piece;
          piece = next.trimmed();
        } else {
          piece += next;
        }
        i = end;
      }
      shown << piece;
    }
    return shown.join('\n');
  }

  void Fit() {
    fitting_ = true;
    if (QLabel* label = Label()) label->setWordWrap(false);
    layout()->activate();
    // At least as wide as its title, however short its text.
    const QSize wanted = layout()
                             ->totalSizeHint()
                             .expandedTo(layout()->totalMinimumSize())
                             .expandedTo({TitleBarWidth(windowTitle()), 0});
    const QScreen* place = screen();
    const QSize before = size();
    setFixedSize(place ? wanted.boundedTo(place->availableGeometry().size()) : wanted);
    // A box on screen that changed its size stands in the middle again.
    if (isVisible() && size() != before) Place();
    // What the new size asked of the layout is done already.
    QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    fitting_ = false;
  }

  bool fitting_ = false;
  // A busy window manager may take seconds to frame a window.
  static constexpr qint64 kFrameWaitMs = 5000;
  static constexpr int kMaxPlacings = 8;
  int placings_ = 0;
  QTimer frameWatch_;
  QElapsedTimer shownFor_;
};

}  // namespace

MsgAnswer QtMessageBoxes::Show(QWidget* owner, const QString& text, const QString& title,
                               MsgIcon icon, MsgButtons buttons) {
  LineMessageBox box(owner);
  box.setWindowTitle(title);
  box.setTextFormat(Qt::PlainText);  // file names must never be read as markup
  // A lone carriage return separates the lines of a message.
  QString shown = text;
  shown.replace("\r\n", "\n").replace('\r', '\n');
  box.setText(shown);
  switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
  }
  switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
    case MsgButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::Yes);
      box.setEscapeButton(QMessageBox::No);
      break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Yes);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
  }
  switch (RunModal(box)) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default:
      if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
      // Without a Cancel button, closing the box is the No answer.
      return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
  }
}

QString QtFilterFromPairs(const QString& pairs) {
  const QStringList parts = pairs.split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
  }
  return filters.join(";;");
}

namespace {

// Sizes the detail view's Size, Type and Date Modified columns for what
// they show; the names take the rest, down to `leastName`. Gives the width
// the view lacks for them all; nothing when they fit.
int FitColumns(QTreeView& view, int leastName) {
  QHeaderView& header = *view.header();
  int others = 0;
  for (int column = 1; column < header.count(); ++column) {
    if (header.isSectionHidden(column)) continue;
    view.resizeColumnToContents(column);
    others += header.sectionSize(column);
  }
  const int room = view.viewport()->width();
  const int name = std::max(leastName, room - others);
  header.resizeSection(0, name);
  return std::max(0, name + others - room);
}

// Widens a dialog by `by` pixels, as far as the screen allows. One on
// screen keeps its centre; one on its way there (`shown` false) is placed
// after this.
void Widen(QWidget& dialog, int by, bool shown) {
  const QScreen* screen = dialog.screen();
  const int widest = screen ? screen->availableGeometry().width() : dialog.width();
  const int width = std::max(dialog.width(), std::min(dialog.width() + by, widest));
  const int grown = width - dialog.width();
  if (grown == 0) return;
  if (shown) dialog.move(dialog.x() - grown / 2, dialog.y());
  dialog.resize(width, dialog.height());
  if (dialog.layout()) dialog.layout()->activate();
}

// The file dialog's detail view shows its Size, Type and Date Modified
// columns whole beside the names. The dialog opens wide enough for a date
// and time, a size and the types of its filter beside names of 24
// characters; each folder it shows sizes the columns for what they hold,
// and where that is more than the view has, the dialog widens.
class ColumnsRoom : public QObject {
 public:
  ColumnsRoom(QFileDialog& dialog, QTreeView& view, QFileSystemModel& model,
              const QString& filterPairs)
      : QObject(&dialog), dialog_(dialog), view_(view) {
    const QFontMetrics fm(view.font());
    leastName_ = fm.averageCharWidth() * 24;
    QStringList types = {QStringLiteral("Folder")};
    const QMimeDatabase mimes;
    const QStringList pairs = filterPairs.split('|');
    for (qsizetype i = 1; i < pairs.size(); i += 2) {
      for (const QString& pattern : pairs[i].split(';')) {
        if (pattern.startsWith("*.") && pattern != "*.*") {
          types << mimes.mimeTypeForFile("x" + pattern.mid(1), QMimeDatabase::MatchExtension)
                       .comment();
        }
      }
    }
    int typeWidth = 0;
    for (const QString& type : types) typeWidth = std::max(typeWidth, fm.horizontalAdvance(type));
    const QString date = QLocale::system().toString(
        QDateTime(QDate(2000, 12, 28), QTime(23, 58, 58)), QLocale::ShortFormat);
    // Each column's text has a margin on either side.
    const int margins = 3 * 4 * fm.averageCharWidth();
    firstWidth_ = leastName_ + fm.horizontalAdvance("1023.99 KiB") + typeWidth +
                  fm.horizontalAdvance(date) + margins;
    dialog.installEventFilter(this);
    connect(&model, &QFileSystemModel::directoryLoaded, this, [this] {
      if (!dialog_.isVisible()) return;
      Widen(dialog_, FitColumns(view_, leastName_), true);
      FitColumns(view_, leastName_);
    });
  }

  // On show the dialog has its size and the view its place in it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &dialog_ && event->type() == QEvent::Show && !event->spontaneous())
      Widen(dialog_, firstWidth_ - view_.viewport()->width(), false);
    return false;
  }

 private:
  QFileDialog& dialog_;
  QTreeView& view_;
  int leastName_ = 0;
  int firstWidth_ = 0;
};

std::optional<QString> RunDialog(QWidget* owner, const FileDialogSetup& setup, bool save) {
  QFileDialog dialog(owner, setup.title, setup.folder, QtFilterFromPairs(setup.filter));
  auto* view = dialog.findChild<QTreeView*>();
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (view && model) new ColumnsRoom(dialog, *view, *model, setup.filter);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Open lets a name through that does not exist; the open reports it.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(setup.defaultSuffix);
  if (!setup.initialName.isEmpty()) dialog.selectFile(setup.initialName);
  if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

}  // namespace

std::optional<QString> QtFileDialogs::Open(QWidget* owner, const FileDialogSetup& setup) {
  return RunDialog(owner, setup, false);
}

std::optional<QString> QtFileDialogs::Save(QWidget* owner, const FileDialogSetup& setup) {
  return RunDialog(owner, setup, true);
}

std::optional<QString> QtSettingsStore::Get(const QString& section, const QString& key) const {
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, kAppTitle);
  const QVariant v = s.value(section + "/" + key);
  if (!v.isValid()) return std::nullopt;
  return v.toString();
}

void QtSettingsStore::Set(const QString& section, const QString& key, const QString& value) {
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, kAppTitle);
  s.setValue(section + "/" + key, value);
}

namespace {

// Runs the desktop's opener and takes its exit code for the answer. An
// opener that is still running after `decideMs` has found a program and runs
// it in the foreground (xdg-open does so without a desktop of its own): that
// is a success, and the opener goes on by itself.
bool RunOpener(const QString& program, const QStringList& arguments, int decideMs) {
  auto* run = new QProcess;
  run->setProgram(program);
  run->setArguments(arguments);
  run->setStandardInputFile(QProcess::nullDevice());
  // What the opener and the program it starts print goes where ours goes.
  run->setProcessChannelMode(QProcess::ForwardedChannels);
  run->start();
  if (!run->waitForStarted()) {
    delete run;
    return false;
  }
  if (!run->waitForFinished(decideMs)) {
    QObject::connect(run, &QProcess::finished, run, &QObject::deleteLater);
    return true;
  }
  const bool opened = run->exitStatus() == QProcess::NormalExit && run->exitCode() == 0;
  delete run;
  return opened;
}

// `gio open` where it is installed: it opens a file with the program the
// user's desktop entries name for its type, also under a bare window manager,
// where xdg-open goes by the file's content alone and misses a type the
// program registered by its extension. Else xdg-open, else Qt's way to the
// desktop. The one used gives the answer: no second try with another. The
// target is one argument of its own: nothing reads it as a command line.
bool OpenThroughDesktop(const QString& target, const QUrl& url, int decideMs) {
  if (const QString gio = QStandardPaths::findExecutable("gio"); !gio.isEmpty())
    return RunOpener(gio, {"open", target}, decideMs);
  if (const QString xdg = QStandardPaths::findExecutable("xdg-open"); !xdg.isEmpty())
    return RunOpener(xdg, {target}, decideMs);
  return QDesktopServices::openUrl(url);
}

}  // namespace

bool QtShell::OpenFile(const QString& path) {
  const QFileInfo file(path);
  if (!file.isFile()) return false;
  return OpenThroughDesktop(file.absoluteFilePath(), QUrl::fromLocalFile(file.absoluteFilePath()),
                            decideMs_);
}

bool QtShell::OpenAddress(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  if (!url.isValid() || url.isRelative()) return false;
  return OpenThroughDesktop(url.toString(QUrl::FullyEncoded), url, decideMs_);
}

bool QtShell::StartProgram(const QString& path) {
  const QFileInfo program(path);
  if (!program.isAbsolute() || !program.isFile() || !program.isExecutable()) return false;
  // The path goes to the system as the program itself: no shell reads it.
  return QProcess::startDetached(program.absoluteFilePath(), {});
}

namespace {

// The printer dialog without page numbers: the text prints whole or as its
// selection. Turning the page range off leaves its controls in the dialog of
// some desktops, so they are hidden each time the dialog shows.
class RangelessPrintDialog : public QPrintDialog {
 public:
  using QPrintDialog::QPrintDialog;

  void setVisible(bool visible) override {
    QPrintDialog::setVisible(visible);
    if (!visible) return;
    auto* range = findChild<QWidget*>("gbPrintRange");
    if (!range) return;
    // What the range box holds beside the whole text, the selection and the
    // page set is the page range: its choice, its numbers and their labels.
    static const QStringList kept = {"printAll", "printSelection", "printCurrentPage",
                                     "pageSetLabel", "pageSetCombo"};
    for (QWidget* part : range->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!kept.contains(part->objectName())) part->hide();
    }
  }
};

}  // namespace

bool QtPrinterDialogs::Ask(QWidget* owner, QPrinter& printer, bool selection) {
  RangelessPrintDialog dialog(&printer, owner);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, selection);
  if (selection) dialog.setPrintRange(QAbstractPrintDialog::Selection);
  return RunModal(dialog) == QDialog::Accepted;
}

namespace {
QElapsedTimer& MonotonicTimer() {
  static QElapsedTimer timer = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return timer;
}
}  // namespace

SystemClock::SystemClock() : start_(MonotonicTimer().elapsed()) {}

qint64 SystemClock::ElapsedMs() const { return MonotonicTimer().elapsed() - start_; }

}  // namespace app
