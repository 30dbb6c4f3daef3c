// The format the user types in survives the engine's edits: where an edit
// deletes glyphs and text is then written at that place, the text takes the
// format of the first glyph deleted, not the paragraph's own format (which
// Qt would take in an emptied paragraph, inherited from the line before).
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTest>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "app/document_window.h"
#include "app/lists.h"
#include "fakes.h"
#include "platform/text_format.h"

namespace app::test {
namespace {

struct Para {
  const char* text;  // Latin letters are their own glyph codes
  const char* font;
  const char* color;  // a colour list entry
};

struct FormatCase {
  const char* name;
  // The document before; each paragraph's format covers its line break too,
  // so that the next paragraph starts with it, as after Enter.
  std::vector<Para> before;
  int selStart, selLength;  // -1: the caret at the end
  // Keys; in braces: {Enter} {Back} {Del} {Left} {Right} {Home} {Shift+Left}
  // {Alt+x} {Ctrl+Space} {Ctrl+Z} {Ctrl+Y}, a mode button {Bangla} {English},
  // a style button {Bold} {Italic} {Underline}, a list choice {font NAME}
  // {size N} {color NAME}.
  const char* keys;
  // After: every glyph's font and colour, in runs "Orlim/Black*2", the
  // paragraphs apart by " | "; a size other than 12 and a style follow the
  // colour: "Mirudo/Blue/20/bold*1".
  const char* formats;
  // The pressed one of the buttons Bangla (B) and English (E) after each key
  // or command.
  const char* buttons;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

QString Pressed(MainWindow& win) {
  QStringList on;
  if (win.Button("Bangla")->isChecked()) on << "B";
  if (win.Button("English")->isChecked()) on << "E";
  return on.isEmpty() ? "-" : on.join('+');
}

void Choose(QComboBox* list, const QString& entry) {
  const int i = list->findText(entry);
  ASSERT_GE(i, 0) << entry.toStdString();
  list->setCurrentIndex(i);
  emit list->activated(i);
}

// A key as the window system delivers it to the box.
void SendKey(QWidget* box, int key, Qt::KeyboardModifiers mods, const QString& text = {}) {
  for (QEvent::Type t : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent e(t, key, mods, text);
    QCoreApplication::sendEvent(box, &e);
  }
}

// Runs one key or command of `keys` from `at`; returns where the next starts.
qsizetype Press(MainWindow& win, const QString& keys, qsizetype at) {
  platform::TypingBox& box = Box(win);
  if (keys[at] != '{') {
    const QChar c = keys[at];
    SendKey(&box, c.toUpper().unicode(), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, c);
    return at + 1;
  }
  const qsizetype end = keys.indexOf('}', at);
  const QString token = keys.mid(at + 1, end - at - 1);
  struct NamedKey {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
  };
  static const NamedKey named[] = {
      {"Enter", Qt::Key_Return, Qt::NoModifier},
      {"Back", Qt::Key_Backspace, Qt::NoModifier},
      {"Del", Qt::Key_Delete, Qt::NoModifier},
      {"Left", Qt::Key_Left, Qt::NoModifier},
      {"Right", Qt::Key_Right, Qt::NoModifier},
      {"Home", Qt::Key_Home, Qt::NoModifier},
      {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier},
      {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier},
      {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier},
  };
  for (const NamedKey& k : named) {
    if (token == k.name) {
      SendKey(&box, k.key, k.mods);
      return end + 1;
    }
  }
  if (token.startsWith("Alt+")) {
    SendKey(&box, token.at(4).toUpper().unicode(), Qt::AltModifier, token.mid(4, 1));
  } else if (token == "Bangla" || token == "English" || token == "Bold" || token == "Italic" ||
             token == "Underline") {
    win.Button(token.toStdString())->trigger();
  } else if (token == "Ctrl+Space") {
    QTest::keyClick(&box, Qt::Key_Space, Qt::ControlModifier);
  } else if (token.startsWith("font ")) {
    Choose(win.FontList(), token.mid(5));
  } else if (token.startsWith("size ")) {
    Choose(win.SizeList(), token.mid(5));
  } else if (token.startsWith("color ")) {
    Choose(win.ColorList(), token.mid(6));
  } else {
    ADD_FAILURE() << "no such key: " << token.toStdString();
  }
  return end + 1;
}

// The runs of font and colour of every glyph, read without moving the
// selection.
QString Formats(platform::TypingBox& box) {
  const QString fallback = box.document()->defaultFont().family();
  return FormatRuns(box, [&](const QTextCharFormat& format) {
    QString family = platform::FamilyOf(format);
    if (family.isEmpty()) family = fallback;
    const int bgr = format.hasProperty(QTextFormat::ForegroundBrush)
                        ? platform::BgrOf(format.foreground().color())
                        : platform::BgrOf(box.palette().color(QPalette::Text));
    QString shown = family + "/" + ColorNameOf(bgr).value_or(QString::number(bgr, 16));
    const double size = format.hasProperty(QTextFormat::FontPointSize)
                            ? format.fontPointSize()
                            : box.document()->defaultFont().pointSizeF();
    if (size != 12) shown += "/" + QString::number(size);
    if (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::Bold)
      shown += "/bold";
    if (format.fontItalic()) shown += "/italic";
    if (format.fontUnderline()) shown += "/underline";
    return shown;
  });
}

class TypingFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TypingFormat, WrittenTextKeepsTheFormatTypedIn) {
  const FormatCase& c = GetParam();
  World w;
  auto win = LoadedWindow(w);
  win->activateWindow();
  platform::TypingBox& box = Box(*win);
  box.setFocus();
  int pos = 0;
  for (std::size_t i = 0; i < c.before.size(); ++i) {
    const Para& p = c.before[i];
    engine::GlyphString text(p.text, p.text + qstrlen(p.text));
    if (i + 1 < c.before.size()) text.insert(text.end(), {13, 10});
    box.SetSelText(text);
    Select(box, pos, static_cast<int>(text.size()));
    box.SetSelFontName(p.font);
    box.SetSelColor(*ColorValueOf(p.color));
    pos += static_cast<int>(text.size());
    box.SetSelStart(pos);
  }
  if (c.selStart >= 0) {
    box.SetSelStart(c.selStart);
    box.SetSelLength(c.selLength);
  }
  win->SelChangeSync();

