/*
 * Checks two conversions. The first is RouteKey, which turns a Qt key event (key, modifiers and
 * text) into an engine keystroke (keyCode, shiftState, keyAscii) plus an editing action for the
 * box. The second is the Windows-1252 mapping between 8-bit glyph codes and characters. The first
 * test is table-driven: each Row holds one input event and its expected results, and a loop feeds
 * every row to RouteKey. The second test spot-checks the mapping's edges, then round-trips every
 * code.
 */
#include "platform/box/key_route.h"

#include <gtest/gtest.h>

#include "platform/text_format.h"

namespace platform {
namespace {

using engine::BoxKind;
using engine::kAlt;
using engine::kCtrl;
using engine::kShift;
// Short aliases keep each table row on one line; they combine with | into Qt::KeyboardModifiers,
// as in A | S.
constexpr auto S = Qt::ShiftModifier, C = Qt::ControlModifier, A = Qt::AltModifier,
               K = Qt::KeypadModifier;
constexpr auto None = Qt::NoModifier;

// One case: the first three fields are RouteKey's input, the rest its expected output. A keyAscii
// of -1 marks a stroke that types no character, such as Alt+1 or Ctrl+Space.
struct Row {
  int key;
  Qt::KeyboardModifiers mods;
  QString text;
  int keyCode, shiftState, keyAscii;
  QtEdit edit;
  // Defaults to false, so only the rows that set it pass false as RouteKey's fourth argument,
  // which receives !english.
  bool english = false;  // the engine does not type on the box: input methods may
};

// Rows with the same key but different text or modifiers pin down which input decides the result.
// For example, Key_A with no modifiers gives keyAscii 'a' for text "a", 'A' for text "A", and 'a'
// for empty text.
TEST(RouteKey, Table) {
  const Row rows[] = {
      {Qt::Key_A, None, "a", 65, 0, 'a', QtEdit::None},
      {Qt::Key_A, S, "A", 65, kShift, 'A', QtEdit::None},
      {Qt::Key_A, None, "A", 65, 0, 'A', QtEdit::None},  // Caps Lock: the text decides
      {Qt::Key_A, None, "", 65, 0, 'a', QtEdit::None},   // no text: the US layout decides
      {Qt::Key_Exclam, S, "!", 49, kShift, '!', QtEdit::None},
      // A shifted digit is still the digit key, with Alt too.
      {Qt::Key_Exclam, A | S, "!", 49, kAlt | kShift, -1, QtEdit::None},
      {Qt::Key_1, A, "1", 49, kAlt, -1, QtEdit::None},
      {Qt::Key_E, A, "e", 69, kAlt, -1, QtEdit::None},
      {Qt::Key_Space, C, " ", 32, kCtrl, -1, QtEdit::None},
      {Qt::Key_Space, None, " ", 32, 0, 32, QtEdit::None},
      {Qt::Key_Period, None, ".", 0xBE, 0, '.', QtEdit::None},
      {Qt::Key_Period, K, ".", 110, 0, '.', QtEdit::None},
      {Qt::Key_Period, K | A, ".", 110, kAlt, -1, QtEdit::None},
      {Qt::Key_Comma, K, ",", 110, 0, ',', QtEdit::None},
      {Qt::Key_5, K, "5", 101, 0, '5', QtEdit::None},
      {Qt::Key_Return, None, "\r", 13, 0, 13, QtEdit::None},
      {Qt::Key_Return, S, "\r", 13, kShift, 13, QtEdit::None},
      {Qt::Key_Enter, K, "\r", 13, 0, 13, QtEdit::None},
      {Qt::Key_Tab, None, "\t", 9, 0, 9, QtEdit::None},
      {Qt::Key_Backtab, S, "", 9, kShift, 9, QtEdit::None},
      {Qt::Key_Escape, None, "\x1b", 27, 0, 27, QtEdit::None},
      {Qt::Key_Backspace, None, "\b", 8, 0, 8, QtEdit::None},
      {Qt::Key_Backspace, C, "\b", 8, kCtrl, -1, QtEdit::None},
      {Qt::Key_F2, S, "", 113, kShift, -1, QtEdit::None},
      {Qt::Key_Left, None, "", 37, 0, -1, QtEdit::Pass},
      {Qt::Key_Left, S | C, "", 37, kShift | kCtrl, -1, QtEdit::Pass},
      {Qt::Key_Left, A, "", 37, kAlt, -1, QtEdit::None},
      {Qt::Key_Home, K, "", 36, 0, -1, QtEdit::Pass},  // keypad with NumLock off
      {Qt::Key_Delete, None, "\x7f", 46, 0, -1, QtEdit::Pass},
      {Qt::Key_Delete, S, "", 46, kShift, -1, QtEdit::Cut},
      {Qt::Key_Delete, C, "", 46, kCtrl, -1, QtEdit::None},
      {Qt::Key_Insert, S, "", 45, kShift, -1, QtEdit::Paste},
      {Qt::Key_Insert, C, "", 45, kCtrl, -1, QtEdit::Copy},
      {Qt::Key_Insert, None, "", 45, 0, -1, QtEdit::None},
      // Qt's X11 bindings that destroy text are no editing keys here.
      {Qt::Key_K, C, "\x0b", 75, kCtrl, -1, QtEdit::None},
      {Qt::Key_D, C, "\x04", 68, kCtrl, -1, QtEdit::None},
      {Qt::Key_E, C, "\x05", 69, kCtrl, -1, QtEdit::None},
      {Qt::Key_Z, C, "\x1a", 90, kCtrl, -1, QtEdit::Undo},
      {Qt::Key_Z, C | S, "", 90, kCtrl | kShift, -1, QtEdit::Redo},
      {Qt::Key_Y, C, "", 89, kCtrl, -1, QtEdit::Redo},
      {Qt::Key_X, C, "", 88, kCtrl, -1, QtEdit::Cut},
      {Qt::Key_C, C, "", 67, kCtrl, -1, QtEdit::Copy},
      {Qt::Key_V, C, "", 86, kCtrl, -1, QtEdit::Paste},
      {Qt::Key_V, C | A, "", 86, kCtrl | kAlt, -1, QtEdit::None},
      {Qt::Key_A, C, "", 65, kCtrl, -1, QtEdit::SelectAll},
      // Characters: through Windows-1252; one with no byte there types nothing.
      {Qt::Key_unknown, None, QString(QChar(0x20AC)), 0, 0, 128, QtEdit::None},
      {Qt::Key_unknown, None, QString(QChar(0xE9)), 0, 0, 0xE9, QtEdit::None},
      {Qt::Key_unknown, None, QString(QChar(0x0995)), 0, 0, -1, QtEdit::None},
      // Dead keys come bare while the engine types: they are their characters.
      {Qt::Key_Dead_Grave, None, "", 0xC0, 0, '`', QtEdit::None},
      {Qt::Key_Dead_Circumflex, S, "", '6', kShift, '^', QtEdit::None},
      {Qt::Key_Dead_Circumflex, None, "", '6', 0, '^', QtEdit::None},
      {Qt::Key_Dead_Tilde, S, "", 0xC0, kShift, '~', QtEdit::None},
      {Qt::Key_Dead_Acute, None, "", 0xDE, 0, '\'', QtEdit::None},
      {Qt::Key_Dead_Acute, None, QString(QChar(0xB4)), 0xDE, 0, '\'', QtEdit::None},
      {Qt::Key_Dead_Diaeresis, S, "", 0xDE, kShift, '"', QtEdit::None},
      {Qt::Key_Dead_Grave, A, "", 0xC0, kAlt, -1, QtEdit::None},
      // In English mode they are left to the input method, as before.
      {Qt::Key_Dead_Grave, None, "", 0, 0, -1, QtEdit::None, true},
      {Qt::Key_Dead_Diaeresis, S, "", 0, kShift, -1, QtEdit::None, true},
  };
  // Each row is routed independently; no state carries over from one row to the next.
  for (const Row& r : rows) {
    KeyRoute got = RouteKey(r.key, r.mods, r.text, !r.english);
    // Names the row's key and modifier bits in hex, so a failing expectation below can be traced
    // back to its table entry.
    SCOPED_TRACE(testing::Message() << "key 0x" << std::hex << r.key << " mods 0x" << r.mods.toInt());
    EXPECT_EQ(got.stroke.keyCode, r.keyCode);
    EXPECT_EQ(got.stroke.shiftState, r.shiftState);
    EXPECT_EQ(got.stroke.keyAscii, r.keyAscii);
    // Compared last so that a wrong stroke and a wrong edit action are both reported for the same
    // row.
    EXPECT_EQ(got.edit, r.edit);
  }
}

// The mapping is checked from both sides. Codes in the 0x80–0x9F range map to their page
// characters, such as 145 to U+2018, while an unassigned code like 0x81 keeps its own value.
// Characters outside the page, whether inside or beyond the Basic Multilingual Plane, give -1.
TEST(ExternalChars, Windows1252AtTheEdges) {
  EXPECT_EQ(ExternalCharOf(145), U'\u2018');
  EXPECT_EQ(ExternalCharOf(128), U'\u20AC');
  EXPECT_EQ(ExternalCharOf(0x81), U'\u0081');  // unassigned in the page: kept
  EXPECT_EQ(ExternalCharOf(160), U'\u00A0');
  EXPECT_EQ(GlyphOfExternal(U'\u2019'), 146);
  EXPECT_EQ(GlyphOfExternal(U'\u0995'), -1);
  EXPECT_EQ(GlyphOfExternal(U'\U0001F600'), -1);
  // Mapping each of the 256 codes to a character and back must return the same code, which makes
  // the mapping one-to-one over 0..255. The trailing << g names the failing code.
  for (int g = 0; g < 256; ++g)
    EXPECT_EQ(GlyphOfExternal(ExternalCharOf(static_cast<engine::GlyphCode>(g))), g) << g;
}

}  // namespace
}  // namespace platform
