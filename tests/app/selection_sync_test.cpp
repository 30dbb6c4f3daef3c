/*
 * Checks that the main window's controls follow the document selection without writing to the
 * document, and that the frame's selection-change handling keeps the engine's `CaretPos` in step
 * during edits written in several steps. `Fixture` builds two formatted paragraphs; each
 * `SyncCase` sets the controls to a prior state, changes the selection, and compares every
 * control. `DocWatch` counts document signals, so showing values can be shown to add no change or
 * undo step. `TypeInto` types keys into a box and records `CaretPos` at every selection change, so
 * the full frame can be compared step by step with a bare engine on a bare box.
 */
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/document_window.h"
#include "app/lists.h"
#include "fakes.h"

namespace app::test {
namespace {

// Lists the checked buttons among `buttons` in the given order, space-separated: with Bangla and
// Bijoy checked this gives "Bangla Bijoy", with none "".
QString Pressed(MainWindow& win, std::initializer_list<const char*> buttons) {
  QStringList on;
  for (const char* key : buttons)
    if (win.Button(key)->isChecked()) on << key;
  return on.join(' ');
}

constexpr std::initializer_list<const char*> kModeButtons = {"Bangla", "English", "Bijoy", "Munir"};

// One stretch of glyphs, from `start` for `length`, and the character format the fixture gives it.
struct FormatRun {
  int start, length;
  const char* font;
  double size;
  int color;
  bool bold, italic, underline;
};

// "abcdefgh" and "ijkl" in two paragraphs (the second starts at 10):
// ab Orlim 12 black, cd the same bold, ef Vostel 10.5 red bold italic
// underlined, gh NaroviT 12 in a colour of no list entry; the second
// paragraph centred and bulleted, ij UlvemarLipi 14 Blue-Gray, kl Courier New.
const FormatRun kRuns[] = {
    {0, 2, "Orlim", 12, 0x000000, false, false, false},
    {2, 2, "Orlim", 12, 0x000000, true, false, false},
    {4, 2, "Vostel", 10.5, 0x0000FF, true, true, true},
    {6, 2, "NaroviT", 12, 0x123456, false, false, false},
    {10, 2, "UlvemarLipi", 14, 0xFF8080, false, false, false},
    {12, 2, "Courier New", 14, 0xFF8080, false, false, false},
};

// Inserts 14 codes; the 13, 10 pair after "h" puts "ijkl" at 10–13. Each run is applied by
// selecting it and setting every attribute, so earlier formats never leak past their run.
std::unique_ptr<MainWindow> Fixture(World& w) {
  auto win = LoadedWindow(w);
  platform::TypingBox& box = Box(*win);
  const engine::GlyphString text = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 13, 10,
                                    'i', 'j', 'k', 'l'};
  box.SetSelText(text);
  for (const FormatRun& r : kRuns) {
    Select(box, r.start, r.length);
    box.SetSelFontName(r.font);
    box.SetSelFontSize(r.size);
    box.SetSelColor(r.color);
    box.SetSelBold(r.bold);
    box.SetSelItalic(r.italic);
    box.SetSelUnderline(r.underline);
  }
  // Selects "ijkl", the whole second paragraph, for the paragraph-level settings.
  Select(box, 10, 4);
  box.SetSelAlignment(Qt::AlignHCenter);
  box.SetSelBullet(true);
  // Clears the flag that setup raised, so a test sees only changes it made itself.
  win->Doc().DocChanged = false;
  return win;
}

struct SyncCase {
  const char* name;
  // Split on '|' into the font entry and the space-separated mode buttons to check beforehand.
  const char* before;  // font list entry and mode buttons before: "Orlim|Bangla"
  int start, length;
  // After: font, size and colour lists; mode buttons; the pressed style
  // buttons as "BIU" letters; pressed alignment buttons; bullet; Cut/Copy
  // enabled.
  const char* fontList;
  const char* sizeList;
  const char* colorList;
  const char* mode;
  const char* styles;
  const char* alignment;
  bool bullet;
  bool cut;
};

void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.name; }

class SelectionSync : public ::testing::TestWithParam<SyncCase> {};

