// Undo and redo in the typing box, with real key events and the engine.
#include <gtest/gtest.h>

#include <QTest>
#include <QTextDocument>

#include "box_keys_fixture.h"

namespace platform {
namespace {

using engine::GlyphString;
using testing_glyphs::G;

void CtrlZ(TypingBox* box) { QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier); }
void CtrlY(TypingBox* box) { QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier); }

// The eleven glyphs before `at`, nearest first, as the engine reads them.
GlyphString Before(const TypingBox& box, std::int32_t at) {
  GlyphString out(11);
  out.resize(box.ReadBefore(at, 11, out.data()));
  return out;
}

// What the box reads before the caret and before every other position is the
// document's text, whatever the last change was.
void ExpectReadsMatchText(const TypingBox& box, const std::string& when) {
  const GlyphString text = box.TextCodes();
  ASSERT_EQ(box.Len(), static_cast<std::int32_t>(text.size())) << when;
  auto slice = [&](std::int32_t at) {
    GlyphString s;
    for (std::int32_t i = at - 1; i >= 0 && s.size() < 11; --i) s.push_back(text[i]);
    return s;
  };
  ASSERT_EQ(Before(box, box.SelStart()), slice(box.SelStart())) << when << " at the caret";
  for (std::int32_t at = 0; at <= box.Len(); ++at)
    ASSERT_EQ(Before(box, at), slice(at)) << when << " at " << at;
}

struct KeyAcrossBreaks {
  const char* name;
  std::initializer_list<int> text;
  std::int32_t selStart, selLength;  // engine positions
  Qt::Key key;
};

// Edits that join, split or replace paragraphs, each undone, redone and undone
// again; then a key at wherever the caret is.
TEST_F(BoxKeys, ReadsFollowUndoAndRedoOfEditsAcrossParagraphs) {
  host.bangla = false;
  const KeyAcrossBreaks cases[] = {
      {"enter over a break and the glyph after it", {13, 10, 'b', 'c'}, 0, 3, Qt::Key_Return},
      {"a letter over a break and the glyph after it", {13, 10, 'b', 'c'}, 0, 3, Qt::Key_X},
      {"enter over a glyph and the break after it", {'a', 13, 10, 'b'}, 0, 3, Qt::Key_Return},
      {"enter over two breaks", {'a', 13, 10, 13, 10, 'b'}, 1, 4, Qt::Key_Return},
      {"backspace joining two lines", {'a', 13, 10, 'b', 13, 10, 'c'}, 3, 0, Qt::Key_Backspace},
      {"backspace after an empty line", {13, 10, 13, 10, 'b'}, 4, 0, Qt::Key_Backspace},
      {"delete at a line end", {'a', 13, 10, 13, 10, 'b'}, 1, 0, Qt::Key_Delete},
      {"enter at a line start", {'a', 13, 10, 'b', 'c'}, 3, 0, Qt::Key_Return},
      {"enter at the text's start", {13, 10, 'b'}, 0, 0, Qt::Key_Return},
  };
  for (const KeyAcrossBreaks& k : cases) {
    SCOPED_TRACE(k.name);
    box->clear();
    Type(G(k.text));
    box->document()->clearUndoRedoStacks();
    box->SetSelStart(k.selStart);
    box->SetSelLength(k.selLength);
    ExpectReadsMatchText(*box, "before");
    QTest::keyClick(box, k.key);
    ExpectReadsMatchText(*box, "after the key");
    CtrlZ(box);
    ExpectReadsMatchText(*box, "after undo");
    EXPECT_EQ(box->TextCodes(), G(k.text));
    CtrlY(box);
    ExpectReadsMatchText(*box, "after redo");
    CtrlZ(box);
    ExpectReadsMatchText(*box, "after the second undo");
    QTest::keyClick(box, Qt::Key_Q);
    ExpectReadsMatchText(*box, "after the next key");
  }
}

}  // namespace
}  // namespace platform
