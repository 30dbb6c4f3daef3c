// The glyph-choice list of the document window, opened and used with real
// key and mouse events.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "app/document_window.h"
#include "app/find_dialog.h"
#include "fakes.h"
#include "platform/text_format.h"

namespace app::test {
namespace {

using engine::GlyphCode;
using engine::GlyphString;

GlyphString G(std::initializer_list<int> codes) {
  GlyphString s;
  for (int c : codes) s.push_back(static_cast<GlyphCode>(c));
  return s;
}

class ChoiceList : public ::testing::Test {
 protected:
  void SetUp() override {
    win = LoadedWindow(w);
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    doc = win->CurrentDoc();
    DocBox().setFocus();
  }
  platform::TypingBox& DocBox() { return *doc->box; }
  QListWidget& Choices() { return *doc->choiceList; }
  void Write(const GlyphString& before, const GlyphString& after = {}) {
    GlyphString all = before;
    all.insert(all.end(), after.begin(), after.end());
    DocBox().SetSelText(all);
    DocBox().SetSelStart(static_cast<std::int32_t>(before.size()));
  }
  void Chord(Qt::Key key, Qt::KeyboardModifiers mods) { QTest::keyClick(&DocBox(), key, mods); }
  void Open(Qt::Key letter) { Chord(letter, Qt::ControlModifier | Qt::AltModifier); }
  GlyphString Entries() {
    GlyphString out;
    for (int i = 0; i < Choices().count(); ++i)
      out.push_back(static_cast<GlyphCode>(Choices().item(i)->data(Qt::UserRole).toInt()));
    return out;
  }
  QPoint BoxCorner() { return DocBox().geometry().bottomLeft(); }
  QPoint ListCorner() { return Choices().geometry().bottomLeft(); }
  // The list is closed and the document box has the focus back.
  void ExpectClosed() {
    EXPECT_TRUE(Choices().isHidden());
    EXPECT_EQ(QApplication::focusWidget(), &DocBox());
  }

