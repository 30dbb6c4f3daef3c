// Editing in the typing box with real key events and the engine: undo and
// redo, and the format of text typed after Enter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <QTextDocument>

#include "box_keys_fixture.h"

namespace platform {
namespace {

using engine::GlyphString;
using testing_glyphs::G;

void CtrlZ(TypingBox* box) { QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier); }
void CtrlY(TypingBox* box) { QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier); }
void Key(TypingBox* box, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::keyClick(box, key, mods);
}
void Select(TypingBox* box, int anchor, int position) {
  QTextCursor c = box->textCursor();
  c.setPosition(anchor);
  c.setPosition(position, QTextCursor::KeepAnchor);
  box->setTextCursor(c);
}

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

struct EditStep {
  int anchor, position;  // the selection before the key, document positions
  Qt::Key key;
};

struct EditsNearBullets {
  const char* name;
  std::initializer_list<int> text;
  std::initializer_list<int> bulleted;  // paragraph numbers
  std::initializer_list<EditStep> steps;
};

// What the box reports of the caret right after an undo or a redo, before any
// other call on it, is where the caret is.
void ExpectCaretReportTrue(TypingBox& box, const engine::Engine& eng, const std::string& when) {
  const QTextCursor c = box.textCursor();
  const int start = c.selectionStart();
  const std::int32_t engineStart = start + box.document()->findBlock(start).blockNumber();
  EXPECT_EQ(eng.win.CaretPos, engineStart) << when;
  EXPECT_EQ(box.SelStart(), engineStart) << when;
  ExpectReadsMatchText(box, when);
}

