// Every toolbar button and menu entry a user can click either does something
// or is on the frame's list of commands not built yet, and the README names
// exactly the entries of that list.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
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

bool NotBuilt(const QString& name) {
  for (const char* n : NotBuiltCommands)
    if (name == n) return true;
  return false;
}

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

TEST(Commands, EveryEntryDoesSomethingOrIsOnTheNotBuiltList) {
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
    } else if (NotBuilt(e.name)) {
      EXPECT_FALSE(changed) << "it works now: take it off the not-built list and the README";
    } else {
      EXPECT_TRUE(changed) << "it does nothing: build it or put it on the not-built list";
    }
  }
}

TEST(Commands, NotBuiltListNamesOnlyClickableEntries) {
  std::set<QString> clickable;
  for (const Entry& e : ClickableEntries()) clickable.insert(e.name);
  for (const char* name : NotBuiltCommands) EXPECT_TRUE(clickable.count(name)) << name;
}

// How the README names an entry: a button by its tooltip, a menu entry as
// "Menu > Entry" without its accelerator mark and dots.
QString ShownName(const QString& name) {
  for (const ButtonRow& row : ToolbarTable)
    if (name == row.key) return QString(row.tooltip).trimmed() + " button";
  QString menu;
  for (const MenuRow& row : MenuTable) {
    auto clean = [](QString s) {
      s.remove('&');
      while (s.endsWith('.')) s.chop(1);
      return s.trimmed();
    };
    if (row.depth == 0) menu = clean(row.caption);
    if (name == row.name) return menu + " > " + clean(row.caption);
  }
  return name;
}

TEST(Commands, TheReadmeNamesTheNotBuiltList) {
  QFile readme(QStringLiteral(SOURCE_DIR "/README.md"));
  ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
  const QString lead = "- Toolbar buttons and menu entries that do nothing yet: ";
  const QString all = QString::fromUtf8(readme.readAll());
  const int at = all.indexOf(lead);
  if (NotBuiltCommands.empty()) {
    EXPECT_LT(at, 0) << "nothing is left to name";
    return;
  }
  ASSERT_GE(at, 0);
  // The item may wrap: it runs to the next item or heading.
  int end = all.indexOf("\n- ", at + 1);
  const int sectionEnd = all.indexOf("\n#", at + 1);
  if (end < 0 || (sectionEnd >= 0 && sectionEnd < end)) end = sectionEnd;
  QString names = all.mid(at + lead.size(), end < 0 ? -1 : end - at - lead.size());
  names = names.simplified();
  if (names.endsWith('.')) names.chop(1);
  QStringList listed = names.split(", ");
  QStringList expected;
  for (const char* n : NotBuiltCommands) expected << ShownName(n);
  listed.sort();
  expected.sort();
  EXPECT_EQ(listed.join("\n").toStdString(), expected.join("\n").toStdString());
}

}  // namespace
}  // namespace app::test