  const QString keys = c.keys;
  QStringList buttons;
  for (qsizetype at = 0; at < keys.size();) {
    at = Press(*win, keys, at);
    buttons << Pressed(*win);
  }
  EXPECT_EQ(buttons.join(' '), QString(c.buttons));
  EXPECT_EQ(Formats(box), QString(c.formats));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypingFormat,
    ::testing::Values(
        // New document; English; "you"; Enter; Bangla; "kt": t joins with
        // the k, the paragraph's only glyph, in two writes.
        FormatCase{"banglaWordAfterEnglishLine", {}, -1, 0, "{English}you{Enter}{Bangla}kt",
                   "Vostel/Blue-Gray*3 | Orlim/Black*2", "E E E E E B B B"},
        FormatCase{"joinReplacesTheOnlyGlyphOfTheDocument", {{"k", "Orlim", "Red"}}, -1, 0, "t",
                   "Orlim/Red*2", "B"},
        FormatCase{"joinAtTheSecondParagraphsStart",
                   {{"you", "Vostel", "Blue-Gray"}, {"k", "Orlim", "Black"}}, -1, 0, "t",
                   "Vostel/Blue-Gray*3 | Orlim/Black*2", "B"},
        FormatCase{"backspaceOverTheOnlyGlyphThenK",
                   {{"you", "Vostel", "Blue-Gray"}, {"b", "Orlim", "Black"}}, -1, 0, "{Back}k",
                   "Vostel/Blue-Gray*3 | Orlim/Black*1", "B B"},
        FormatCase{"deleteOverTheOnlyGlyphThenK",
                   {{"you", "Vostel", "Blue-Gray"}, {"b", "Orlim", "Black"}}, 5, 0, "{Del}k",
                   "Vostel/Blue-Gray*3 | Orlim/Black*1", "B B"},
        FormatCase{"backspaceOverTheFirstGlyphThenK",
                   {{"you", "Vostel", "Blue-Gray"}, {"bv", "Orlim", "Black"}}, 6, 0, "{Back}k",
                   "Vostel/Blue-Gray*3 | Orlim/Black*2", "B B"},
        FormatCase{"typingOverTheWholeParagraph",
                   {{"you", "Vostel", "Blue-Gray"}, {"bv", "Orlim", "Black"}}, 5, 2, "kt",
                   "Vostel/Blue-Gray*3 | Orlim/Black*2", "B B"},
        FormatCase{"altEntryAfterBackspace",
                   {{"you", "Vostel", "Blue-Gray"}, {"b", "Orlim", "Black"}}, -1, 0,
                   "{Back}{Alt+a}", "Vostel/Blue-Gray*3 | Orlim/Black*1", "B B"},
        FormatCase{"altEntryOnANewLine", {}, -1, 0, "{English}you{Enter}{Bangla}{Alt+a}k",
                   "Vostel/Blue-Gray*3 | Orlim/Black*2", "E E E E E B B B"},
        FormatCase{"altEntryOverTheOnlyGlyph",
                   {{"you", "Vostel", "Blue-Gray"}, {"d", "Orlim", "Black"}}, -1, 0, "{Alt+b}",
                   "Vostel/Blue-Gray*3 | Orlim/Black*1", "B"},
        // What is kept goes with a move of the caret, and gives way to a
        // mode or a font the user chooses.
        FormatCase{"droppedWhenTheCaretMoves",
                   {{"you", "Vostel", "Blue-Gray"}, {"b", "Orlim", "Black"}}, -1, 0,
                   "{Back}{Left}{Right}k", "Vostel/Blue-Gray*3 | Vostel/Blue-Gray*1",
                   "B E E E"},
        FormatCase{"englishChosenAfterBackspace",
                   {{"you", "Vostel", "Blue-Gray"}, {"b", "Orlim", "Black"}}, -1, 0,
                   "{Back}{English}k", "Vostel/Blue-Gray*3 | Vostel/Blue-Gray*1", "B E E"},
        // Lines joined by Backspace go on in the format on the left.
        FormatCase{"backspaceJoiningLinesKeepsNothing",
                   {{"you", "Vostel", "Blue-Gray"}, {"b", "Orlim", "Black"}}, 5, 0, "{Back}x",
                   "Vostel/Blue-Gray*4 Orlim/Black*1", "E E"},
        FormatCase{"fontChosenAfterBackspace",
                   {{"you", "Vostel", "Blue-Gray"}, {"b", "Orlim", "Black"}}, -1, 0,
                   "{Back}{font Dulmaver}k", "Vostel/Blue-Gray*3 | Dulmaver/Black*1",
                   "B B B"},
        // A line break taken back under an empty line keeps what it keeps
        // deleted as a selection: its own format where the line below is
        // empty, a mark larger than the line's own too; where the line below
        // holds text, its first character's. The Enter taken back by Ctrl+Z,
        // and a break under a line of text, are as they were.
        FormatCase{"choiceThenEnterUndone", {}, -1, 0, "{Ctrl+Space}{Enter}{Ctrl+Z}k",
                   "Vostel/Blue-Gray*1", "E E E E"},
        FormatCase{"breakUnderALineOfTextContinuesIt", {}, -1, 0,
                   "{English}ab{Bangla}{Enter}{Back}x", "Vostel/Blue-Gray*3",
                   "E E E B B E E"},
        FormatCase{"emptyLineAboveTextInAnotherFormat", {}, -1, 0,
                   "{Enter}{Ctrl+Space}you{Home}{Back}x", "Vostel/Blue-Gray*4",
                   "B E E E E E E E"},
        FormatCase{"emptyLineAboveTextInAnotherFormatDeleteFromIt", {}, -1, 0,
                   "{Enter}{Ctrl+Space}you{Home}{Left}{Del}x", "Vostel/Blue-Gray*4",
                   "B E E E E E B E E"},
        FormatCase{"selectedBreakBackspace", {}, -1, 0, "{Ctrl+Space}{Enter}{Shift+Left}{Back}x",
                   "Vostel/Blue-Gray*1", "E E E E E"},
        FormatCase{"selectedBreakDelete", {}, -1, 0, "{Ctrl+Space}{Enter}{Shift+Left}{Del}x",
                   "Vostel/Blue-Gray*1", "E E E E E"},
        FormatCase{"selectedBreakTypedOver", {}, -1, 0, "{Ctrl+Space}{Enter}{Shift+Left}x",
                   "Vostel/Blue-Gray*1", "E E E E"},
        FormatCase{"largerMarkBelowBackspaceFromIt", {}, -1, 0,
                   "{size 72}{Enter}{Left}{Right}{Back}k", "Orlim/Black/72*1", "B B B B B B"},
        FormatCase{"largerMarkBelowDeleteAboveIt", {}, -1, 0,
                   "{size 72}{Enter}{Left}{Right}{Left}{Del}k", "Orlim/Black/72*1",
                   "B B B B B B B"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the frame shows of the format at the caret: the lists, the style
// buttons and the pressed language.
QString Shown(MainWindow& win) {
  QStringList shown = {win.FontList()->currentText(), win.SizeList()->currentText(),
                       win.ColorList()->currentText()};
  for (const char* style : {"Bold", "Italic", "Underline"})
    if (win.Button(style)->isChecked()) shown << style;
  return shown.join('/') + " " + Pressed(win);
}

// Runs `keys`; returns what the frame showed after each key or command.
QStringList RunKeys(MainWindow& win, const QString& keys) {
  QStringList shown;
  for (qsizetype at = 0; at < keys.size();) {
    at = Press(win, keys, at);
    shown << Shown(win);
  }
  return shown;
}

// How many times Ctrl+Z takes something back.
int UndoSteps(MainWindow& win) {
  int steps = 0;
  for (; Box(win).document()->isUndoAvailable() && steps < 100; ++steps) RunKeys(win, "{Ctrl+Z}");
  return steps;
}

struct EmptyLineChoice {
  const char* name;
  const char* document;  // keys that set the document's language, or none
  const char* keys;      // the choice
};

struct EnterTakenBack {
  const char* name;
  const char* keys;   // after the choice: the Enter and what takes it back
  const char* shown;  // after each key: c what was chosen, o the empty line's own
  int steps;          // undo steps the keys add
  int breaks;         // line breaks the keys leave: an Enter undone is back
};

void PrintTo(const std::tuple<bool, EmptyLineChoice, EnterTakenBack>& c, std::ostream* os) {
  *os << (std::get<0>(c) ? "after a line, " : "new document, ") << std::get<1>(c).name << ", "
      << std::get<2>(c).name;
}

class ChoiceOnAnEmptyLine
    : public ::testing::TestWithParam<std::tuple<bool, EmptyLineChoice, EnterTakenBack>> {};

// A format or language chosen on an empty line lives only at the caret, and
// the Enter typed next writes its line break in it. Taken back, by Backspace
// from the new line or by Delete from the end of the empty one, the break
// leaves the next key in what was chosen, and the frame shows it: the empty
// line has nothing of its own to go on from. Left alone shows the empty
// line's own format, as any move onto a line the choice never reached.
TEST_P(ChoiceOnAnEmptyLine, OutlivesAnEnterTakenBack) {
  const auto& [textAbove, choice, way] = GetParam();
  World w;
  // A window with the empty line and the choice made on it; what it showed
  // before the choice.
  const auto chosenOnAnEmptyLine = [&](QString& before) {
    auto win = LoadedWindow(w);
    win->activateWindow();
    Box(*win).setFocus();
    RunKeys(*win, QString(choice.document) + (textAbove ? "ab{Enter}" : ""));
    before = Shown(*win);
    RunKeys(*win, choice.keys);
    return win;
  };
  // What the choice shows, and the undo steps it leaves after a key typed
  // at once.
  QString before;
  auto straight = chosenOnAnEmptyLine(before);
  const QString chosen = Shown(*straight);
  ASSERT_NE(chosen, before);
  // The empty line's own format: after Enter, that of the line above; in a
  // new document its first paragraph's, which a language chosen there before
  // typing never reached.
  const QString own = textAbove ? before : Shown(*LoadedWindow(w));
  ASSERT_NE(chosen, own);
  RunKeys(*straight, "k");
  const int stepsTypedAtOnce = UndoSteps(*straight);

  auto win = chosenOnAnEmptyLine(before);
  platform::TypingBox& box = Box(*win);
  const int linesAtTheChoice = box.document()->blockCount();
  QStringList expected;
  for (const char* s = way.shown; *s; ++s) expected << (*s == 'c' ? chosen : own);
  EXPECT_EQ(RunKeys(*win, way.keys).join(" ; "), expected.join(" ; "));
  // The caret on the last line, empty: the joined one, or the one an undo
  // gave back.
  EXPECT_EQ(box.document()->blockCount(), linesAtTheChoice + way.breaks);
  EXPECT_EQ(box.SelStart(), box.Len());
  EXPECT_EQ(box.document()->lastBlock().length(), 1);

  // The next key types what was chosen: the glyph shows it selected.
  const int lines = box.document()->blockCount();
  EXPECT_EQ(RunKeys(*win, "k").join(""), chosen);
  EXPECT_EQ(box.document()->blockCount(), lines);
  box.SetSelStart(box.SelStart() - 1);
  box.SetSelLength(1);
  win->SelChangeSync();
  EXPECT_EQ(Shown(*win), chosen);
  EXPECT_EQ(UndoSteps(*win), stepsTypedAtOnce + way.steps);
}

// Every choice on each empty line, each taken back every way; but for the
// Bangla button in a new document that English was chosen for, where the
// line's own format is Bangla already.
std::vector<std::tuple<bool, EmptyLineChoice, EnterTakenBack>> EmptyLineCases() {
  const EmptyLineChoice choices[] = {
      {"font", "", "{font Mirudo}"},
      {"size", "", "{size 20}"},
      {"colour", "", "{color Blue}"},
      {"bold", "", "{Bold}"},
      {"italic", "", "{Italic}"},
      {"underline", "", "{Underline}"},
      {"englishInABanglaDocument", "", "{English}"},
      {"banglaInAnEnglishDocument", "{English}", "{Bangla}"},
      {"ctrlSpace", "", "{Ctrl+Space}"},
  };
  const EnterTakenBack ways[] = {
      {"backspace", "{Enter}{Back}", "cc", 2, 0},
      {"backspaceUndone", "{Enter}{Back}{Ctrl+Z}", "ccc", 1, 1},
      {"backspaceUndoneRedone", "{Enter}{Back}{Ctrl+Z}{Ctrl+Y}", "cccc", 2, 0},
      {"leftThenDelete", "{Enter}{Left}{Del}", "coc", 2, 0},
      {"twoEntersTwoBackspaces", "{Enter}{Enter}{Back}{Back}", "cccc", 4, 0},
      {"twoEntersTwoBackspacesUndone", "{Enter}{Enter}{Back}{Back}{Ctrl+Z}", "ccccc", 3, 1},
      {"twoEntersTwoBackspacesUndoneRedone", "{Enter}{Enter}{Back}{Back}{Ctrl+Z}{Ctrl+Y}",
       "cccccc", 4, 0},
  };
  std::vector<std::tuple<bool, EmptyLineChoice, EnterTakenBack>> cases;
  for (bool textAbove : {false, true}) {
    for (const EmptyLineChoice& choice : choices) {
      if (!textAbove && *choice.document) continue;
      for (const EnterTakenBack& way : ways) cases.emplace_back(textAbove, choice, way);
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, ChoiceOnAnEmptyLine, ::testing::ValuesIn(EmptyLineCases()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "afterALine_"
                                                                      : "newDocument_") +
                                  std::get<1>(info.param).name + "_" +
                                  std::get<2>(info.param).name;
                         });

}  // namespace
}  // namespace app::test
