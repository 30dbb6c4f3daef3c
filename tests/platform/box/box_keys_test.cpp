// The key path of the typing box, with real key events and the engine.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>

#include "box_keys_fixture.h"

namespace platform {
namespace {

using engine::GlyphCode;
using engine::GlyphString;
using testing_glyphs::G;

// The engine turns every key into glyph codes: '.' becomes 124 here, Shift+Return and keypad Enter
// each write a 13 10 pair, and Tab writes 9 instead of moving the focus.
TEST_F(BoxKeys, KeysTypeThroughTheEngine) {
  QTest::keyClicks(box, "k.");
  EXPECT_EQ(box->TextCodes(), G({'k', 124}));
  QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(box, Qt::Key_Tab);
  EXPECT_EQ(box->TextCodes(), G({'k', 124, 13, 10, 13, 10, 9}));
  EXPECT_TRUE(box->hasFocus());  // Tab typed, the focus stayed
  // Two Backspaces take out the 9 and then the whole 13 10 pair behind it, leaving four codes.
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->TextCodes(), G({'k', 124, 13, 10}));
}

TEST_F(BoxKeys, OneKeyIsOneUndoStepAndMovesTheWidgetsCaretOnce) {
  Type(G({32}));
  // Clearing the undo stacks after the seed means the three undos below end exactly at the seeded
  // 32.
  box->document()->clearUndoRedoStacks();
  int moves = 0;
  // Counts the widget's own caret signals; rewriting the text around the caret must not add extra
  // moves beyond one per key.
  QObject::connect(box, &QTextEdit::cursorPositionChanged, [&] { ++moves; });
  QTest::keyClicks(box, "ke");  // e writes its sign in front of the k
  EXPECT_EQ(box->TextCodes(), G({32, 159, 107}));
  EXPECT_EQ(box->textCursor().position(), 3);
  // The engine's caret position must agree with the widget's after its rewrite.
  EXPECT_EQ(eng.win.CaretPos, 3);
  EXPECT_LE(moves, 2);  // once per key
  QTest::keyClicks(box, "e");  // a second e: the sign goes, 73 behind the k
  EXPECT_EQ(box->TextCodes(), G({32, 107, 73}));
  // Each undo takes back one key: first the second e, then the first e, then the k.
  box->undo();
  EXPECT_EQ(box->TextCodes(), G({32, 159, 107}));
  box->undo();
  EXPECT_EQ(box->TextCodes(), G({32, 107}));
  box->undo();
  EXPECT_EQ(box->TextCodes(), G({32}));
}

TEST_F(BoxKeys, ChordsNeverTypeNorReachQtsDestructiveBindings) {
  Type(G({'a', 'b', 'c', 13, 10, 'd'}));
  // The caret sits after 'a', so any chord that deleted a word, a line or a character on either
  // side would change the text.
  box->SetSelStart(1);
  // Chords that no command of the box takes.
  for (auto [key, mods] : {std::pair<Qt::Key, Qt::KeyboardModifiers>{Qt::Key_K, Qt::ControlModifier},
                           {Qt::Key_H, Qt::ControlModifier},
                           {Qt::Key_Backspace, Qt::ControlModifier},
                           {Qt::Key_Delete, Qt::ControlModifier},
                           {Qt::Key_W, Qt::AltModifier},
                           {Qt::Key_W, Qt::ControlModifier},
                           {Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier},
                           {Qt::Key_Z, Qt::AltModifier | Qt::ShiftModifier},
                           {Qt::Key_3, Qt::AltModifier},
                           {Qt::Key_F3, Qt::NoModifier}})
    QTest::keyClick(box, key, mods);
  // No chord above may change the text, neither by typing nor through a binding Qt has by default.
  EXPECT_EQ(box->TextCodes(), G({'a', 'b', 'c', 13, 10, 'd'}));
}

TEST_F(BoxKeys, KeyDownChordsComeBeforeMenusAndShortcuts) {
  // The first menu added in SetUp is Edit, whose access key is Alt+E.
  QMenu* edit = window.menuBar()->actions().first()->menu();
  QTest::keyClick(box, Qt::Key_E, Qt::AltModifier);  // a chord of the key-down commands
  EXPECT_FALSE(edit->isVisible());
  EXPECT_EQ(box->TextCodes(), G({133}));  // what Alt+E enters, and nothing of the menu's
  EXPECT_TRUE(box->hasFocus());
  QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);  // no key-down command: the menu's
  EXPECT_EQ(shortcutRuns, 1);
}