// Qt reports an undo that joins and splits paragraphs as one merged change,
// which may end anywhere near the paragraph the box keeps for its reads: the
// box reports the caret and reads the text right after every undo and redo.
TEST_F(BoxKeys, UndoAndRedoKeepTheCaretReportTrue) {
  host.bangla = false;
  const EditsNearBullets cases[] = {
      {"enter, then enter over the end of a bulleted line and the start of the next",
       {'a', 'b', 'c', 'd', 'x', 'y', 13, 10, 'r', 's', 't', 'u'},
       {0},
       {{4, 4, Qt::Key_Return}, {5, 10, Qt::Key_Return}}},
      {"the same in plain paragraphs",
       {'a', 'b', 'c', 'd', 'x', 'y', 13, 10, 'r', 's', 't', 'u'},
       {},
       {{4, 4, Qt::Key_Return}, {5, 10, Qt::Key_Return}}},
      {"enter over a selection that ends where a bulleted paragraph starts",
       {'a', 'b', 13, 10, 'c', 'd', 13, 10, 'e', 'f'},
       {0, 1, 2},
       {{1, 6, Qt::Key_Return}}},
      {"backspace joining a bulleted paragraph to the one before",
       {'a', 'b', 13, 10, 'c', 'd', 13, 10, 'e', 'f'},
       {1, 2},
       {{3, 3, Qt::Key_Backspace}, {1, 1, Qt::Key_Return}}},
      {"a key over lines from a plain into a bulleted paragraph",
       {'a', 'b', 'c', 13, 10, 'd', 'e', 'f', 13, 10, 'g', 'h', 'i'},
       {1},
       {{9, 2, Qt::Key_X}, {2, 2, Qt::Key_Return}}},
      {"delete at the end of a bulleted line, then enter after the join",
       {'a', 'b', 13, 10, 'c', 'd', 13, 10, 'e', 'f'},
       {0, 1},
       {{2, 2, Qt::Key_Delete}, {4, 4, Qt::Key_Return}, {3, 6, Qt::Key_Return}}},
  };
  for (const EditsNearBullets& e : cases) {
    SCOPED_TRACE(e.name);
    box->clear();
    Type(G(e.text));
    for (int n : e.bulleted) {
      QTextCursor c(box->document()->findBlockByNumber(n));
      box->setTextCursor(c);
      box->SetSelBullet(true);
    }
    box->document()->clearUndoRedoStacks();
    for (const EditStep& s : e.steps) {
      QTextCursor c = box->textCursor();
      c.setPosition(s.anchor);
      c.setPosition(s.position, QTextCursor::KeepAnchor);
      box->setTextCursor(c);
      Key(box, s.key);
    }
    for (std::size_t i = 0; i < e.steps.size(); ++i) {
      CtrlZ(box);
      ExpectCaretReportTrue(*box, eng, "undo " + std::to_string(i + 1));
    }
    for (std::size_t i = 0; i < e.steps.size(); ++i) {
      Key(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
      ExpectCaretReportTrue(*box, eng, "redo " + std::to_string(i + 1));
    }
  }
}

struct ActionToUndo {
  const char* name;
  bool bangla;
  std::initializer_list<int> text;
  int anchor, position;  // the selection before the action, document positions
  std::function<void(TypingBox*)> act;
  std::function<void(TypingBox*)> prepare = {};  // formats the text has before
};

// Chooses the entry of the box's context menu that Qt names so. The box finds
// its entries by these names: a Qt that renamed one would leave it Qt's own.
void MenuEntry(TypingBox* box, const char* name) {
  const std::unique_ptr<QMenu> menu(box->ContextMenu({}));
  for (const char* routed : {"edit-cut", "edit-delete", "edit-undo", "edit-redo"})
    EXPECT_TRUE(menu->findChild<QAction*>(QLatin1String(routed))) << routed;
  QAction* entry = menu->findChild<QAction*>(QLatin1String(name));
  ASSERT_TRUE(entry);
  entry->trigger();
}

// Undo gives back the caret and the selection from before the action; redo,
// by either of its keys, the caret where the action left it, with nothing
// selected, or for a format the selection it formatted; and the next key
// types there.
TEST_F(BoxKeys, UndoAndRedoPutTheCaretWhereTheActionWas) {
  const auto keys = [](std::initializer_list<Qt::Key> list) {
    return [ks = std::vector<Qt::Key>(list)](TypingBox* b) {
      for (Qt::Key k : ks) Key(b, k);
    };
  };
  const ActionToUndo cases[] = {
      {"a Bangla key", true, {'a', 'b', 32}, 3, 3, keys({Qt::Key_K})},
      {"a vowel sign written in front", true, {'a', 'b', 32, 'k'}, 4, 4, keys({Qt::Key_E})},
      {"a key in the middle", false, {'a', 'b', 'c', 'd'}, 2, 2, keys({Qt::Key_X})},
      {"a key over a selection", false, {'a', 'b', 'c', 'd'}, 3, 1, keys({Qt::Key_X})},
      {"enter over a selection", false, {'a', 13, 10, 'b', 'c'}, 1, 3, keys({Qt::Key_Return})},
      {"backspace", false, {'a', 'b', 'c'}, 2, 2, keys({Qt::Key_Backspace})},
      {"delete over a selection", false, {'a', 'b', 'c', 'd'}, 1, 3, keys({Qt::Key_Delete})},
      {"paste over a selection", false, {'a', 'b', 'c', 'd'}, 3, 1,
       [](TypingBox* b) {
         QApplication::clipboard()->setText("pq\nr");
         Key(b, Qt::Key_V, Qt::ControlModifier);
       }},
      {"shift+delete over a selection", false, {'a', 'b', 13, 10, 'c', 'd'}, 1, 4,
       [](TypingBox* b) { Key(b, Qt::Key_Delete, Qt::ShiftModifier); }},
      {"ctrl+x over a selection", false, {'a', 'b', 'c', 'd'}, 3, 1,
       [](TypingBox* b) { Key(b, Qt::Key_X, Qt::ControlModifier); }},
      {"the menu's cut over a selection", false, {'a', 'b', 13, 10, 'c', 'd'}, 4, 1,
       [](TypingBox* b) { MenuEntry(b, "edit-cut"); }},
      {"the menu's delete over a selection", false, {'a', 'b', 'c', 'd'}, 3, 1,
       [](TypingBox* b) { MenuEntry(b, "edit-delete"); }},
      {"bold over a selection", false, {'a', 'b', 'c', 'd'}, 3, 1,
       [](TypingBox* b) { b->SetSelBold(true); }},
      {"centred paragraphs", false, {'a', 13, 10, 'b', 'c'}, 3, 1,
       [](TypingBox* b) { b->SetSelAlignment(Qt::AlignHCenter); }},
      // The same text written over itself, where it changes formats.
      {"enter over the break before a centred paragraph", false, {'a', 13, 10, 'b'}, 1, 2,
       keys({Qt::Key_Return}),
       [](TypingBox* b) {
         Select(b, 2, 3);
         b->SetSelAlignment(Qt::AlignHCenter);
       }},
      {"lines pasted over the same lines partly bold", false, {'b', 13, 10, 'c'}, 0, 3,
       [](TypingBox* b) {
         QApplication::clipboard()->setText("b\nc");
         Key(b, Qt::Key_V, Qt::ControlModifier);
       },
       [](TypingBox* b) {
         Select(b, 2, 3);
         b->SetSelBold(true);
       }},
  };
  int round = 0;
  for (const ActionToUndo& a : cases) {
    SCOPED_TRACE(a.name);
    host.bangla = a.bangla;
    box->clear();
    box->setCurrentCharFormat(QTextCharFormat());
    Type(G(a.text));
    if (a.prepare) a.prepare(box);
    box->document()->clearUndoRedoStacks();
    QTextCursor c = box->textCursor();
    c.setPosition(a.anchor);
    c.setPosition(a.position, QTextCursor::KeepAnchor);
    box->setTextCursor(c);
    const QString before = box->document()->toHtml();  // the text and its formats
    a.act(box);
    const QString after = box->document()->toHtml();
    const int left = box->textCursor().position(), leftAnchor = box->textCursor().anchor();
    ASSERT_NE(before, after);

    CtrlZ(box);
    EXPECT_EQ(box->document()->toHtml(), before);
    EXPECT_EQ(box->textCursor().anchor(), a.anchor) << "undo";
    EXPECT_EQ(box->textCursor().position(), a.position) << "undo";
    EXPECT_EQ(eng.win.CaretPos, box->SelStart());  // the engine saw the move

    // Either key redoes, and keeps redoing.
    if (round++ % 2)
      CtrlY(box);
    else
      Key(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box->document()->toHtml(), after);
    EXPECT_EQ(box->textCursor().position(), left) << "redo";
    EXPECT_EQ(box->textCursor().anchor(), leftAnchor) << "redo";

    CtrlZ(box);
    host.bangla = false;
    Key(box, Qt::Key_Q);  // typed over what the undone action had selected
    EXPECT_EQ(box->textCursor().position(), std::min(a.anchor, a.position) + 1) << "the next key";
  }
}

struct NothingToChange {
  const char* name;
  bool bangla;
  std::initializer_list<int> text;
  int anchor, position;  // the selection, document positions
  std::function<void(TypingBox*)> prepare;  // formats the text already has
  std::function<void(TypingBox*)> act;
};

// An action that changes nothing adds no undo step: the next Ctrl+Z undoes
// what came before it.
TEST_F(BoxKeys, AnActionThatChangesNothingIsNoUndoStep) {
  const auto key = [](Qt::Key k) { return [k](TypingBox* b) { Key(b, k); }; };
  const auto none = [](TypingBox*) {};
  const NothingToChange cases[] = {
      {"a key over the glyph it types", false, {'a', 'b', 'c'}, 1, 2, none, key(Qt::Key_B)},
      {"a Bangla row that writes the glyphs before back", true, {199, 249}, 2, 2, none,
       key(Qt::Key_H)},
      {"bold over bold text", false, {'a', 'b', 'c'}, 0, 3,
       [](TypingBox* b) { b->SetSelBold(true); }, [](TypingBox* b) { b->SetSelBold(true); }},
      {"not bold over plain text", false, {'a', 'b', 'c'}, 3, 1, none,
       [](TypingBox* b) { b->SetSelBold(false); }},
      {"the size the text has", false, {'a', 'b', 'c'}, 0, 2,
       [](TypingBox* b) { b->SetSelFontSize(20); }, [](TypingBox* b) { b->SetSelFontSize(20); }},
      {"left alignment of plain paragraphs", false, {'a', 13, 10, 'b'}, 0, 3, none,
       [](TypingBox* b) { b->SetSelAlignment(Qt::AlignLeft); }},
      {"centring centred paragraphs", false, {'a', 13, 10, 'b'}, 0, 3,
       [](TypingBox* b) { b->SetSelAlignment(Qt::AlignHCenter); },
       [](TypingBox* b) { b->SetSelAlignment(Qt::AlignHCenter); }},
      {"a bullet where there is one", false, {'a', 13, 10, 'b'}, 0, 3,
       [](TypingBox* b) { b->SetSelBullet(true); }, [](TypingBox* b) { b->SetSelBullet(true); }},
      {"the indent there is", false, {'a', 13, 10, 'b'}, 0, 3,
       [](TypingBox* b) { b->SetSelIndent(720); }, [](TypingBox* b) { b->SetSelIndent(720); }},
      {"no right indent", false, {'a'}, 0, 1, none, [](TypingBox* b) { b->SetSelRightIndent(0); }},
      {"enter over the line break between two alike paragraphs", false, {'a', 13, 10, 'b'}, 1, 2,
       none, key(Qt::Key_Return)},
      {"the same with Bangla typing on", true, {'a', 13, 10, 'b'}, 1, 2, none,
       key(Qt::Key_Return)},
      {"enter over the line break between two paragraphs of one bulleted list", false,
       {'a', 13, 10, 'b'}, 1, 2, [](TypingBox* b) { b->SetSelBullet(true); },
       key(Qt::Key_Return)},
      {"lines pasted over the same lines", false, {'b', 13, 10, 'c'}, 0, 3, none,
       [](TypingBox* b) {
         QApplication::clipboard()->setText("b\nc");
         Key(b, Qt::Key_V, Qt::ControlModifier);
       }},
      {"not bold on a plain line break selected backwards after bold text", false,
       {'a', 'b', 13, 10, 'c'}, 3, 2,
       [](TypingBox* b) {
         QTextCursor c = b->textCursor();
         Select(b, 0, 2);
         b->SetSelBold(true);
         b->setTextCursor(c);
       },
       [](TypingBox* b) { b->SetSelBold(false); }},
  };
  for (const NothingToChange& a : cases) {
    SCOPED_TRACE(a.name);
    host.bangla = a.bangla;
    box->clear();
    box->setCurrentCharFormat(QTextCharFormat());
    Type(G(a.text));
    QTextCursor c = box->textCursor();
    c.setPosition(a.anchor);
    c.setPosition(a.position, QTextCursor::KeepAnchor);
    box->setTextCursor(c);
    a.prepare(box);
    box->document()->clearUndoRedoStacks();
    const std::string before = box->document()->toHtml().toStdString();
    QSignalSpy steps(box->document(), &QTextDocument::undoCommandAdded);
    a.act(box);
    EXPECT_EQ(box->document()->toHtml().toStdString(), before);
    EXPECT_EQ(steps.count(), 0);
    EXPECT_FALSE(box->document()->isUndoAvailable());
  }
}

// A run's font, size and weight, as the frame shows them.
struct RunFormat {
  std::optional<QString> font;
  std::optional<double> size;
  std::optional<bool> bold;
  bool operator==(const RunFormat&) const = default;
};

RunFormat FormatOf(TypingBox* box, std::int32_t from, std::int32_t length) {
  box->SetSelStart(from);
  box->SetSelLength(length);
  return {box->SelFontName(), box->SelFontSize(), box->SelBold()};
}

void FormatRange(TypingBox* box, std::int32_t from, std::int32_t length, const QString& font,
                 double size, bool bold) {
  box->SetSelStart(from);
  box->SetSelLength(length);
  box->SetSelFontName(font);
  box->SetSelFontSize(size);
  box->SetSelBold(bold);
}

struct EnterInARun {
  const char* name;
  std::int32_t caret;  // in "pq" 13 10 "abcd" "ef" 13 10 "rs", engine positions
  bool backspace;      // first deletes the glyph before the caret
  bool paste;          // pastes instead of typing
  bool pasteBreak = false;  // pastes "xy" and the line break, then types
};

// Text typed at the start of the paragraph that Enter made takes the format of
// the text the caret was in, as the same text pasted does, even where another
// run follows; the kept format of a deleted glyph still wins.
TEST_F(BoxKeys, TextTypedAfterEnterKeepsTheRunsFormat) {
  host.bangla = false;
  const EnterInARun cases[] = {
      {"typed at the end of a run with another after it", 8, false, false},
      {"pasted there", 8, false, true},
      {"typed after a line break pasted there", 8, false, false, true},
      {"typed in the middle of a run", 6, false, false},
      {"typed at a paragraph's end", 10, false, false},
      {"typed after a glyph of the next run was deleted", 9, true, false},
  };
  for (const EnterInARun& e : cases) {
    SCOPED_TRACE(e.name);
    box->clear();
    box->setCurrentCharFormat(QTextCharFormat());
    Type(G({'p', 'q', 13, 10, 'a', 'b', 'c', 'd', 'e', 'f', 13, 10, 'r', 's'}));
    FormatRange(box, 0, 2, "Orlim", 12, true);
    FormatRange(box, 4, 4, "DejaVu Sans", 20, false);
    FormatRange(box, 8, 2, "DejaVu Sans Mono", 15, true);
    FormatRange(box, 12, 2, "DejaVu Serif", 9, true);
    const RunFormat run = FormatOf(box, e.caret - 1, 1);  // of the glyph before the caret
    box->SetSelStart(e.caret);
    if (e.backspace) Key(box, Qt::Key_Backspace);
    const std::int32_t at = box->SelStart();
    if (e.paste) {
      QApplication::clipboard()->setText("xy\nzw");
      Key(box, Qt::Key_V, Qt::ControlModifier);
    } else if (e.pasteBreak) {
      QApplication::clipboard()->setText("xy\n");
      Key(box, Qt::Key_V, Qt::ControlModifier);
      for (Qt::Key k : {Qt::Key_Z, Qt::Key_W}) Key(box, k);
    } else {
      for (Qt::Key k : {Qt::Key_X, Qt::Key_Y, Qt::Key_Return, Qt::Key_Z, Qt::Key_W}) Key(box, k);
    }
    EXPECT_EQ(FormatOf(box, at, 2), run) << "xy";
    EXPECT_EQ(FormatOf(box, at + 4, 2), run) << "zw";
  }
}

}  // namespace
}  // namespace platform
