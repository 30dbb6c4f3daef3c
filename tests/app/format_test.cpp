#include <QApplication>
#include <QClipboard>
#include <QTimer>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "app/document_window.h"
#include "app/margin_dialog.h"
#include "app/ui_tables.h"
#include "fakes.h"

namespace app::test {
namespace {

// A window with "abcd" typed and all of it selected; nothing changed yet.
std::unique_ptr<MainWindow> WithText(World& w, const QString& text = "abcd") {
  auto win = LoadedWindow(w);
  win->activateWindow();
  QCoreApplication::processEvents();
  Box(*win).insertPlainText(text);
  Select(Box(*win), 0, Box(*win).Len());
  win->Doc().DocChanged = false;
  return win;
}

void Choose(QComboBox* list, const QString& text) {
  const int i = list->findText(text);
  ASSERT_GE(i, 0);
  list->setCurrentIndex(i);
  emit list->activated(i);
}

TEST(FormatCommands, ColourChoices) {
  const struct {
    const char* name;
    int bgr;
  } cases[] = {{"Red", 0x0000FF},   {"Dark Blue", 0x800000}, {"Dark Red", 0x000080},
               {"Teal", 0x808000},  {"Blue-Gray", 0xFF8080}, {"Gray-25%", 0xE0E0E0},
               {"Black", 0x000000}, {"Dark Yellow", 0x008080}};
  World w;
  auto win = WithText(w);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    win->FontList()->setFocus();
    Choose(win->ColorList(), c.name);
    EXPECT_EQ(Box(*win).SelColor(), c.bgr);
    EXPECT_EQ(QApplication::focusWidget(), &Box(*win));
  }
  EXPECT_TRUE(win->Doc().DocChanged);
}

TEST(FormatCommands, SizeChoiceAndTheCaretsInsertionFormat) {
  World w;
  auto win = WithText(w);
  Choose(win->SizeList(), "36");
  EXPECT_EQ(Box(*win).SelFontSize(), 36.0);
  EXPECT_TRUE(win->Doc().DocChanged);
  // With nothing selected the choice waits for the next character.
  Box(*win).SetSelStart(4);
  win->Doc().DocChanged = false;
  Choose(win->SizeList(), "10");
  Choose(win->ColorList(), "Green");
  EXPECT_FALSE(win->Doc().DocChanged);
  Box(*win).insertPlainText("e");
  Select(Box(*win), 4, 1);
  EXPECT_EQ(Box(*win).SelFontSize(), 10.0);
  EXPECT_EQ(Box(*win).SelColor(), 0x008000);
  Select(Box(*win), 0, 4);
  EXPECT_EQ(Box(*win).SelFontSize(), 36.0);
}

struct StyleCase {
  const char* name;
  std::function<void(MainWindow&)> toggle;
  std::function<std::optional<bool>(platform::TypingBox&)> read;
  std::function<void(platform::TypingBox&, bool)> write;
  const char* button;
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class StyleToggles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StyleToggles, PartlyStyledBecomesWhollyStyledThenPlain) {
  const StyleCase& c = GetParam();
  World w;
  auto win = WithText(w);
  platform::TypingBox& box = Box(*win);
  Select(box, 1, 2);
  c.write(box, true);
  Select(box, 0, 4);
  EXPECT_FALSE(win->Button(c.button)->isChecked()) << "partly styled reads as off";
  c.toggle(*win);
  EXPECT_EQ(c.read(box), true);
  EXPECT_TRUE(win->Button(c.button)->isChecked());
  EXPECT_TRUE(win->Doc().DocChanged);
  c.toggle(*win);
  EXPECT_EQ(c.read(box), false);
  EXPECT_FALSE(win->Button(c.button)->isChecked());
  // The new state comes from the button: a button left pressed switches a
  // plain selection off, which changes nothing.
  win->Button(c.button)->setChecked(true);
  win->Doc().DocChanged = false;
  c.toggle(*win);
  EXPECT_EQ(c.read(box), false);
  EXPECT_FALSE(win->Doc().DocChanged);
  EXPECT_EQ(box.toPlainText(), "abcd");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StyleToggles,
    ::testing::Values(
        StyleCase{"bold", [](MainWindow& w) { w.Button("Bold")->trigger(); },
                  [](platform::TypingBox& b) { return b.SelBold(); },
                  [](platform::TypingBox& b, bool on) { b.SetSelBold(on); }, "Bold"},
        StyleCase{"boldByCtrlB", [](MainWindow& w) { w.ToggleBold(); },
                  [](platform::TypingBox& b) { return b.SelBold(); },
                  [](platform::TypingBox& b, bool on) { b.SetSelBold(on); }, "Bold"},
        StyleCase{"italic", [](MainWindow& w) { w.Button("Italic")->trigger(); },
                  [](platform::TypingBox& b) { return b.SelItalic(); },
                  [](platform::TypingBox& b, bool on) { b.SetSelItalic(on); }, "Italic"},
        StyleCase{"underline", [](MainWindow& w) { w.Button("Underline")->trigger(); },
                  [](platform::TypingBox& b) { return b.SelUnderline(); },
                  [](platform::TypingBox& b, bool on) { b.SetSelUnderline(on); }, "Underline"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatCommands, BulletOnAndOffKeepsTheTextAndTheIndent) {
  World w;
  auto win = WithText(w, "ab\ncd\nef");
  platform::TypingBox& box = Box(*win);
  const engine::GlyphString text = box.TextCodes();
  Select(box, 1, 4);  // the first two paragraphs
  win->Button("Bullet")->trigger();
  EXPECT_TRUE(win->Button("Bullet")->isChecked());
  EXPECT_EQ(box.SelBullet(), true);
  EXPECT_EQ(box.SelHangingIndent(), 500);
  EXPECT_EQ(box.TextCodes(), text);
  EXPECT_TRUE(win->Doc().DocChanged);
  Select(box, 8, 0);
  EXPECT_EQ(box.SelBullet(), false) << "the third paragraph is left alone";
  EXPECT_FALSE(win->Button("Bullet")->isChecked());

  Select(box, 0, 5);
  EXPECT_TRUE(win->Button("Bullet")->isChecked());
  win->Button("Bullet")->trigger();
  EXPECT_EQ(box.SelBullet(), false);
  EXPECT_EQ(box.SelHangingIndent(), 500);
  EXPECT_EQ(box.TextCodes(), text);
  EXPECT_EQ(box.Len(), static_cast<std::int32_t>(text.size()));
}

// Typing into a closed list picks the entry its characters spell; the choice
// and the focus's way back to the text wait for Enter.
TEST(FormatCommands, TypingASizeChoosesItOnlyAtEnter) {
  World w;
  auto win = WithText(w);
  platform::TypingBox& box = Box(*win);
  QComboBox* list = win->SizeList();
  list->setFocus();
  QTest::keyClicks(list, "36");
  EXPECT_EQ(list->currentText(), "36");
  EXPECT_EQ(box.SelFontSize(), 12.0) << "nothing chosen yet";
  EXPECT_EQ(QApplication::focusWidget(), list) << "the second digit went to the list";
  EXPECT_EQ(box.toPlainText(), "abcd");
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(box.SelFontSize(), 36.0);
  EXPECT_EQ(QApplication::focusWidget(), &box);

  // Leaving the list chooses what was typed, too.
  QTest::qWait(QApplication::keyboardInputInterval() + 50);  // a new search
  list->setFocus();
  QTest::keyClicks(list, "72");
  EXPECT_EQ(box.SelFontSize(), 36.0);
  box.setFocus();
  EXPECT_EQ(box.SelFontSize(), 72.0);
  EXPECT_EQ(box.toPlainText(), "abcd");
}

// Where a position's caret stands, in the box's viewport, and where a line at
// the left indent starts.
int CaretX(platform::TypingBox& box, int pos) {
  QTextCursor c(box.document());
  c.setPosition(pos);
  return box.cursorRect(c).left();
}
int IndentX(platform::TypingBox& box, int twips) {
  return static_cast<int>(box.document()->documentMargin()) + PixelsFromTwips(twips);
}

TEST(FormatCommands, BulletNeverPutsTextLeftOfTheLeftIndent) {
  for (const int left : {0, 300, 1440}) {
    SCOPED_TRACE(left);
    World w;
    auto win = WithText(w, "ABCDEFGH");
    platform::TypingBox& box = Box(*win);
    box.SetSelIndent(left);
    Select(box, 2, 0);
    win->Button("Bullet")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(box.SelBullet(), true);
    EXPECT_GE(CaretX(box, 0), 0) << "the first glyph stays inside the box";
    EXPECT_NEAR(CaretX(box, 0), IndentX(box, left + 500), 1) << "text 500 twips right of it";
    EXPECT_EQ(box.SelIndent(), left);

    win->Button("Bullet")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(box.SelBullet(), false);
    EXPECT_NEAR(CaretX(box, 0), IndentX(box, left), 1) << "the first line at the indent again";
    EXPECT_EQ(box.SelIndent(), left);
    EXPECT_EQ(box.SelHangingIndent(), 500) << "the indent of the other lines stays";
    // The margin dialog's indent keeps the first line where it says too.
    box.SetSelIndent(0);
    EXPECT_NEAR(CaretX(box, 0), IndentX(box, 0), 1);
  }
}

TEST(FormatCommands, BulletOffInANewDocumentStartsTheLineAtTheMargin) {
  World w;
  auto win = LoadedWindow(w);
  platform::TypingBox& box = Box(*win);
  win->ToggleBullet();
  win->ToggleBullet();
  box.insertPlainText("ABC");
  QCoreApplication::processEvents();
  EXPECT_NEAR(CaretX(box, 0), IndentX(box, 1440), 1);
}

// --- the margin dialog ---

TEST(MarginDialog, LeadingNumber) {
  const struct {
    const char* text;
    float value;
  } cases[] = {{"1.5cm", 1.5f}, {"abc", 0},     {"", 0},       {"  2", 2},
               {"-1", -1},      {".5", 0.5f},   {"1.2.3", 1.2f}, {"3 in", 3},
               {"+4", 4},       {"1,5", 1},     {"99999999999999999999999999999", 1e9f}};
  for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;
}

// Runs the page setup command; `drive` works the dialog's widgets and closes it.
void PageSetup(MainWindow& win, const std::function<void(MarginDialog&)>& drive) {
  bool driven = false;
  QTimer::singleShot(0, &win, [&] {
    auto* dialog = qobject_cast<MarginDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    driven = true;
    dialog->activateWindow();
    for (int i = 0; i < 50 && !dialog->isActiveWindow(); ++i)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    drive(*dialog);
    if (dialog->isVisible()) dialog->reject();
  });
  win.MenuCommand("mnuFilePageSetup");
  ASSERT_TRUE(driven);
}

// What one undo gives back: the text with every format, the selection, what
// text typed there takes, and what the frame shows of it.
struct UndoState {
  QString html;
  int anchor, position;
  std::optional<QString> font;
  std::optional<double> size;
  std::optional<int> color;
  std::optional<bool> bold, italic, underline;
  QString lists;    // the font, size and colour lists' entries
  QString buttons;  // the pressed mode buttons
  bool operator==(const UndoState&) const = default;
};
void PrintTo(const UndoState& s, std::ostream* os) {
  const auto opt = [os](const auto& v) {
    if (v) {
      *os << *v;
    } else {
      *os << '-';
    }
    *os << ' ';
  };
  *os << s.anchor << '-' << s.position << " typing: " << s.font.value_or("-").toStdString() << ' ';
  opt(s.size);
  opt(s.color);
  opt(s.bold);
  opt(s.italic);
  opt(s.underline);
  *os << "lists: " << s.lists.toStdString() << " buttons: " << s.buttons.toStdString() << ' '
      << s.html.toStdString();
}
UndoState StateOf(MainWindow& win) {
  platform::TypingBox& box = Box(win);
  QStringList pressed;
  for (const char* key : {"Bangla", "English", "Bijoy", "Munir"})
    if (win.Button(key)->isChecked()) pressed << key;
  return {box.document()->toHtml(),
          box.textCursor().anchor(),
          box.textCursor().position(),
          box.SelFontName(),
          box.SelFontSize(),
          box.SelColor(),
          box.SelBold(),
          box.SelItalic(),
          box.SelUnderline(),
          QStringList{win.FontList()->currentText(), win.SizeList()->currentText(),
                      win.ColorList()->currentText()}
              .join(" / "),
          pressed.join(' ')};
}

// The document as one key typed now leaves it.
QString AfterAKey(platform::TypingBox& box) {
  QTest::keyClick(&box, Qt::Key_K);
  return box.document()->toHtml();
}

// A format the user chooses for what is typed next, through the frame's
// lists and buttons; `answers` answers the prompts the choice asks.
struct TypingChoice {
  const char* name;
  std::function<void(MainWindow&)> choose;
  std::deque<MsgAnswer> answers;
  const char* program = "";  // the layout program's button it leaves pressed
};

std::vector<TypingChoice> TypingChoices() {
  const auto click = [](const char* button) {
    return [button](MainWindow& w) { w.Button(button)->trigger(); };
  };
  return {
      {"the mode colour", [](MainWindow& w) { Choose(w.ColorList(), "Blue-Gray"); }, {}},
      {"bold", click("Bold"), {}},
      {"italic", click("Italic"), {}},
      {"another size", [](MainWindow& w) { Choose(w.SizeList(), "36"); }, {}},
      {"English", click("English"), {}},
      {"Munir's font with Munir on", click("Munir"), {MsgAnswer::Ok}, "Munir"},
  };
}

// The toolbar's buttons that format the selection, read from its own table:
// every button that shows a state of the selection (a check, or one of a
// group) and runs a command, except the menu lock, which formats nothing. A
// format button added to the toolbar is a row of both undo tables below
// without a row written for it.
std::vector<const ButtonRow*> FormatButtons() {
  std::vector<const ButtonRow*> rows;
  for (const ButtonRow& row : ToolbarTable) {
    const bool showsAState = row.style == ButtonStyle::Check || row.style == ButtonStyle::Group;
    if (showsAState && row.command && std::string_view(row.key) != "EnableDisable")
      rows.push_back(&row);
  }
  return rows;
}

// Formats the selection, of two paragraphs or more, so that a click on any
// of those buttons has something to change at every write it makes: plain
// black text (not the mode colour), in a Bangla font with an English partner
// that is not the one a layout prompt's Cancel sets, its first paragraph
// aligned right and the others centred (no alignment finds itself in all).
void EveryFormatButtonChangesIt(platform::TypingBox& box) {
  const std::int32_t from = box.SelStart(), length = box.SelLength();
  box.SetSelFontName("Mirudo");
  box.SetSelAlignment(Qt::AlignHCenter);
  Select(box, from, 0);
  box.SetSelAlignment(Qt::AlignRight);
  Select(box, from, length);
}

struct CommandToUndo {
  std::string name;
  std::int32_t from, length;  // the selection, in "ab" 13 10 "cd" 13 10 "ef"
  std::function<void(platform::TypingBox&)> prepare;  // formats the text has before
  std::function<void(MainWindow&)> command;
  // What the user chose through the frame at the selection just before.
  std::function<void(MainWindow&)> choose = {};
  std::deque<MsgAnswer> answers = {};  // to the prompts of the choice, then of the command
};

// Every command of the toolbar, the menus and the lists is one undo step: one
// Ctrl+Z gives back the text, its formats, the selection, and the format
// typing takes there, with the lists and the mode buttons, from before it; a
// key typed then is written as it would have been before the command. Each
// marks the document changed: a text write in a Formats step raises no
// Changed, and the document would close without a question.
TEST(FormatCommands, EveryCommandIsOneUndoStep) {
  const auto none = [](platform::TypingBox&) {};
  const auto click = [](const char* button) {
    return [button](MainWindow& w) { w.Button(button)->trigger(); };
  };
  const auto choose = [](QComboBox* (MainWindow::*list)() const, const char* entry) {
    return [list, entry](MainWindow& w) { Choose((w.*list)(), entry); };
  };
  const auto font = [](const char* name) {
    return [name](platform::TypingBox& b) { b.SetSelFontName(name); };
  };
  std::vector<CommandToUndo> cases = {
      {"bullet on a plain paragraph", 1, 0, none, click("Bullet")},
      {"bullet on paragraphs with the hanging indent", 1, 4,
       [](platform::TypingBox& b) { b.SetSelHangingIndent(500); }, click("Bullet")},
      {"bullet on paragraphs, one of them bulleted", 1, 4,
       [](platform::TypingBox& b) {
         Select(b, 0, 0);
         b.SetSelBullet(true);
         Select(b, 1, 4);
       },
       click("Bullet")},
      {"bullet off", 1, 4,
       [](platform::TypingBox& b) {
         b.SetSelBullet(true);
         b.SetSelHangingIndent(500);
       },
       click("Bullet")},
      {"margin setup", 1, 4, none,
       [](MainWindow& w) {
         PageSetup(w, [](MarginDialog& d) {
           d.txtLeft->setText("1.5");
           d.txtRight->setText("0.5");
           d.cmdOk->click();
         });
       }},
      {"a size from the list", 1, 5, none, choose(&MainWindow::SizeList, "36")},
      {"a colour from the list", 1, 5, none, choose(&MainWindow::ColorList, "Red")},
      {"a font from the list", 1, 5, font("Orlim"), choose(&MainWindow::FontList, "Kelavari")},
      {"the English button over Bangla text", 1, 5, font("Orlim"), click("English")},
      {"the input-mode key over Bangla text", 1, 5, font("Orlim"),
       [](MainWindow& w) { QTest::keyClick(&Box(w), Qt::Key_Space, Qt::ControlModifier); }},
      {"the Bijoy prompt cancelled at a caret", 1, 0, font("Vostel"), click("Bijoy")},
      {"cut", 1, 5, none, [](MainWindow& w) { w.MenuCommand("mnuEditCut"); }},
      {"paste over a selection", 1, 5, none,
       [](MainWindow& w) {
         QApplication::clipboard()->setText("x\ny");
         w.MenuCommand("mnuEditPaste");
       }},
  };
  // Each format button of the toolbar over a selection; its prompt, if it
  // asks one, cancelled.
  for (const ButtonRow* row : FormatButtons()) {
    cases.push_back({std::string("the toolbar's ") + row->key, 1, 5, EveryFormatButtonChangesIt,
                     click(row->key)});
  }
  // The layout prompts, after a format chosen for the text or for what is
  // typed next. The text is in a Bangla font other than the one Cancel sets,
  // so that Cancel over a selection changes it too.
  const auto allMirudo = [](platform::TypingBox& b) {
    Select(b, 0, b.Len());
    b.SetSelFontName("Mirudo");
  };
  const struct {
    const char* name;
    std::int32_t from, length;
    MsgAnswer answer;
  } answers[] = {{"cancelled at a caret", 1, 0, MsgAnswer::Cancel},
                 {"cancelled over a selection", 1, 5, MsgAnswer::Cancel},
                 {"answered Ok over a selection", 1, 5, MsgAnswer::Ok}};
  for (const TypingChoice& typing : TypingChoices()) {
    for (const char* program : {"Bijoy", "Munir"}) {
      for (const auto& a : answers) {
        // Ok over text in the program's font, its button on: nothing to do.
        if (typing.program == std::string(program) && a.answer == MsgAnswer::Ok) continue;
        std::deque<MsgAnswer> asked = typing.answers;
        asked.push_back(a.answer);
        cases.push_back({std::string("the ") + program + " prompt " + a.name + ", after " +
                             typing.name,
                         a.from, a.length, allMirudo, click(program), typing.choose, asked});
      }
    }
  }
  for (const CommandToUndo& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    auto win = WithText(w, "ab\ncd\nef");
    platform::TypingBox& box = Box(*win);
    Select(box, 0, box.Len());
    box.SetSelIndent(0);
    box.SetSelRightIndent(0);
    Select(box, c.from, c.length);
    c.prepare(box);
    Select(box, 0, 0);  // the buttons and lists show the selection
    Select(box, c.from, c.length);
    w.messages.answers = c.answers;
    if (c.choose) c.choose(*win);
    box.document()->clearUndoRedoStacks();
    const UndoState before = StateOf(*win);
    const QString typed = AfterAKey(box);
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(StateOf(*win), before) << "the key typed to compare with is undone";
    win->Doc().DocChanged = false;
    c.command(*win);
    ASSERT_NE(StateOf(*win).html, before.html);
    ASSERT_TRUE(w.messages.answers.empty());
    EXPECT_TRUE(win->Doc().DocChanged) << "closing it now would ask nothing";
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(StateOf(*win), before);
    EXPECT_EQ(AfterAKey(box), typed);
  }
}

// Redone, a format command over a selection gives back what it left: the
// text selected, and the lists and the mode buttons showing its format.
// Commands made one after another come back one by one. A format is no change
// of the text: the box raises no Changed for it, and the command marks the
// document changed itself.
TEST(FormatCommands, RedoGivesBackTheSelectionTheCommandFormatted) {
  const auto click = [](const char* button) {
    return [button](MainWindow& w) { w.Button(button)->trigger(); };
  };
  const auto choose = [](QComboBox* (MainWindow::*list)() const, const char* entry) {
    return [list, entry](MainWindow& w) { Choose((w.*list)(), entry); };
  };
  const auto indent = [](MainWindow& w) {
    PageSetup(w, [](MarginDialog& d) {
      d.txtLeft->setText("1.5");
      d.cmdOk->click();
    });
  };
  using Command = std::function<void(MainWindow&)>;
  struct Case {
    std::string name;
    std::vector<Command> commands;
    std::deque<MsgAnswer> answers = {};
  };
  std::vector<Case> cases = {
      {"a colour", {choose(&MainWindow::ColorList, "Red")}},
      {"a size", {choose(&MainWindow::SizeList, "18")}},
      {"an English font", {choose(&MainWindow::FontList, "Vostel")}},
      {"an indent", {indent}},
      {"Ctrl+B", {[](MainWindow& w) { QTest::keyClick(&Box(w), Qt::Key_B, Qt::ControlModifier); }}},
      {"the input-mode key",
       {[](MainWindow& w) { QTest::keyClick(&Box(w), Qt::Key_Space, Qt::ControlModifier); }}},
      {"bold, a colour and a size",
       {click("Bold"), choose(&MainWindow::ColorList, "Red"), choose(&MainWindow::SizeList, "18")}},
  };
  // Each format button of the toolbar; its prompt, if it asks one, cancelled.
  for (const ButtonRow* row : FormatButtons())
    cases.push_back({std::string("the toolbar's ") + row->key, {click(row->key)}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    auto win = WithText(w, "ab\ncd\nef");
    platform::TypingBox& box = Box(*win);
    Select(box, 0, box.Len());
    EveryFormatButtonChangesIt(box);
    // Selected from its end, so that a caret left at the start would show
    // the format of the text before it.
    QTextCursor selection = box.textCursor();
    selection.setPosition(5);
    selection.setPosition(1, QTextCursor::KeepAnchor);
    box.setTextCursor(selection);
    box.document()->clearUndoRedoStacks();
    w.messages.answers = c.answers;
    const QSignalSpy changed(&box, &platform::TypingBox::Changed);
    win->Doc().DocChanged = false;
    std::vector<UndoState> done;
    for (const Command& command : c.commands) {
      command(*win);
      done.push_back(StateOf(*win));
    }
    ASSERT_TRUE(w.messages.answers.empty());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(win->Doc().DocChanged) << "the command marks the document changed itself";
    for (std::size_t i = 0; i < done.size(); ++i)
      QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(StateOf(*win), done.front());
    for (const UndoState& state : done) {
      QTest::keyClick(&box, Qt::Key_Y, Qt::ControlModifier);
      EXPECT_EQ(StateOf(*win), state);
    }
  }
}

// What Qt's own cut and delete leave is what the frame shows: they move the
// widget's cursor themselves, and the lists and the buttons show the format
// at the caret left, not that of the text taken out, as they do once the
// caret is put there again (the box's own deletion keeps the deleted text's
// format for what is typed next, and shows that); and the document is marked
// changed.
TEST(FormatCommands, AfterQtsCutTheFrameShowsTheCaretLeft) {
  const struct {
    const char* name;
    std::function<void(MainWindow&)> edit;
  } cases[] = {
      {"cut from the menu", [](MainWindow& w) { w.MenuCommand("mnuEditCut"); }},
      {"Ctrl+X", [](MainWindow& w) { QTest::keyClick(&Box(w), Qt::Key_X, Qt::ControlModifier); }},
      {"the box's menu delete",
       [](MainWindow& w) {
         const std::unique_ptr<QMenu> menu(Box(w).ContextMenu({}));
         menu->findChild<QAction*>(QStringLiteral("edit-delete"))->trigger();
       }},
      {"a paste",
       [](MainWindow& w) {
         QApplication::clipboard()->setText("x");
         w.MenuCommand("mnuEditPaste");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    auto win = WithText(w, "ab\ncd\nef");
    platform::TypingBox& box = Box(*win);
    Select(box, 1, 5);
    box.SetSelBold(true);
    box.SetSelFontSize(18);
    Select(box, 1, 5);
    win->Doc().DocChanged = false;
    const QString before = box.document()->toHtml();
    c.edit(*win);
    ASSERT_NE(box.document()->toHtml(), before);
    EXPECT_TRUE(win->Doc().DocChanged);
    const UndoState left = StateOf(*win);
    const QTextCursor caret = box.textCursor();
    Select(box, 0, 0);
    box.setTextCursor(caret);
    EXPECT_EQ(left, StateOf(*win));
  }
}

// Ok at a caret changes only what is typed next, as a format command at a
// caret does: it makes no undo step, and Ctrl+Z undoes the edit before it.
TEST(FormatCommands, LayoutPromptAnsweredOkAtACaretIsNoUndoStep) {
  for (const TypingChoice& typing : TypingChoices()) {
    for (const char* program : {"Bijoy", "Munir"}) {
      SCOPED_TRACE(std::string(program) + " after " + typing.name);
      World w;
      auto win = WithText(w, "ab\ncd\nef");
      platform::TypingBox& box = Box(*win);
      Select(box, box.Len(), 0);
      box.document()->clearUndoRedoStacks();
      const UndoState start = StateOf(*win);
      QTest::keyClick(&box, Qt::Key_K);  // the edit before the click
      Select(box, 1, 0);
      w.messages.answers = typing.answers;
      w.messages.answers.push_back(MsgAnswer::Ok);
      typing.choose(*win);
      win->Button(program)->trigger();
      ASSERT_TRUE(w.messages.answers.empty());
      QTest::keyClick(&box, Qt::Key_K);
      Select(box, 1, 1);
      EXPECT_EQ(box.SelFontName(), program == std::string("Bijoy") ? "NaroviT" : "UlvemarLipi");
      QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);  // the key after the click
      QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
      EXPECT_EQ(StateOf(*win), start);
    }
  }
}

struct Shown {
  bool cm;
  QString left, right;
};

Shown ShownIn(MainWindow& win) {
  Shown s{};
  PageSetup(win, [&](MarginDialog& d) {
    s = {d.optCm->isChecked(), d.txtLeft->text(), d.txtRight->text()};
    EXPECT_NE(d.optIn->isChecked(), s.cm);
    d.cmdCancel->click();
  });
  return s;
}

void Enter(MainWindow& win, const QString& left, const QString& right, bool cm) {
  PageSetup(win, [&](MarginDialog& d) {
    (cm ? d.optCm : d.optIn)->click();
    d.txtLeft->setText(left);
    d.txtRight->setText(right);
    d.cmdOk->click();
  });
}

std::pair<std::optional<int>, std::optional<int>> Indents(MainWindow& win) {
  return {Box(win).SelIndent(), Box(win).SelRightIndent()};
}

// Every caption shows whole, and the boxes show a margin such as "12.345".
TEST(MarginDialog, SizedByItsTexts) {
  World w;
  auto win = WithText(w);
  PageSetup(*win, [](MarginDialog& d) {
    EXPECT_GE(d.width(), PixelsFromTwips(5520));
    EXPECT_GE(d.height(), PixelsFromTwips(2310));
    for (QLabel* label : d.findChildren<QLabel*>()) {
      SCOPED_TRACE(label->text().toStdString());
      EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text().remove('&')));
    }
    for (QAbstractButton* button : d.findChildren<QAbstractButton*>()) {
      SCOPED_TRACE(button->text().toStdString());
      EXPECT_GE(button->width(), button->sizeHint().width());
    }
    for (QGroupBox* frame : d.findChildren<QGroupBox*>()) {
      SCOPED_TRACE(frame->title().toStdString());
      EXPECT_GE(frame->width(), frame->minimumSizeHint().width());
    }
    for (QLineEdit* box : {d.txtLeft, d.txtRight}) {
      EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance("12.345") + 8);
    }
  });
}

TEST(MarginDialog, FirstUseShowsOneInchAndOkIndentsTheSelection) {
  World w;
  auto win = WithText(w, "ab\ncd");
  Box(*win).SetSelIndent(0);
  Box(*win).SetSelRightIndent(0);
  win->Doc().DocChanged = false;
  PageSetup(*win, [&](MarginDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Margin setup");
    EXPECT_TRUE(d.optIn->isChecked());
    EXPECT_EQ(d.txtLeft->text(), "1");
    EXPECT_EQ(d.txtRight->text(), "1");
    d.txtRight->setFocus();
    EXPECT_EQ(d.txtRight->selectedText(), "1") << "the box's text is selected on focus";
    d.cmdOk->click();
  });
  EXPECT_EQ(Indents(*win), std::make_pair(std::optional(1440), std::optional(1440)));
  EXPECT_TRUE(win->Doc().DocChanged);
  EXPECT_EQ(win->Margins().TwipsPerUnit, 1440.0f);
}

TEST(MarginDialog, CentimetresAreKeptForTheNextDialog) {
  World w;
  auto win = WithText(w);
  Enter(*win, "2.5", "1", true);
  EXPECT_EQ(Indents(*win), std::make_pair(std::optional(1417), std::optional(567)));
  const Shown s = ShownIn(*win);
  EXPECT_TRUE(s.cm);
  EXPECT_EQ(s.left, "2.5");
  EXPECT_EQ(s.right, "1");
}

TEST(MarginDialog, UnitChangeThenCancelKeepsTheUnitOnly) {
  World w;
  auto win = WithText(w);
  Enter(*win, "2", "0.75", false);
  Box(*win).SetSelStart(0);
  PageSetup(*win, [&](MarginDialog& d) {
    d.optCm->click();
    d.txtLeft->setText("9");
    d.cmdCancel->click();
  });
  const Shown s = ShownIn(*win);
  EXPECT_TRUE(s.cm);
  EXPECT_EQ(s.left, "2");
  EXPECT_EQ(s.right, "0.75");
  EXPECT_EQ(Indents(*win), std::make_pair(std::optional(2880), std::optional(1080)));
  EXPECT_EQ(win->Margins().TwipsPerUnit, 1440.0f) << "only OK sets the unit's size";
}

TEST(MarginDialog, TextsReadAsTheirLeadingNumber) {
  World w;
  auto win = WithText(w);
  Enter(*win, "1.5cm", "abc", false);
  EXPECT_EQ(Indents(*win), std::make_pair(std::optional(2160), std::optional(0)));
  EXPECT_EQ(win->Margins().LeftMargin, 1.5f);
  EXPECT_EQ(win->Margins().RightMargin, 0.0f);
  EXPECT_EQ(ShownIn(*win).right, "1") << "a margin of 0 is not set";
}

TEST(MarginDialog, MarginsOutOfRangeAreClamped) {
  World w;
  auto win = WithText(w);
  Enter(*win, "99999999999999999999999", "-3", false);
  EXPECT_EQ(Indents(*win), std::make_pair(std::optional(22 * 1440), std::optional(0)));
  Enter(*win, "100", "56", true);
  EXPECT_EQ(Indents(*win), std::make_pair(std::optional(22 * 1440), std::optional(22 * 1440)));
}

TEST(MarginDialog, NewDocumentWindowsTakeTheMargins) {
  World w;
  auto win = WithText(w);
  Enter(*win, "2", "0", false);
  EXPECT_EQ(Indents(*win), std::make_pair(std::optional(2880), std::optional(0)));
  w.messages.answers = {MsgAnswer::No};
  ASSERT_TRUE(win->CloseDocument());
  ASSERT_TRUE(win->NewDocument());
  EXPECT_EQ(Indents(*win), std::make_pair(std::optional(2880), std::optional(1440)))
      << "a margin of 0 gives one inch";
  EXPECT_FALSE(win->Doc().DocChanged);
}

// Every character's and every paragraph's format, one line each.
QStringList Formats(MainWindow& win) {
  platform::TypingBox& box = Box(win);
  QStringList out;
  const std::int32_t len = box.Len();
  for (std::int32_t i = 0; i < len; ++i) {
    engine::GlyphCode at = 0;
    box.ReadBefore(i + 1, 1, &at);
    if (at == 13 || at == 10) continue;
    Select(box, i, 1);
    out << QString("%1 %2 %3 %4 b%5 i%6 u%7 | bullet%8 hang%9 left%10 right%11")
               .arg(i)
               .arg(box.SelFontName().value_or("?"))
               .arg(box.SelFontSize().value_or(0))
               .arg(box.SelColor().value_or(-1), 6, 16, QChar('0'))
               .arg(box.SelBold().value_or(false))
               .arg(box.SelItalic().value_or(false))
               .arg(box.SelUnderline().value_or(false))
               .arg(box.SelBullet().value_or(false))
               .arg(box.SelHangingIndent().value_or(-1))
               .arg(box.SelIndent().value_or(-1))
               .arg(box.SelRightIndent().value_or(-1));
  }
  return out;
}

TEST(FormatCommands, AFormattedDocumentSavedAndReopenedKeepsEveryFormat) {
  World w;
  auto win = WithText(w, "abcdef\nghij\nklmn");
  platform::TypingBox& box = Box(*win);
  Select(box, 0, 3);
  Choose(win->FontList(), "Vostel");
  Choose(win->SizeList(), "20");
  Choose(win->ColorList(), "Dark Blue");
  win->ToggleBold();
  Select(box, 2, 3);
  win->ToggleItalic();
  win->ToggleUnderline();
  Select(box, 8, 3);
  Choose(win->FontList(), "NaroviT");
  win->Button("Bangla")->trigger();  // back to Bangla: Orlim in the mode colour
  Select(box, 9, 2);
  win->ToggleBullet();
  Select(box, 14, 4);
  PageSetup(*win, [](MarginDialog& d) {
    d.txtLeft->setText("0.5");
    d.txtRight->setText("2");
    d.cmdOk->click();
  });
  Select(box, 15, 2);
  Choose(win->ColorList(), "Blue-Gray");
  Choose(win->SizeList(), "72");
  const QStringList before = Formats(*win);
  ASSERT_TRUE(before.join('\n').contains("Orlim 12 ff8080 b0 i0 u0 | bullet1 hang500"))
      << before.join('\n').toStdString();
  ASSERT_TRUE(before.join('\n').contains("| bullet0 hang0 left720 right2880"))
      << before.join('\n').toStdString();

  const QString path = w.Doc("formats.qxd");
  ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen(w, *win, path));
  EXPECT_EQ(Formats(*win).join('\n').toStdString(), before.join('\n').toStdString());
  EXPECT_FALSE(win->Doc().DocChanged) << "reading the formats back changed nothing";
}

}  // namespace
}  // namespace app::test