TEST_P(SelectionSync, ControlsFollowTheSelection) {
  const SyncCase& c = GetParam();
  World w;
  auto win = Fixture(w);
  const QStringList before = QString(c.before).split('|');
  // The start is set before the controls are forced to their "before" state, so the later length
  // change is the selection change whose sync is under test.
  Box(*win).SetSelStart(c.start);
  // What the controls showed before the selection change under test.
  win->FontList()->setCurrentIndex(win->FontList()->findText(before[0]));
  win->SizeList()->setCurrentIndex(win->SizeList()->findText("12"));
  win->ColorList()->setCurrentIndex(win->ColorList()->findText("Black"));
  for (const char* key : kModeButtons) win->Button(key)->setChecked(false);
  for (const QString& key : before[1].split(' ')) win->Button(key.toStdString())->setChecked(true);

  // Ends the selection at `start + length`; with length 0 this leaves a caret.
  Box(*win).SetSelLength(c.length);
  EXPECT_EQ(win->FontList()->currentText(), QString(c.fontList));
  EXPECT_EQ(win->SizeList()->currentText(), QString(c.sizeList));
  EXPECT_EQ(win->ColorList()->currentText(), QString(c.colorList));
  EXPECT_EQ(Pressed(*win, kModeButtons), QString(c.mode));
  // Builds the style letters in fixed order, so bold plus underline reads "BU".
  const QString styles = QString(win->Button("Bold")->isChecked() ? "B" : "") +
                         (win->Button("Italic")->isChecked() ? "I" : "") +
                         (win->Button("Underline")->isChecked() ? "U" : "");
  EXPECT_EQ(styles, QString(c.styles));
  EXPECT_EQ(Pressed(*win, {"Left", "Center", "Right"}), QString(c.alignment));
  EXPECT_EQ(win->Button("Bullet")->isChecked(), c.bullet);
  EXPECT_EQ(win->Button("Cut")->isEnabled(), c.cut);
  // Copy follows the same rule as Cut, so one field covers both.
  EXPECT_EQ(win->Button("Copy")->isEnabled(), c.cut);
  // Showing the values chose them: the selection's own, so nothing changed.
  EXPECT_FALSE(win->Doc().DocChanged);
}

// In "vostelOddSizeKeepsTheSizeEntry" the 10.5 size has no entry, so the list keeps the "12" set
// beforehand; in "everything" the two paragraphs' alignments differ, so no alignment button stays
// pressed.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionSync,
    ::testing::Values(
        SyncCase{"caretInOrlim", "Vostel|English", 1, 0, "Orlim", "12", "Black", "Bangla", "",
                 "Left", false, false},
        SyncCase{"caretIntoOrlimLeavesBijoy", "NaroviT|Bijoy", 2, 0, "Orlim", "12", "Black",
                 "Bangla", "", "Left", false, false},
        SyncCase{"partlyBold", "Orlim|Bangla", 0, 4, "Orlim", "12", "Black", "Bangla", "", "Left",
                 false, true},
        SyncCase{"allBold", "Orlim|Bangla", 2, 2, "Orlim", "12", "Black", "Bangla", "B", "Left",
                 false, true},
        SyncCase{"vostelOddSizeKeepsTheSizeEntry", "Orlim|Bangla", 4, 2, "Vostel", "12", "Red",
                 "English", "BIU", "Left", false, true},
        SyncCase{"naroviTColourOfNoEntryKeepsIt", "Orlim|Bangla", 6, 2, "NaroviT", "12", "Black",
                 "Bijoy", "", "Left", false, true},
        SyncCase{"ulvemarLipiBlueGrayCentredBulleted", "Orlim|Bangla", 10, 2, "UlvemarLipi", "14",
                 "Blue-Gray", "Munir", "", "Center", true, true},
        SyncCase{"fontOfNoEntryAfterUlvemarLipi", "UlvemarLipi|Munir", 12, 2, "UlvemarLipi", "14",
                 "Blue-Gray", "Munir", "", "Center", true, true},
        SyncCase{"fontOfNoEntryAfterOrlim", "Orlim|Bangla", 12, 2, "Orlim", "14", "Blue-Gray",
                 "English", "", "Center", true, true},
        SyncCase{"fontOfNoEntryAfterDulmaver", "Dulmaver|English", 12, 2, "Dulmaver", "14",
                 "Blue-Gray", "Bangla", "", "Center", true, true},
        SyncCase{"orlimAndVostelAfterOrlim", "Orlim|Bangla", 2, 4, "Orlim", "12", "Black",
                 "English", "B", "Left", false, true},
        SyncCase{"mixedAfterNaroviType", "Narovi Type|English", 2, 4, "Narovi Type", "12", "Black",
                 "Bangla", "B", "Left", false, true},
        SyncCase{"everything", "Orlim|Bangla", 0, 14, "Orlim", "12", "Black", "English", "", "",
                 false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// What the document recorded while a test ran.
struct DocWatch {
  // `guard` is the context of every connection, and as the last member it is destroyed first,
  // disconnecting the lambdas before the counters they bump go away.
  explicit DocWatch(platform::TypingBox& box) {
    QObject::connect(box.document(), &QTextDocument::contentsChange, &guard,
                     [this](int, int, int) { ++changes; });
    QObject::connect(box.document(), &QTextDocument::undoCommandAdded, &guard,
                     [this] { ++undoSteps; });
    QObject::connect(&box, &platform::TypingBox::Changed, &guard, [this] { ++changeEvents; });
  }
  int changes = 0, undoSteps = 0, changeEvents = 0;
  QObject guard;
};

// The font list holds the focus while the selection moves, so showing values through a focused
// control is what is shown to write nothing.
TEST(SelectionSync, ShowingTheSelectionsOwnValuesWritesNothing) {
  World w;
  auto win = Fixture(w);
  platform::TypingBox& box = Box(*win);
  win->Doc().DocChanged = false;
  win->activateWindow();
  QCoreApplication::processEvents();
  win->FontList()->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), win->FontList());
  DocWatch watch(box);
  // Visits each run's selection in turn, then leaves a caret at 3 inside the bold run.
  for (const FormatRun& r : kRuns) Select(box, r.start, r.length);
  Select(box, 3, 0);
  EXPECT_EQ(watch.changes, 0);
  EXPECT_EQ(watch.undoSteps, 0);
  EXPECT_EQ(watch.changeEvents, 0);
  EXPECT_FALSE(win->Doc().DocChanged);
  EXPECT_EQ(QApplication::focusWidget(), &box) << "a choice gives the document the focus";
}

