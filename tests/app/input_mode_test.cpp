/*
 * Runs the main window's input-mode controls through parameterised cases. Each case builds a
 * window holding "abcd" selected whole, with a given font, shown list entries, pressed mode
 * buttons and saved colour. It then performs one action: a button click, a font-list choice or the
 * mode switch. Afterwards it checks the pressed buttons, the selection's font and colour, both
 * lists, and that the text is unchanged. The layout prompt's answer is queued in `w.messages`
 * before the action, and the count of shown messages proves whether the prompt appeared. Separate
 * tests cover the prompt's texts, the blank typed when a prompt is cancelled at a bare caret, and
 * the engine's key handling while Bangla is or is not pressed.
 */
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "app/document_window.h"
#include "app/lists.h"
#include "fakes.h"

namespace app::test {
namespace {

// Fixed order for reading and setting the mode buttons, so ModeButtons always lists pressed keys
// in this order: "Bangla Munir", never "Munir Bangla". Case strings must follow it.
constexpr const char* kModeButtons[] = {"Bangla", "English", "Bijoy", "Munir"};

// The pressed mode buttons, as "Bangla Bijoy".
QString ModeButtons(MainWindow& win) {
  QStringList pressed;
  for (const char* key : kModeButtons)
    if (win.Button(key)->isChecked()) pressed << key;
  // Keys are joined with single spaces; with nothing pressed the result is the empty string.
  return pressed.join(' ');
}

void SetModeButtons(MainWindow& win, const QString& pressed) {
  // SkipEmptyParts makes "" press nothing at all, rather than looking up a button with an empty
  // name.
  const QStringList on = pressed.split(' ', Qt::SkipEmptyParts);
  // Every button is released before any is pressed, so no pressed state from the loaded window
  // survives into a case.
  for (const char* key : kModeButtons) win.Button(key)->setChecked(false);
  for (const QString& key : on) win.Button(key.toStdString())->setChecked(true);
  // Catches names given out of kModeButtons order, and pairs that share a group, where pressing
  // the second releases the first. Being an ASSERT inside a void helper, it only leaves this
  // helper; the calling test goes on.
  ASSERT_EQ(ModeButtons(win), pressed);
}

void ShowEntry(QComboBox* list, const QString& text) {
  // findText gives -1 for a missing entry; the assertion reports the text so a misspelt case name
  // is easy to find.
  const int i = list->findText(text);
  ASSERT_GE(i, 0) << text.toStdString();
  list->setCurrentIndex(i);  // shown only: no choice runs
}

// A document "abcd" selected whole, in `font` ("mixed": Orlim then Vostel)
// and the colour of the colour list's entry; the lists and buttons as given.
std::unique_ptr<MainWindow> Prepared(World& w, const QString& buttons, const QString& font,
                                     const QString& fontList, const QString& colorList,
                                     const QString& saved) {
  auto win = LoadedWindow(w);
  platform::TypingBox& box = Box(*win);
  box.insertPlainText("abcd");
  // Start 0 and length 4 select all of "abcd", so the font and colour below cover the whole text.
  box.SetSelStart(0);
  box.SetSelLength(4);
  // Orlim goes on all four letters, then Vostel on "cd", then the whole text is selected again.
  // The selection then spans two fonts and has no single font name, which FontOf reads as "mixed".
  if (font == "mixed") {
    box.SetSelFontName("Orlim");
    box.SetSelStart(2);
    box.SetSelLength(2);
    box.SetSelFontName("Vostel");
    box.SetSelStart(0);
    box.SetSelLength(4);
  } else {
    box.SetSelFontName(font);
  }
  // The selection takes the colour of the colour list's entry, so text and list agree before the
  // action; the dereference needs a known entry name.
  box.SetSelColor(*ColorValueOf(colorList));
  // The lists and buttons are set only after the text is formatted, and without clicks or
  // activations, so the case's "before" state is exactly its fields.
  ShowEntry(win->FontList(), fontList);
  ShowEntry(win->ColorList(), colorList);
  SetModeButtons(*win, buttons);
  // The colour a later switch back to Bangla may restore; "" means none is saved.
  win->SavedColorName = saved;
  return win;
}

// An empty optional means the selection holds several fonts; it is reported as "mixed" to match
// the case strings.
QString FontOf(platform::TypingBox& box) { return box.SelFontName().value_or("mixed"); }

struct ModeCase {
  const char* name;
  const char* buttons;    // pressed before
  const char* font;       // of the selection
  const char* fontList;   // entry shown
  const char* colorList;  // entry shown; the selection has its colour
  const char* saved;      // SavedColorName
  const char* action;     // "click English", "choose Kelavari", "ctrl+space"
  // Empty when no prompt is expected; when set, the test expects exactly one message shown.
  std::optional<MsgAnswer> answer;  // of the layout prompt
  // After:
  const char* buttonsAfter;
  const char* fontAfter;
  const char* fontListAfter;
  const char* colorListAfter;
  // Compared with the selection's colour value, not with the list's text.
  int colorAfter;
};

// gtest prints the parameter with this overload, so a failure shows the case name instead of the
// struct's bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

void Act(MainWindow& win, const QString& action) {
  const QStringList words = action.split(' ');
  // "click X" triggers the action as a user's click does, so the button's handlers run.
  if (words[0] == "click") {
    win.Button(words[1].toStdString())->trigger();
  } else if (words[0] == "choose") {
    QComboBox* list = win.FontList();
    // mid(7) skips "choose " (six letters and a space), so names with spaces such as "Times New
    // Roman" stay whole.
    const int i = list->findText(action.mid(7));
    list->setCurrentIndex(i);
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to run the
    // window's handling of a user's pick.
    emit list->activated(i);
  } else {
    // Every other action string, in practice "ctrl+space", calls the switch directly.
    win.SwitchInputMode();
  }
}

class InputMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(InputMode, Switch) {
  const ModeCase& c = GetParam();
  World w;
  auto win = Prepared(w, c.buttons, c.font, c.fontList, c.colorList, c.saved);
  // Answers must be queued before Act, since the prompt is shown during the click.
  if (c.answer) w.messages.answers = {*c.answer};
  Act(*win, c.action);
  // One shown message exactly when an answer was queued: a case without an answer also proves that
  // no prompt appeared.
  EXPECT_EQ(w.messages.shown.size(), c.answer ? 1u : 0u);
  EXPECT_EQ(ModeButtons(*win), c.buttonsAfter);
  EXPECT_EQ(FontOf(Box(*win)), c.fontAfter);
  EXPECT_EQ(win->FontList()->currentText(), c.fontListAfter);
  EXPECT_EQ(win->ColorList()->currentText(), c.colorListAfter);
  EXPECT_EQ(Box(*win).SelColor(), c.colorAfter);
  EXPECT_EQ(Box(*win).toPlainText(), "abcd");
  // The window's own Bangla flag must agree with the button, including after cancelled prompts
  // that fall back to Bangla.
  EXPECT_EQ(win->BanglaPressed(), QString(c.buttonsAfter).contains("Bangla"));
}

// Colour value the selection holds whenever the case ends with Blue-Gray shown.
constexpr int kBlueGray = 0xFF8080;
constexpr auto Ok = MsgAnswer::Ok;
constexpr auto Cancel = MsgAnswer::Cancel;

// Each row reads: name, buttons, font, font list, colour list and saved colour before, then action
// and prompt answer, then buttons, font, both lists and colour after. For example,
// englishSwapsOrlimAndSetsBlueGray starts with Bangla and Orlim; clicking English presses English,
// switches Orlim to Vostel and shows Blue-Gray. banglaRestoresTheSavedColour goes the other way
// and shows the saved Black. Cancelled Bijoy or Munir prompts end with Bangla pressed and Orlim
// shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputMode,
    ::testing::Values(
        ModeCase{"englishSwapsOrlimAndSetsBlueGray", "Bangla", "Orlim", "Orlim", "Black", "",
                 "click English", {}, "English", "Vostel", "Vostel", "Blue-Gray", kBlueGray},
        ModeCase{"banglaRestoresTheSavedColour", "English", "Vostel", "Vostel", "Blue-Gray",
                 "Black", "click Bangla", {}, "Bangla", "Orlim", "Orlim", "Black", 0},
        ModeCase{"banglaAgainTogglesOnlyTheColour", "Bangla", "Orlim", "Orlim", "Black", "",
                 "click Bangla", {}, "Bangla", "Orlim", "Orlim", "Blue-Gray", kBlueGray},
        ModeCase{"banglaThirdTimeRestores", "Bangla", "Orlim", "Orlim", "Blue-Gray", "Dark Blue",
                 "click Bangla", {}, "Bangla", "Orlim", "Orlim", "Dark Blue", 0x800000},
        ModeCase{"mirudoPartner", "Bangla", "Mirudo", "Mirudo", "Red", "", "click English", {},
                 "English", "Times New Roman", "Times New Roman", "Blue-Gray", kBlueGray},
        ModeCase{"noPartnerKeepsTheFont", "Bangla", "Symbol", "Symbol", "Red", "", "click English",
                 {}, "English", "Symbol", "Symbol", "Blue-Gray", kBlueGray},
        ModeCase{"mixedFontsKeepTheirFonts", "Bangla", "mixed", "Orlim", "Black", "",
                 "click English", {}, "English", "mixed", "Orlim", "Blue-Gray", kBlueGray},
        ModeCase{"blueGrayByHandNothingSaved", "English", "Book Antiqua", "Book Antiqua",
                 "Blue-Gray", "", "click Bangla", {}, "Bangla", "Narovi Type", "Narovi Type",
                 "Blue-Gray", kBlueGray},
        ModeCase{"savedBlueGrayRestoresNothing", "English", "Arial", "Arial", "Blue-Gray",
                 "Blue-Gray", "click Bangla", {}, "Bangla", "Arial", "Arial", "Blue-Gray",
                 kBlueGray},
        ModeCase{"bijoyOkFromEnglish", "English", "Arial", "Arial", "Black", "", "click Bijoy", Ok,
                 "Bijoy", "NaroviT", "NaroviT", "Black", 0},
        ModeCase{"munirOkReleasesBijoy", "Bijoy", "NaroviT", "NaroviT", "Black", "", "click Munir",
                 Ok, "Munir", "UlvemarLipi", "UlvemarLipi", "Black", 0},
        ModeCase{"bijoyCancelKeepsTheSelectedText", "English", "Arial", "Arial", "Black", "",
                 "click Bijoy", Cancel, "Bangla", "Orlim", "Orlim", "Black", 0},
        ModeCase{"bijoyAgainCancelledShowsTheSelectionsFont", "Bijoy", "NaroviT", "NaroviT",
                 "Black", "", "click Bijoy", Cancel, "Bangla", "Orlim", "Orlim", "Black", 0},
        ModeCase{"munirCancelledShowsTheSelectionsFont", "Bangla", "Orlim", "NaroviT", "Red", "",
                 "click Munir", Cancel, "Bangla", "Orlim", "Orlim", "Red", 0x0000FF},
        ModeCase{"englishLeavesMunir", "Munir", "UlvemarLipi", "UlvemarLipi", "Black", "",
                 "click English", {}, "English", "Times New Roman", "Times New Roman", "Blue-Gray",
                 kBlueGray},
        ModeCase{"banglaLeavesBijoy", "Bijoy", "NaroviT", "NaroviT", "Green", "", "click Bangla",
                 {}, "Bangla", "Orlim", "Orlim", "Blue-Gray", kBlueGray},
        ModeCase{"kelavariChosenPressesBijoy", "Bangla", "Orlim", "Orlim", "Black", "",
                 "choose Kelavari", {}, "Bijoy", "Kelavari", "Kelavari", "Black", 0},
        ModeCase{"dulmaverChosenUnderMunirKeepsBoth", "Munir", "UlvemarLipi", "UlvemarLipi",
                 "Black", "", "choose Dulmaver", {}, "Bangla Munir", "Dulmaver", "Dulmaver",
                 "Black", 0},
        ModeCase{"arialChosenUnderBijoy", "Bijoy", "NaroviT", "NaroviT", "Black", "",
                 "choose Arial", {}, "English", "Arial", "Arial", "Black", 0},
        ModeCase{"ctrlSpaceFromBangla", "Bangla", "Dulmaver", "Dulmaver", "Violet", "",
                 "ctrl+space", {}, "English", "Lucida Handwriting", "Lucida Handwriting",
                 "Blue-Gray", kBlueGray},
        ModeCase{"ctrlSpaceFromEnglish", "English", "Vostel", "Vostel", "Blue-Gray", "Violet",
                 "ctrl+space", {}, "Bangla", "Orlim", "Orlim", "Violet", 0x800080},
        ModeCase{"ctrlSpaceUnderBijoyOnlyTogglesTheColour", "Bijoy", "NaroviT", "NaroviT", "Red",
                 "", "ctrl+space", {}, "Bijoy", "NaroviT", "NaroviT", "Blue-Gray", kBlueGray}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputMode, LayoutPromptsAskWithTheirTexts) {
  for (const char* button : {"Bijoy", "Munir"}) {
    const QString name = button;
    // A fresh World for each button, so the shown-message list holds only this button's prompt.
    World w;
    auto win = LoadedWindow(w);
    w.messages.answers = {MsgAnswer::Ok};
    win->Button(button)->trigger();
    ASSERT_EQ(w.messages.shown.size(), 1u);
    const ShownMessage& m = w.messages.shown[0];
    EXPECT_EQ(m.text, "If you have " + name + " Interface installed, you may\rselect to type using the " +
                          name + " Keyboard layout.");
    EXPECT_EQ(m.title, "Keyboard change message");
    EXPECT_EQ(m.icon, MsgIcon::Information);
    EXPECT_EQ(m.buttons, MsgButtons::OkCancel);
    // The answer the prompt returned is kept on the window.
    EXPECT_EQ(win->LayoutPromptAnswer, MsgAnswer::Ok);
  }
}

// With nothing selected the cancelled prompt types a blank in Orlim at the
// caret; a selection stays as it was.
TEST(InputMode, LayoutPromptCancelledWithACaretTypesABlank) {
  World w;
  auto win = LoadedWindow(w);
  platform::TypingBox& box = Box(*win);
  box.insertPlainText("ab");
  box.SetSelStart(0);
  box.SetSelLength(2);
  // Both letters take Vostel, then a start of 1 with no length leaves a bare caret between "a" and
  // "b".
  box.SetSelFontName("Vostel");
  box.SetSelStart(1);
  // Cleared so the check at the end proves that the typed blank itself marks the document changed.
  win->Doc().DocChanged = false;
  w.messages.answers = {MsgAnswer::Cancel};
  win->Button("Munir")->trigger();
  EXPECT_EQ(win->LayoutPromptAnswer, MsgAnswer::Cancel);
  // The blank lands at the caret, between the letters.
  EXPECT_EQ(box.toPlainText(), "a b");
  EXPECT_EQ(ModeButtons(*win), "Bangla");
  // The blank is selected to read its own font: Orlim, not the Vostel around it.
  box.SetSelStart(1);
  box.SetSelLength(1);
  EXPECT_EQ(box.SelFontName(), "Orlim");
  EXPECT_TRUE(win->Doc().DocChanged);
}

TEST(InputMode, TheEngineTypesOnlyWhileBanglaIsPressed) {
  World w;
  auto win = LoadedWindow(w);
  platform::TypingBox& box = Box(*win);
  box.insertPlainText("k");  // 107
  // The dispatcher takes the key by reference and writes 0 when it has handled the key itself.
  std::int16_t key = 'e';
  win->Engine().KeyPressDispatch(engine::BoxKind::Document, key);
  EXPECT_EQ(key, 0) << "swallowed: the engine wrote the sign";
  // The engine's code now stands ahead of the k that was typed earlier.
  EXPECT_EQ(box.TextCodes(), (engine::GlyphString{159, 107}));
  win->Button("English")->trigger();
  key = 'e';
  // The same key after English is pressed, to show the engine no longer consumes it.
  win->Engine().KeyPressDispatch(engine::BoxKind::Document, key);
  EXPECT_EQ(key, 'e') << "English: the key goes into the box unchanged";
}

}  // namespace
}  // namespace app::test
