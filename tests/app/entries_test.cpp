// Every toolbar button and menu entry a user can click does something, but
// for the few buttons that only change their own pressed state; the tables
// say which, and every row's key finds what was built from it.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "app/toolbar_icons.h"
#include "app/ui_tables.h"
#include "fakes.h"

namespace app::test {
namespace {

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
  out << QString("doc %1 %2 %3").arg(win.CurrentDoc() != nullptr).arg(d.DocTitle, d.DocPath);
  if (win.CurrentDoc()) {
    platform::TypingBox& box = Box(win);
    out << box.document()->toHtml();
    out << QString("sel %1 %2 refresh %3")
               .arg(box.SelStart())
               .arg(box.SelLength())
               .arg(box.RefreshCount());
  }
  for (const ButtonRow& row : ToolbarTable) {
    if (row.style == ButtonStyle::Separator) continue;
    QAction* a = win.Button(row.key);
    const bool own = a == clicked || (clicked->actionGroup() &&
                                      a->actionGroup() == clicked->actionGroup());
    out << QString("button %1 %2 %3 %4")
               .arg(row.key)
               .arg(a->isEnabled())
               .arg(own ? "-" : QString::number(a->isChecked()))
               .arg(a->icon().cacheKey());
  }
  for (const MenuRow& row : MenuTable) {
    QAction* a = win.MenuEntry(row.name);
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
  const char* name;  // the button's key or the menu entry's name
  bool button;
  unsigned flags;
};

// A menu row that is an entry of its own: not a title, a separator or the
// title of a submenu.
bool IsMenuEntry(std::size_t i) {
  const MenuRow& row = MenuTable[i];
  const bool holdsASubmenu = i + 1 < MenuTable.size() && MenuTable[i + 1].depth > row.depth;
  return row.depth > 0 && !holdsASubmenu && QString(row.caption) != "-";
}

std::vector<Entry> ClickableEntries() {
  std::vector<Entry> entries;
  for (const ButtonRow& row : ToolbarTable) {
    if (row.style != ButtonStyle::Separator) entries.push_back({row.key, true, row.flags});
  }
  for (std::size_t i = 0; i < MenuTable.size(); ++i) {
    const MenuRow& row = MenuTable[i];
    if (!IsMenuEntry(i)) continue;
    if (row.flags & (kHidden | kDisabled)) continue;  // no user reaches them
    entries.push_back({row.name, false, row.flags});
  }
  return entries;
}

TEST(Commands, EveryEntryDoesSomething) {
  for (const Entry& e : ClickableEntries()) {
    SCOPED_TRACE(e.name);
    World w;
    auto win = Prepared(w);
    QAction* entry = e.button ? win->Button(e.name) : win->MenuEntry(e.name);
    ASSERT_TRUE(entry->isEnabled()) << "with a document, a selection and a clipboard";
    const QStringList before = Seen(*win, w, entry);
    const QString modal = Click(entry);
    const bool changed = !modal.isEmpty() || Seen(*win, w, entry) != before;
    if (e.flags & kInert) {
      EXPECT_FALSE(changed) << "a button that only changes its own state";
    } else {
      EXPECT_TRUE(changed) << "it does nothing";
    }
  }
}

// A row that a click reaches runs its command, or says that it runs none.
TEST(Tables, EveryClickableRowHasACommandOrIsInert) {
  for (const ButtonRow& row : ToolbarTable) {
    SCOPED_TRACE(row.key);
    if (row.style == ButtonStyle::Separator) {
      EXPECT_EQ(row.command, nullptr);
      continue;
    }
    EXPECT_NE(row.command == nullptr, !(row.flags & kInert));
  }
  for (std::size_t i = 0; i < MenuTable.size(); ++i) {
    const MenuRow& row = MenuTable[i];
    SCOPED_TRACE(row.name);
    if (!IsMenuEntry(i)) {
      EXPECT_EQ(row.command, nullptr) << "titles, separators and submenus run nothing";
    } else if (row.command) {
      EXPECT_FALSE(row.flags & kInert);
    } else if (!(row.flags & (kHidden | kDisabled))) {
      EXPECT_TRUE(row.flags & kInert) << "a user can click it: it needs a command";
    }
  }
}

// Every row's key finds the widget built from that row, and a key of no row,
// a slip in the code, is an error that names it.
TEST(Tables, EveryKeyFindsItsRowAndASlipThrows) {
  World w;
  MainWindow win(w.services);
  std::set<std::string> keys;
  const auto bar = win.MainToolbar()->actions();
  ASSERT_EQ(bar.size(), static_cast<qsizetype>(ToolbarTable.size()));
  for (std::size_t i = 0; i < ToolbarTable.size(); ++i) {
    const ButtonRow& row = ToolbarTable[i];
    if (row.style == ButtonStyle::Separator) continue;
    EXPECT_TRUE(keys.insert(row.key).second) << "two buttons with the key " << row.key;
    EXPECT_EQ(win.Button(row.key), bar[i]) << row.key;
  }
  std::set<std::string> names;
  for (const MenuRow& row : MenuTable) {
    EXPECT_TRUE(names.insert(row.name).second) << "two menu rows named " << row.name;
    EXPECT_EQ(win.MenuEntry(row.name)->objectName(), row.name);
  }
  EXPECT_THROW(win.Button("Bodl"), std::out_of_range);
  EXPECT_THROW(win.MenuEntry("mnuFileSvae"), std::out_of_range);
  EXPECT_THROW(win.MenuOf("mnuFileSave"), std::out_of_range) << "an entry, not a menu";
  EXPECT_THROW(win.MenuCommand("mnuFileSvae"), std::out_of_range);
  EXPECT_THROW(ToolbarIcon("Bodl"), std::out_of_range) << "a button without a picture row";
  try {
    win.Button("Bodl");
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("Bodl"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace app::test