// Paste is enabled from clipboard text and only rechecked at a selection change, so each clipboard
// change is followed by a new start; Cut is off because the selection is a caret.
TEST(SelectionSync, PasteFollowsTheClipboard) {
  World w;
  auto win = LoadedWindow(w);
  platform::TypingBox& box = Box(*win);
  box.insertPlainText("ab");
  QApplication::clipboard()->setText("x");
  box.SetSelStart(1);
  EXPECT_TRUE(win->Button("Paste")->isEnabled());
  EXPECT_FALSE(win->Button("Cut")->isEnabled());
  QApplication::clipboard()->clear();
  box.SetSelStart(0);
  EXPECT_FALSE(win->Button("Paste")->isEnabled());
}

// --- CaretPos through the engine's multi-step edits ---

void SendKey(QWidget* box, QChar c) {
  // Letters use their upper-case code as the key, and upper-case letters add Shift, as a keyboard
  // would send them.
  int key = c.toUpper().unicode();
  if (c == ' ') key = Qt::Key_Space;
  const Qt::KeyboardModifiers m = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
  // Sends override, press and release in that order, as a real keystroke would arrive, so shortcut
  // handling gets its chance first.
  for (QEvent::Type t : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent e(t, key, m, QString(c));
    QCoreApplication::sendEvent(box, &e);
  }
}

// What one run of typing left: the text, and at every selection change the
// engine's CaretPos against the box's selection start.
struct Typed {
  engine::GlyphString text;
  std::vector<std::int32_t> carets;
  int mismatches = 0;
  int changes = 0, undoSteps = 0;
};

// Each selection change runs `sync` before reading `CaretPos`, so the record shows the caret as
// the given handler left it; `carets` gets one entry per change, so a key written in steps adds
// several.
Typed TypeInto(platform::TypingBox& box, engine::Engine& eng, const std::function<void()>& sync,
               const QString& keys) {
  Typed t;
  DocWatch watch(box);
  box.SetSelChangeHandler([&] {
    sync();
    t.carets.push_back(eng.win.CaretPos);
    if (eng.win.CaretPos != box.SelStart()) ++t.mismatches;
  });
  for (QChar c : keys) SendKey(&box, c);
  t.text = box.TextCodes();
  t.changes = watch.changes;
  t.undoSteps = watch.undoSteps;
  return t;
}

// A minimal host: Bangla is reported pressed but not typing, its own box is the document, and
// there is no find box.
class BareHost : public engine::EngineHost {
 public:
  platform::TypingBox box;
  bool BanglaPressed() const override { return true; }
  bool BanglaTyping() const override { return false; }
  engine::EditBox* DocumentBox() override { return &box; }
  engine::EditBox* FindBox(int) override { return nullptr; }
};