TEST_F(BoxKeys, OnlyTheDocumentBoxOpensTheGlyphChoiceList) {
  // A second box attached as the find box, its selection changes going to TrackFindCaret rather
  // than SelChangeSync.
  TypingBox findBox;
  host.find = &findBox;
  findBox.AttachEngine(&eng, engine::BoxKind::Find);
  findBox.SetSelChangeHandler([this] { eng.TrackFindCaret(); });
  const auto ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
  QTest::keyClick(&findBox, Qt::Key_K, ctrlAlt);
  QTest::keyClick(&findBox, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(host.popups.empty());
  QTest::keyClick(box, Qt::Key_K, ctrlAlt);
  host.bangla = false;  // the key-down commands have no gate
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
  // Only the two chords pressed in the document box were reported, as the key codes 'K' and 'A',
  // even with bangla cleared; neither chord wrote any text in either box.
  EXPECT_EQ(host.popups, (std::vector<int>{'K', 'A'}));
  EXPECT_EQ(box->Len(), 0);
  EXPECT_EQ(findBox.Len(), 0);
}

TEST_F(BoxKeys, QtsOwnEditingKeys) {
  Type(G({'a', 'b', 13, 10, 'c'}));
  box->SetSelStart(2);
  QTest::keyClick(box, Qt::Key_Delete);  // at a line end: the whole 13 10
  EXPECT_EQ(box->TextCodes(), G({'a', 'b', 'c'}));
  // Qt's undo binding brings back the deleted pair in one step.
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box->TextCodes(), G({'a', 'b', 13, 10, 'c'}));
  // Position 5 is the end of the five codes, so the first Shift+Left selects 'c' and the second
  // also takes the 13 10 pair before it.
  box->SetSelStart(5);
  QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(box->SelLength(), 1);
  QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(box->SelLength(), 3);  // a line break is selected whole
  EXPECT_EQ(eng.win.CaretPos, box->SelStart());  // the user's move reached the engine
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(box->SelLength(), box->Len());
  // Ctrl+Insert copies the whole text, Right collapses the selection to its end, and Shift+Insert
  // pastes there, which doubles the text.
  QTest::keyClick(box, Qt::Key_Insert, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Right);
  QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(box->TextCodes(), G({'a', 'b', 13, 10, 'c', 'a', 'b', 13, 10, 'c'}));
}

TEST_F(BoxKeys, OutsideCharactersTypeAsTheirByte) {
  // Neither character is in Latin-1; only the first event gives a code, 128, and the second adds
  // nothing.
  QKeyEvent euro(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x20AC)));
  QKeyEvent bangla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x0995)));
  QCoreApplication::sendEvent(box, &euro);
  QCoreApplication::sendEvent(box, &bangla);
  EXPECT_EQ(box->TextCodes(), G({128}));
}

// A layout with dead keys sends them bare while no input method composes.
TEST_F(BoxKeys, DeadKeysTypeTheirCharactersWhileTheEngineRuns) {
  // Each event has empty text, the way a layout sends a dead key when no input method composes it.
  auto send = [&](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods, QString());
    QCoreApplication::sendEvent(box, &press);
  };
  send(Qt::Key_Dead_Diaeresis, Qt::ShiftModifier);
  send(Qt::Key_Dead_Acute);
  send(Qt::Key_Dead_Grave);       // the Zemvik key: nothing before it to change
  send(Qt::Key_Dead_Circumflex);  // the conjunct toggle: nothing to join
  // Only the Shift+diaeresis and acute presses write characters; the grave and circumflex presses
  // find nothing to act on.
  EXPECT_EQ(box->TextCodes(), G({'"', '\''}));
  host.bangla = false;
  // With bangla off, the engine no longer handles the dead key, and nothing is typed.
  send(Qt::Key_Dead_Acute);
  EXPECT_EQ(box->TextCodes(), G({'"', '\''}));
}

TEST_F(BoxKeys, InputMethodsAreOffWhileTheEngineRuns) {
  // Input methods stay disabled while bangla is on; a key event after it is cleared, here Right,
  // makes the box turn them back on.
  EXPECT_FALSE(box->inputMethodQuery(Qt::ImEnabled).toBool());
  host.bangla = false;  // English, or an outside keyboard program's mode
  QTest::keyClick(box, Qt::Key_Right);
  EXPECT_TRUE(box->inputMethodQuery(Qt::ImEnabled).toBool());
  EXPECT_TRUE(box->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(BoxKeys, AClickMovesTheCaretOnceAndIsReported) {
  Type(G({'a', 'b', 'c'}));
  int clicks = 0, moves = 0;
  QObject::connect(box, &TypingBox::Clicked, [&] { ++clicks; });
  // Replaces the fixture's handler so that selection changes are counted while the engine is still
  // synced.
  box->SetSelChangeHandler([&] {
    ++moves;
    eng.SelChangeSync();
  });
  // Point (1, 1) lies before the first character, so the caret lands at 0.
  QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(box->SelStart(), 0);
  EXPECT_EQ(eng.win.CaretPos, 0);
}

TEST_F(BoxKeys, ADropIsPlainEightBitText) {
  Type(G({'a', 13, 10, 'b'}));
  QMimeData data;
  // The drop carries both bold HTML and plain text; the check that the dropped 'x' is not bold
  // shows only the plain text is used.
  data.setHtml("<b>x</b>");
  data.setText(QString::fromUtf8("x\u2018\u0995"));
  QPoint at(1, 1);  // before the first character
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box->viewport(), &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box->viewport(), &move);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box->viewport(), &drop);
  // The 'x' stays as it is, the other two characters become 145 and 63, and the caret ends up
  // after the three dropped codes.
  EXPECT_EQ(box->TextCodes(), G({'x', 145, 63, 'a', 13, 10, 'b'}));
  EXPECT_EQ(eng.win.CaretPos, 3);
  box->SetSelStart(0);
  box->SetSelLength(1);
  EXPECT_EQ(box->SelBold(), false);
}

// This test runs without the fixture: a box with a dialog as its parent and no engine attached,
// where Escape must not reject the dialog.
TEST(BoxInDialog, EscDoesNotCloseTheDialog) {
  QDialog dialog;
  auto* box = new TypingBox(&dialog);
  (new QVBoxLayout(&dialog))->addWidget(box);
  dialog.show();
  box->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
}  // namespace platform
