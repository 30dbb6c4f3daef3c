// Every toolbar button and menu entry a user can click does something, but
// for the few buttons that only change their own pressed state.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <set>

#include "app/ui_tables.h"
#include "fakes.h"

namespace app::test {
namespace {

// The buttons whose click runs nothing by design: they only change their own
// pressed state.
const std::set<QString> kInertByDesign = {"Justify", "Number", "AutoSpellOn", "AutoSpellOff"};

// A document of two paragraphs, the second right-aligned, with a selection
// across both, and text on the clipboard: every command has something to act on.
std::unique_ptr<MainWindow> Prepared(World& w) {
  QApplication::clipboard()->setText("zz");
  auto win = LoadedWindow(w);
  platform::TypingBox& box = Box(*win);
  box.insertPlainText("ab\ncd");
  Select(box, 3, 0);
  box.SetSelAlignment(Qt::AlignRight);
  Select(box, 1, 3);
  // A change reported while text is selected enables Edit's Cut and Copy.
  emit box.Changed();
  QCoreApplication::processEvents();
  return win;
}

// What a user could see of the program, less the clicked entry's own pressed
// state (and its group's), which the toolbar and the menu change by themselves.
QStringList Seen(MainWindow& win, World& w, QAction* clicked) {
  QStringList out;
  const DocumentState& d = win.Doc();
  out << QString("doc %1 %2 %3").arg(d.DocCount).arg(d.DocTitle, d.DocPath);
  if (win.CurrentDoc()) {
    platform::TypingBox& box = Box(win);
    out << box.document()->toHtml();
    out << QString("sel %1 %2 refresh %3")
               .arg(box.SelStart())
               .arg(box.SelLength())
               .arg(box.RefreshCount());
  }
  for (int n = 1; n <= 41; ++n) {
    QAction* a = win.Button(n);
    if (a->isSeparator()) continue;
    const bool own = a == clicked || (clicked->actionGroup() &&
                                      a->actionGroup() == clicked->actionGroup());
    out << QString("button %1 %2 %3 %4")
               .arg(n)
               .arg(a->isEnabled())
               .arg(own ? "-" : QString::number(a->isChecked()))
               .arg(a->icon().cacheKey());
  }
  for (const MenuRow& row : MenuTable) {
    QAction* a = win.MenuEntry(row.name);
    if (!a) continue;
    out << QString("menu %1 %2 %3 %4")
               .arg(row.name)
               .arg(a->isEnabled())
               .arg(a->isVisible())
               .arg(a == clicked ? "-" : QString::number(a->isChecked()));
  }
  out << "lists " + win.FontList()->currentText() + "|" + win.SizeList()->currentText() + "|" +
             win.ColorList()->currentText();
  out << QString("bars %1 %2 %3")
             .arg(win.MainToolbar()->isVisibleTo(&win))
             .arg(win.ListToolbar()->isVisibleTo(&win))
             .arg(win.statusBar()->isVisibleTo(&win));
  out << QString("outside %1 %2 %3 %4 %5 %6")
             .arg(w.messages.shown.size())
             .arg(w.dialogs.opens.size() + w.dialogs.saves.size() + w.printers.asked.size())
             .arg(w.shell.launches.size())
             .arg(w.settings.writes)
             .arg(w.ends)
             .arg(w.welcomes);
  out << "clipboard " + QApplication::clipboard()->text();
  QStringList windows;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && top != &win) windows << top->objectName();
  windows.sort();
  out << "windows " + windows.join(' ');
  return out;
}

// Clicks the entry; a modal window it opens is noted and closed again.
QString Click(QAction* entry) {
  QString modal;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget* shown = QApplication::activeModalWidget();
    if (!shown) return;
    modal += shown->objectName() + " ";
    if (auto* dialog = qobject_cast<QDialog*>(shown)) dialog->reject();
    else shown->close();
  });
  closer.start(5);
  entry->trigger();
  QCoreApplication::processEvents();
  return modal;
}

struct Entry {
  QString name;  // the button's key or the menu entry's name
  int button;    // 0 for a menu entry
};

std::vector<Entry> ClickableEntries() {
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < ToolbarTable.size(); ++i) {
    if (ToolbarTable[i].style != ButtonStyle::Separator)
      entries.push_back({ToolbarTable[i].key, static_cast<int>(i) + 1});
  }
  for (std::size_t i = 0; i < MenuTable.size(); ++i) {
    const MenuRow& row = MenuTable[i];
    const bool holdsASubmenu = i + 1 < MenuTable.size() && MenuTable[i + 1].depth > row.depth;
    if (row.depth == 0 || holdsASubmenu || QString(row.caption) == "-") continue;
    if (row.flags & (kHidden | kDisabled)) continue;  // no user reaches them
    entries.push_back({row.name, 0});
  }
  return entries;
}

TEST(Commands, EveryEntryDoesSomething) {
  for (const Entry& e : ClickableEntries()) {
    SCOPED_TRACE(e.name.toStdString());
    World w;
    auto win = Prepared(w);
    QAction* entry = e.button ? win->Button(e.button) : win->MenuEntry(e.name);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled()) << "with a document, a selection and a clipboard";
    const QStringList before = Seen(*win, w, entry);
    const QString modal = Click(entry);
    const bool changed = !modal.isEmpty() || Seen(*win, w, entry) != before;
    if (kInertByDesign.count(e.name)) {
      EXPECT_FALSE(changed) << "a button that only changes its own state";
    } else {
      EXPECT_TRUE(changed) << "it does nothing";
    }
  }
}

}  // namespace
}  // namespace app::test