// The frame's handler keeps CaretPos at every write of a rule that edits in
// steps, and its format echoes add no edit: the document sees exactly what a
// bare box with the bare engine sees.
TEST(SelectionSync, CaretPosFollowsEveryWriteOfTheEnginesEdits) {
  // e and E after consonants move signs before them; a second e respells;
  // a and u after o, and O, split a sign around the consonant.
  const QString keys = "kee bkE kie, Eke. bbe koa kou kO";
  World w;
  auto win = LoadedWindow(w);
  platform::TypingBox& box = Box(*win);
  MainWindow* frame = win.get();
  const Typed framed = TypeInto(box, win->Engine(), [frame] { frame->SelChangeSync(); }, keys);

  // The same keys through an engine whose only handler is its own `SelChangeSync`, as the
  // reference for the frame.
  BareHost host;
  engine::Engine eng(host);
  host.box.AttachEngine(&eng, engine::BoxKind::Document);
  const Typed bare = TypeInto(host.box, eng, [&] { eng.SelChangeSync(); }, keys);

  EXPECT_EQ(framed.mismatches, 0);
  // More caret records than keys show that at least one key was written in more than one step.
  EXPECT_GT(framed.carets.size(), static_cast<std::size_t>(keys.size()))
      << "keys that write in steps";
  EXPECT_EQ(framed.carets, bare.carets);
  EXPECT_EQ(framed.text, bare.text);
  const QByteArray latin = keys.toLatin1();
  // Typed text equal to the keys' plain Latin-1 bytes would mean the engine left the input
  // untouched.
  EXPECT_NE(framed.text, engine::GlyphString(latin.begin(), latin.end())) << "the engine ran";
  // Each of these glyph sequences has to occur somewhere in the typed text.
  for (const engine::GlyphString& split : {engine::GlyphString{32, 159, 107, 97, 121, 97, 32},
                                           engine::GlyphString{32, 159, 107, 79, 32},
                                           engine::GlyphString{32, 159, 107, 97}})
    EXPECT_NE(std::search(framed.text.begin(), framed.text.end(), split.begin(), split.end()),
              framed.text.end())
        << "a split was typed";
  EXPECT_EQ(framed.changes, bare.changes);
  EXPECT_EQ(framed.undoSteps, bare.undoSteps);
  // The frame's state after typing: Bangla still pressed and the font list still on Orlim.
  EXPECT_TRUE(win->BanglaPressed());
  EXPECT_EQ(win->FontList()->currentText(), "Orlim");
}

// Rows of r and y that write in several places, each step counting from the
// CaretPos the step before left, with text behind the caret: the frame's
// window sees every step as the bare engine does.
TEST(SelectionSync, CaretPosFollowsTheStepsOfTheRAndYRows) {
  using engine::GlyphString;
  // `keys` are typed with the caret between `before` and `after`; `text` is the whole document
  // expected afterwards.
  struct Case {
    GlyphString before, after;
    QString keys;
    GlyphString text;
  } cases[] = {
      {{32, 106, 97, 101, 100}, {98}, "r", {32, 90, 97, 101, 100, 114, 98}},
      {{32, 106, 97, 116}, {98}, "r", {32, 90, 97, 186, 98}},
      {{32, 106, 199, 187}, {98}, "r", {32, 90, 199, 189, 98}},
      {{32, 106, 117, 185, 161, 97, 81}, {98}, "r", {32, 90, 117, 185, 161, 97, 81, 114, 98}},
      {{32, 101, 115, 97, 116, 115, 97, 101, 72}, {98}, "r",
       {32, 101, 115, 97, 135, 115, 97, 101, 72, 114, 98}},
      {{32, 98, 89, 107}, {98}, "r", {32, 98, 89, 97, 107, 114, 98}},
      {{99, 185, 103}, {98}, "r", {99, 180, 103, 227, 98}},
      {{86, 99, 97, 101, 100, 109}, {98, 107}, "y", {133, 107, 97, 101, 104, 109, 73, 98, 107}},
  };
  for (const Case& c : cases) {
    // Loads the same text into either box and puts the caret right after `before`, so both runs
    // start alike.
    auto load = [&](platform::TypingBox& box) {
      GlyphString text = c.before;
      text.insert(text.end(), c.after.begin(), c.after.end());
      box.SetSelText(text);
      box.SetSelStart(static_cast<std::int32_t>(c.before.size()));
    };
    World w;
    auto win = LoadedWindow(w);
    platform::TypingBox& box = Box(*win);
    MainWindow* frame = win.get();
    load(box);
    const Typed framed = TypeInto(box, win->Engine(), [frame] { frame->SelChangeSync(); }, c.keys);

    BareHost host;
    engine::Engine eng(host);
    host.box.AttachEngine(&eng, engine::BoxKind::Document);
    load(host.box);
    const Typed bare = TypeInto(host.box, eng, [&] { eng.SelChangeSync(); }, c.keys);

    // A label for every failure below, as in "r after 5 glyphs".
    const std::string at = c.keys.toStdString() + " after " + std::to_string(c.before.size()) + " glyphs";
    EXPECT_EQ(framed.mismatches, 0) << at;
    EXPECT_GT(framed.carets.size(), 2u) << "a row that writes in steps, " << at;
    EXPECT_EQ(framed.carets, bare.carets) << at;
    EXPECT_EQ(framed.text, c.text) << at;
    EXPECT_EQ(bare.text, c.text) << at;
    // The caret ends just before the untouched `after` glyphs: in the first case 7 glyphs minus 1
    // gives 6.
    EXPECT_EQ(framed.carets.back(), static_cast<std::int32_t>(c.text.size() - c.after.size())) << at;
  }
}

}  // namespace
}  // namespace app::test