  World w;
  std::unique_ptr<MainWindow> win;
  DocumentWindow* doc = nullptr;
};

TEST_F(ChoiceList, CtrlAltKOpensAtTheCornerAndEnterWritesTheFirstEntry) {
  Write(G({98}), G({99}));
  win->Engine().flags.NoJoin = true;
  win->Engine().flags.AfterEnter = true;
  Open(Qt::Key_K);
  ASSERT_TRUE(Choices().isVisible());
  EXPECT_EQ(QApplication::focusWidget(), &Choices());
  EXPECT_EQ(ListCorner(), BoxCorner());
  EXPECT_EQ(Entries(), G({161, 113, 162, 232, 163, 164, 81}));
  EXPECT_EQ(Choices().currentRow(), 0);
  EXPECT_EQ(Choices().font().family(), "Orlim");
  EXPECT_EQ(Choices().font().pointSizeF(), 14);
  EXPECT_TRUE(win->Engine().flags.ModeToggled);
  EXPECT_FALSE(win->Engine().flags.NoJoin);
  EXPECT_FALSE(win->Engine().flags.AfterEnter);
  EXPECT_EQ(DocBox().TextCodes(), G({98, 99}));  // opening writes nothing

  win->Doc().DocChanged = false;
  QTest::keyClick(&Choices(), Qt::Key_Return);
  EXPECT_EQ(DocBox().TextCodes(), G({98, 161, 99}));
  EXPECT_TRUE(win->Doc().DocChanged);
  EXPECT_EQ(DocBox().SelStart(), 2);
  EXPECT_EQ(DocBox().SelLength(), 0);
  EXPECT_EQ(win->Engine().win.CaretPos, 2);
  ExpectClosed();
}

TEST_F(ChoiceList, ADoubleClickOnTheThirdEntryOfTheAListWritesItOnce) {
  Open(Qt::Key_A);
  QListWidgetItem* third = Choices().item(2);
  QRect r = Choices().visualItemRect(third);
  QTest::mouseClick(Choices().viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(Choices().viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(DocBox().TextCodes(), G({87}));
  ExpectClosed();
}

TEST_F(ChoiceList, APickOverASelectionLeavesOneGlyph) {
  Write(G({98, 107, 108, 109}), G({99}));
  Select(DocBox(), 1, 3);
  Chord(Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(&Choices(), Qt::Key_Down);  // the list's own keys move its selection
  QTest::keyClick(&Choices(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(DocBox().TextCodes(), G({98, 239, 99}));
  EXPECT_EQ(DocBox().SelStart(), 2);
  EXPECT_EQ(DocBox().SelLength(), 0);
}

// The pad spaces are the pick's own business: one undo takes the whole pick
// back, and never shows them.
TEST_F(ChoiceList, OneUndoTakesAPickBack) {
  Write(G({98, 107, 108}), G({99}));
  Select(DocBox(), 1, 2);
  Open(Qt::Key_K);
  QTest::keyClick(&Choices(), Qt::Key_Return);
  ASSERT_EQ(DocBox().TextCodes(), G({98, 161, 99}));
  DocBox().undo();
  EXPECT_EQ(DocBox().TextCodes(), G({98, 107, 108, 99}));
}

// What the user sees of the document: its glyphs, each glyph's format
// as the test names it, and the selection.
struct Seen {
  GlyphString text;
  QString formats;
  int start, length;
  bool operator==(const Seen&) const = default;
};
void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{";
  for (GlyphCode c : s.text) *os << int(c) << " ";
  *os << s.formats.toStdString() << " sel " << s.start << "+" << s.length << "}";
}

// A pick over the selected glyph that writes that same glyph changes
// nothing: no undo step (one would only select the glyph again), the
// document not marked changed, the caret behind the glyph. A pick of another
// glyph over it stays one step that one Ctrl+Z takes back. The glyph is in
// another font, size, colour and weight than its neighbours, so that a write
// that loses or spreads a format shows.
TEST_F(ChoiceList, APickOfTheSelectedGlyphItselfChangesNothing) {
  struct Case {
    const char* name;
    Qt::Key letter;
    int glyph;    // the selected glyph
    int downs;    // Down keys before Enter
    int written;  // the entry picked
  };
  const Case cases[] = {
      {"sameE", Qt::Key_E, 159, 0, 159},  {"sameK", Qt::Key_K, 161, 0, 161},
      {"sameA", Qt::Key_A, 131, 0, 131},  {"otherE", Qt::Key_E, 159, 1, 101},
      {"otherK", Qt::Key_K, 161, 1, 113}, {"otherA", Qt::Key_A, 131, 2, 87},
  };
  platform::TypingBox& box = DocBox();
  const auto seen = [&] {
    const QString formats = FormatRuns(box, [](const QTextCharFormat& f) {
      return QString("%1 %2 %3%4")
          .arg(platform::FamilyOf(f))
          .arg(f.fontPointSize())
          .arg(f.foreground().color().name())
          .arg(f.fontWeight() > QFont::Normal ? " bold" : "");
    });
    return Seen{box.TextCodes(), formats, box.SelStart(), box.SelLength()};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box.clear();
    Write(G({97, 98, 32, c.glyph, 32, 100}));  // "ab X d"
    Select(box, 0, box.Len());
    box.SetSelFontName("Vostel");
    box.SetSelFontSize(12);
    box.SetSelBold(false);
    Select(box, 3, 1);
    box.SetSelFontName("Orlim");
    box.SetSelFontSize(20);
    box.SetSelColor(0x0000FF);  // red
    box.SetSelBold(true);
    Select(box, 3, 1);
    const Seen before = seen();
    const int steps = box.document()->availableUndoSteps();
    win->Doc().DocChanged = false;
    Open(c.letter);
    ASSERT_TRUE(Choices().isVisible());
    ASSERT_EQ(Entries().at(c.downs), c.written);
    for (int i = 0; i < c.downs; ++i) QTest::keyClick(&Choices(), Qt::Key_Down);
    QTest::keyClick(&Choices(), Qt::Key_Return);
    ExpectClosed();
    const Seen after = seen();
    EXPECT_EQ(after.start, 4) << "the caret right behind the glyph";
    EXPECT_EQ(after.length, 0);
    EXPECT_EQ(win->Engine().win.CaretPos, 4);
    if (c.written == c.glyph) {
      EXPECT_EQ(box.document()->availableUndoSteps(), steps) << "no step added";
      EXPECT_EQ(after.text, before.text);
      EXPECT_EQ(after.formats, before.formats);
      EXPECT_FALSE(win->Doc().DocChanged);
      continue;
    }
    EXPECT_EQ(after.text, G({97, 98, 32, c.written, 32, 100}));
    EXPECT_EQ(after.formats, before.formats) << "the new glyph in the old one's format";
    EXPECT_TRUE(win->Doc().DocChanged);
    Chord(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(seen(), before) << "one undo";
    EXPECT_EQ(box.document()->availableUndoSteps(), steps) << "one step, all of it taken back";
  }
}

// With no entry selected a pick has no glyph to write: it must not take the
// two characters before the caret for pad spaces, nor the selection with them.
TEST_F(ChoiceList, APickWithNoEntrySelectedWritesNothing) {
  for (int selected : {0, 2}) {
    SCOPED_TRACE(selected);
    DocBox().clear();
    Write(G({98, 107, 108, 109}), G({99}));
    Select(DocBox(), 2, selected);
    Open(Qt::Key_K);
    ASSERT_TRUE(Choices().isVisible());
    Choices().clearSelection();
    QTest::keyClick(&Choices(), Qt::Key_Return);
    EXPECT_EQ(DocBox().TextCodes(), G({98, 107, 108, 109, 99}));
    ExpectClosed();
  }
}

TEST_F(ChoiceList, KeysThatCloseIt) {
  struct Case {
    const char* name;
    Qt::Key key;
    QString text;
    GlyphString typed;
  };
  const Case cases[] = {
      {"esc", Qt::Key_Escape, "\x1b", {}},
      {"space", Qt::Key_Space, " ", {}},
      {"backspace", Qt::Key_Backspace, "\b", {}},
      {"tab", Qt::Key_Tab, "\t", {}},
      {"ctrlLetter", Qt::Key_C, "\x03", {}},
      {"noByte", Qt::Key_unknown, QString(QChar(0x0995)), {}},
      // Typed raw, past the engine: in Bangla mode "a" would be swallowed.
      {"letter", Qt::Key_A, "a", G({97})},
      {"windows1252", Qt::Key_unknown, QString(QChar(0x20AC)), G({128})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocBox().clear();
    Write(G({107}), G({108}));
    win->Engine().flags.OPending = true;
    Open(Qt::Key_D);
    ASSERT_TRUE(Choices().isVisible());
    win->Engine().flags.OPending = true;
    const auto mods = c.key == Qt::Key_C ? Qt::ControlModifier : Qt::NoModifier;
    QKeyEvent press(QEvent::KeyPress, c.key, mods, c.text);
    QCoreApplication::sendEvent(&Choices(), &press);
    GlyphString want = G({107});
    want.insert(want.end(), c.typed.begin(), c.typed.end());
    want.push_back(108);
    EXPECT_EQ(DocBox().TextCodes(), want);
    EXPECT_TRUE(win->Engine().flags.OPending) << "no engine flag changes";
    ExpectClosed();
  }
}

// A key in the open list is the user's act, taken back and done again by
// one Ctrl+Z and one Ctrl+Y of its own, whether it picks an entry or types
// its character; over a selection the undo gives the selection back with
// the text. A key that closes the list without writing leaves no step to
// take back. The selected glyphs are in another font and bold, so that a
// write that loses their format shows.
TEST_F(ChoiceList, AKeyIsOneUndoStepOfItsOwn) {
  struct Place {
    const char* name;
    int start, length;
  };
  struct Key {
    const char* name;
    Qt::Key key;
    bool writes;
  };
  const Place places[] = {{"caret", 5, 0}, {"selection", 3, 2}};
  const Key keys[] = {
      {"pickByEnter", Qt::Key_Return, true}, {"printable", Qt::Key_T, true},
      {"backspace", Qt::Key_Backspace, false}, {"esc", Qt::Key_Escape, false},
      {"space", Qt::Key_Space, false},
  };
  platform::TypingBox& box = DocBox();
  const auto seen = [&] {
    const QString formats = FormatRuns(box, [](const QTextCharFormat& f) {
      return platform::FamilyOf(f) + (f.fontWeight() > QFont::Normal ? "+bold" : "");
    });
    return Seen{box.TextCodes(), formats, box.SelStart(), box.SelLength()};
  };
  for (const Place& place : places) {
    for (const Key& key : keys) {
      SCOPED_TRACE(std::string(place.name) + " " + key.name);
      box.clear();
      Write(G({97, 98, 32, 107, 100, 32, 101}));  // "ab kd e"
      Select(box, 0, box.Len());
      box.SetSelFontName("Vostel");
      box.SetSelBold(false);
      Select(box, 3, 2);
      box.SetSelFontName("Orlim");
      box.SetSelBold(true);
      Select(box, place.start, place.length);
      const Seen before = seen();
      const int steps = box.document()->availableUndoSteps();
      Open(Qt::Key_K);
      ASSERT_TRUE(Choices().isVisible());
      QTest::keyClick(&Choices(), key.key);
      ExpectClosed();
      const Seen after = seen();
      if (!key.writes) {
        EXPECT_EQ(after, before);
        EXPECT_EQ(box.document()->availableUndoSteps(), steps) << "no step added";
        continue;
      }
      ASSERT_NE(after.text, before.text);
      Chord(Qt::Key_Z, Qt::ControlModifier);
      EXPECT_EQ(seen(), before) << "one undo";
      Chord(Qt::Key_Y, Qt::ControlModifier);
      EXPECT_EQ(seen(), after) << "one redo";
      EXPECT_FALSE(box.document()->isRedoAvailable());
    }
  }
}

TEST_F(ChoiceList, AResizeKeepsItAtTheCornerAndAClickIntoTheBoxHidesIt) {
  Open(Qt::Key_N);
  EXPECT_EQ(Entries().size(), 18u);
  const QPoint before = BoxCorner();
  doc->parentWidget()->showNormal();
  doc->parentWidget()->resize(500, 420);
  QCoreApplication::processEvents();
  ASSERT_NE(BoxCorner(), before);
  EXPECT_EQ(ListCorner(), BoxCorner());
  QTest::mouseClick(DocBox().viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(Choices().isHidden());
}

TEST_F(ChoiceList, EachLetterRefillsTheOneList) {
  Open(Qt::Key_D);
  QTest::mouseClick(DocBox().viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  Chord(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Entries(), G({210, 219}));
  Open(Qt::Key_T);  // while shown
  EXPECT_EQ(Entries().front(), 135);
  EXPECT_EQ(Choices().currentRow(), 0);
}

TEST_F(ChoiceList, ChordsWithoutAListOpenNone) {
  for (auto [key, mods] :
       {std::pair{Qt::Key_I, Qt::ControlModifier | Qt::AltModifier},
        {Qt::Key_N, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier},
        {Qt::Key_W, Qt::ControlModifier | Qt::AltModifier},
        {Qt::Key_K, Qt::AltModifier}}) {
    Chord(key, mods);
    EXPECT_TRUE(Choices().isHidden()) << key;
  }
}

TEST_F(ChoiceList, TheFindBoxesNeverOpenIt) {
  win->EditFindCommand();
  FindDialog& f = *win->FindForm();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.SetListChoice(f.replaceLanguageList, kListEnglish);  // the replace box takes keys from now on
  for (int i : {0, 1}) {
    platform::TypingBox& box = *f.Boxes()[i];
    f.FindBoxClicked(i);
    box.SetSelStart(box.Len());
    QTest::keyClick(&box, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Choices().isHidden()) << i;
    QTest::keyClick(&box, Qt::Key_1, Qt::AltModifier);  // their own commands work
    GlyphString text = box.TextCodes();
    ASSERT_FALSE(text.empty()) << i;
    EXPECT_EQ(text.back(), 145) << i;
  }
}

}  // namespace
}  // namespace app::test
