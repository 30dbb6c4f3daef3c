#include <QCoreApplication>
#include <gtest/gtest.h>

#include "app/document_window.h"
#include "app/lists.h"
#include "fakes.h"

namespace app::test {
namespace {

// The pressed mode buttons, as "27 37".
QString ModeButtons(MainWindow& win) {
  QStringList pressed;
  for (int n : {27, 28, 37, 38})
    if (win.Button(n)->isChecked()) pressed << QString::number(n);
  return pressed.join(' ');
}

void SetModeButtons(MainWindow& win, const QString& pressed) {
  const QStringList on = pressed.split(' ', Qt::SkipEmptyParts);
  for (int n : {27, 28, 37, 38}) win.Button(n)->setChecked(false);
  for (const QString& n : on) win.Button(n.toInt())->setChecked(true);
  ASSERT_EQ(ModeButtons(win), pressed);
}

void ShowEntry(QComboBox* list, const QString& text) {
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
  box.SetSelStart(0);
  box.SetSelLength(4);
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
  box.SetSelColor(*ColorValueOf(colorList));
  ShowEntry(win->FontList(), fontList);
  ShowEntry(win->ColorList(), colorList);
  SetModeButtons(*win, buttons);
  win->SavedColorName = saved;
  return win;
}

QString FontOf(platform::TypingBox& box) { return box.SelFontName().value_or("mixed"); }

struct ModeCase {
  const char* name;
  const char* buttons;    // pressed before
  const char* font;       // of the selection
  const char* fontList;   // entry shown
  const char* colorList;  // entry shown; the selection has its colour
  const char* saved;      // SavedColorName
  const char* action;     // "click 28", "choose Kelavari", "ctrl+space"
  std::optional<MsgAnswer> answer;  // of the layout prompt
  // After:
  const char* buttonsAfter;
  const char* fontAfter;
  const char* fontListAfter;
  const char* colorListAfter;
  int colorAfter;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

void Act(MainWindow& win, const QString& action) {
  const QStringList words = action.split(' ');
  if (words[0] == "click") {
    win.Button(words[1].toInt())->trigger();
  } else if (words[0] == "choose") {
    QComboBox* list = win.FontList();
    const int i = list->findText(action.mid(7));
    list->setCurrentIndex(i);
    emit list->activated(i);
  } else {
    win.SwitchInputMode();
  }
}

class InputMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(InputMode, Switch) {
  const ModeCase& c = GetParam();
  World w;
  auto win = Prepared(w, c.buttons, c.font, c.fontList, c.colorList, c.saved);
  if (c.answer) w.messages.answers = {*c.answer};
  Act(*win, c.action);
  EXPECT_EQ(w.messages.shown.size(), c.answer ? 1u : 0u);
  EXPECT_EQ(ModeButtons(*win), c.buttonsAfter);
  EXPECT_EQ(FontOf(Box(*win)), c.fontAfter);
  EXPECT_EQ(win->FontList()->currentText(), c.fontListAfter);
  EXPECT_EQ(win->ColorList()->currentText(), c.colorListAfter);
  EXPECT_EQ(Box(*win).SelColor(), c.colorAfter);
  EXPECT_EQ(Box(*win).toPlainText(), "abcd");
  EXPECT_EQ(win->BanglaPressed(), QString(c.buttonsAfter).contains("27"));
}

constexpr int kBlueGray = 0xFF8080;
constexpr auto Ok = MsgAnswer::Ok;
constexpr auto Cancel = MsgAnswer::Cancel;

INSTANTIATE_TEST_SUITE_P(
    Cases, InputMode,
    ::testing::Values(
        ModeCase{"englishSwapsOrlimAndSetsBlueGray", "27", "Orlim", "Orlim", "Black", "",
                 "click 28", {}, "28", "Vostel", "Vostel", "Blue-Gray", kBlueGray},
        ModeCase{"banglaRestoresTheSavedColour", "28", "Vostel", "Vostel", "Blue-Gray", "Black",
                 "click 27", {}, "27", "Orlim", "Orlim", "Black", 0},
        ModeCase{"banglaAgainTogglesOnlyTheColour", "27", "Orlim", "Orlim", "Black", "",
                 "click 27", {}, "27", "Orlim", "Orlim", "Blue-Gray", kBlueGray},
        ModeCase{"banglaThirdTimeRestores", "27", "Orlim", "Orlim", "Blue-Gray", "Dark Blue",
                 "click 27", {}, "27", "Orlim", "Orlim", "Dark Blue", 0x800000},
        ModeCase{"mirudoPartner", "27", "Mirudo", "Mirudo", "Red", "", "click 28", {}, "28",
                 "Times New Roman", "Times New Roman", "Blue-Gray", kBlueGray},
        ModeCase{"noPartnerKeepsTheFont", "27", "Symbol", "Symbol", "Red", "", "click 28", {},
                 "28", "Symbol", "Symbol", "Blue-Gray", kBlueGray},
        ModeCase{"mixedFontsKeepTheirFonts", "27", "mixed", "Orlim", "Black", "", "click 28",
                 {}, "28", "mixed", "Orlim", "Blue-Gray", kBlueGray},
        ModeCase{"blueGrayByHandNothingSaved", "28", "Book Antiqua", "Book Antiqua",
                 "Blue-Gray", "", "click 27", {}, "27", "Narovi Type", "Narovi Type",
                 "Blue-Gray", kBlueGray},
        ModeCase{"savedBlueGrayRestoresNothing", "28", "Arial", "Arial", "Blue-Gray",
                 "Blue-Gray", "click 27", {}, "27", "Arial", "Arial", "Blue-Gray", kBlueGray},
        ModeCase{"bijoyOkFromEnglish", "28", "Arial", "Arial", "Black", "", "click 37", Ok,
                 "37", "NaroviT", "NaroviT", "Black", 0},
        ModeCase{"munirOkReleasesBijoy", "37", "NaroviT", "NaroviT", "Black", "", "click 38", Ok,
                 "38", "UlvemarLipi", "UlvemarLipi", "Black", 0},
        ModeCase{"bijoyCancelKeepsTheSelectedText", "28", "Arial", "Arial", "Black", "",
                 "click 37", Cancel, "27", "Orlim", "Orlim", "Black", 0},
        ModeCase{"bijoyAgainCancelledShowsTheSelectionsFont", "37", "NaroviT", "NaroviT",
                 "Black", "", "click 37", Cancel, "27", "Orlim", "Orlim", "Black", 0},
        ModeCase{"munirCancelledShowsTheSelectionsFont", "27", "Orlim", "NaroviT", "Red", "",
                 "click 38", Cancel, "27", "Orlim", "Orlim", "Red", 0x0000FF},
        ModeCase{"englishLeavesMunir", "38", "UlvemarLipi", "UlvemarLipi", "Black", "",
                 "click 28", {}, "28", "Times New Roman", "Times New Roman", "Blue-Gray",
                 kBlueGray},
        ModeCase{"banglaLeavesBijoy", "37", "NaroviT", "NaroviT", "Green", "", "click 27", {},
                 "27", "Orlim", "Orlim", "Blue-Gray", kBlueGray},
        ModeCase{"kelavariChosenPressesBijoy", "27", "Orlim", "Orlim", "Black", "",
                 "choose Kelavari", {}, "37", "Kelavari", "Kelavari", "Black", 0},
        ModeCase{"dulmaverChosenUnderMunirKeepsBoth", "38", "UlvemarLipi", "UlvemarLipi",
                 "Black", "", "choose Dulmaver", {}, "27 38", "Dulmaver", "Dulmaver", "Black", 0},
        ModeCase{"arialChosenUnderBijoy", "37", "NaroviT", "NaroviT", "Black", "",
                 "choose Arial", {}, "28", "Arial", "Arial", "Black", 0},
        ModeCase{"ctrlSpaceFromBangla", "27", "Dulmaver", "Dulmaver", "Violet", "",
                 "ctrl+space", {}, "28", "Lucida Handwriting", "Lucida Handwriting", "Blue-Gray",
                 kBlueGray},
        ModeCase{"ctrlSpaceFromEnglish", "28", "Vostel", "Vostel", "Blue-Gray", "Violet",
                 "ctrl+space", {}, "27", "Orlim", "Orlim", "Violet", 0x800080},
        ModeCase{"ctrlSpaceUnderBijoyOnlyTogglesTheColour", "37", "NaroviT", "NaroviT", "Red",
                 "", "ctrl+space", {}, "37", "NaroviT", "NaroviT", "Blue-Gray", kBlueGray}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputMode, LayoutPromptsAskWithTheirTexts) {
  for (int button : {37, 38}) {
    const QString name = button == 37 ? "Bijoy" : "Munir";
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
  box.SetSelFontName("Vostel");
  box.SetSelStart(1);
  win->Doc().DocChanged = false;
  w.messages.answers = {MsgAnswer::Cancel};
  win->Button(38)->trigger();
  EXPECT_EQ(win->LayoutPromptAnswer, MsgAnswer::Cancel);
  EXPECT_EQ(box.toPlainText(), "a b");
  EXPECT_EQ(ModeButtons(*win), "27");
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
  std::int16_t key = 'e';
  win->Engine().KeyPressDispatch(engine::BoxKind::Document, key);
  EXPECT_EQ(key, 0) << "swallowed: the engine wrote the sign";
  EXPECT_EQ(box.TextCodes(), (engine::GlyphString{159, 107}));
  win->Button(28)->trigger();
  key = 'e';
  win->Engine().KeyPressDispatch(engine::BoxKind::Document, key);
  EXPECT_EQ(key, 'e') << "English: the key goes into the box unchanged";
}

}  // namespace
}  // namespace app::test
