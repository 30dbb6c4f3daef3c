#include "platform/box/typing_box.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <memory>
#include <utility>

#include "engine/commands/key_down_queries.h"
#include "platform/box/box_layout.h"
#include "platform/box/key_route.h"
#include "platform/box/selection_format.h"
#include "platform/box/steady_scroll_bar.h"
#include "platform/text_format.h"

namespace platform {

namespace {

constexpr QChar kBreak = QChar::ParagraphSeparator;

// The engine position where a block starts: every earlier block adds its
// paragraph boundary, which the engine counts twice (13 10).
int EngineStart(const QTextBlock& b) { return b.position() + b.blockNumber(); }

// Stored characters of codes the engine writes. The engine only writes a line
// break as 13 10; a lone 13 or 10 has no stored form and becomes a break too.
QString StoredText(std::span<const engine::GlyphCode> codes) {
  QString s;
  s.reserve(static_cast<int>(codes.size()));
  for (size_t i = 0; i < codes.size(); ++i) {
    engine::GlyphCode c = codes[i];
    if (c == 13 || c == 10) {
      if (c == 13 && i + 1 < codes.size() && codes[i + 1] == 10) ++i;
      s += kBreak;
    } else {
      s += StoredChar(c);
    }
  }
  return s;
}

void AppendCodes(const QString& stored, engine::GlyphString& out) {
  for (QChar ch : stored) {
    if (ch == kBreak) {
      out.push_back(13);
      out.push_back(10);
    } else {
      int g = GlyphOf(ch);
      out.push_back(static_cast<engine::GlyphCode>(g < 0 ? 63 : g));
    }
  }
}

class WriteGuard {
 public:
  explicit WriteGuard(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~WriteGuard() { flag_ = old_; }

 private:
  bool& flag_;
  bool old_;
};

}  // namespace

TypingBox::TypingBox(QWidget* parent) : QTextEdit(parent) {
  setVerticalScrollBar(new SteadyScrollBar(Qt::Vertical, this));
  setHorizontalScrollBar(new SteadyScrollBar(Qt::Horizontal, this));
  UseBoxLayout(document());
  setAcceptRichText(false);
  setTabChangesFocus(false);
  connect(this, &QTextEdit::cursorPositionChanged, this, &TypingBox::OnQtSelectionMoved);
  connect(this, &QTextEdit::selectionChanged, this, &TypingBox::OnQtSelectionMoved);
  connect(document(), &QTextDocument::contentsChange, this, [this](int pos, int removed, int added) {
    ++changes_;
    // Undo, Qt's own editing keys, an input method: a change the kept
    // format does not follow. A format change leaves the text in place.
    if (!writing_ && !reportPending_ && !formatting_ && (removed || added)) kept_.at = -1;
    if (reportPending_) {
      // The report of edits made inside someone's edit block: the kept block
      // may already show them.
      reportPending_ = false;
      near_.start = -1;
    } else if (!writing_) {
      // Undo, redo, a change from outside: Qt may report one change for a
      // paragraph boundary removed and another made, and reuse the handle of
      // the kept block for a paragraph that now starts elsewhere, so no test
      // of the reported range can tell that the kept block stayed.
      near_.start = -1;
    } else {
      FollowChange(pos, removed, added);
    }
    if (!formatting_ && (removed || added)) emit Changed();
  });
}

void TypingBox::AttachEngine(engine::Engine* engine, engine::BoxKind kind) {
  engine_ = engine;
  kind_ = kind;
  UpdateInputMethod();
}

// --- positions ---

std::int32_t TypingBox::Len() const {
  const QTextDocument* d = document();
  return d->characterCount() - 1 + d->blockCount() - 1;
}

const TypingBox::Near& TypingBox::NearBlock(const QTextBlock& block) const {
  if (near_.start < 0 || near_.block != block) {
    near_.block = block;
    near_.start = block.position();
    near_.number = block.blockNumber();
    near_.length = block.length();
    near_.blocks = document()->blockCount();
    near_.hasText = false;
  }
  return near_;
}

// A change that keeps the number of blocks and stays inside the kept block,
// or lies wholly before or after it, leaves the block in place: only its
// length or its start moves. Anything else drops it. A change that removed
// the boundary just before the block is not wholly before it, even when it
// ends there: the block took in the text before that boundary, and Qt may
// keep its handle for the joined block (one edit block reports a removed and a
// re-inserted boundary as one change, so the number of blocks stays).
void TypingBox::FollowChange(int pos, int removed, int added) {
  if (near_.start < 0) return;
  int end = near_.start + near_.length;
  if (document()->blockCount() != near_.blocks) {
    near_.start = -1;
  } else if (pos >= near_.start && pos + removed < end) {
    near_.length += added - removed;
    near_.hasText = false;
  } else if (pos + removed < near_.start) {
    near_.start += added - removed;
  } else if (pos < end) {
    near_.start = -1;
  }
}

std::int32_t TypingBox::ToEngine(int qtPos) const {
  if (near_.start < 0 || qtPos < near_.start || qtPos >= near_.start + near_.length)
    NearBlock(document()->findBlock(qtPos));
  return qtPos + near_.number;
}

TypingBox::QtPos TypingBox::ToQt(std::int32_t enginePos) const {
  std::int32_t e = std::clamp<std::int32_t>(enginePos, 0, Len());
  auto inNear = [&] {
    int start = near_.start + near_.number;
    return near_.start >= 0 && e >= start && e <= start + near_.length;
  };
  if (!inNear()) {
    // The engine works next to the caret: look at the caret's block and its
    // neighbours before searching the whole document.
    QTextBlock b = Cur().block();
    for (int step = 0; step < 4 && b.isValid(); ++step) {
      NearBlock(b);
      if (inNear()) break;
      b = e < near_.start + near_.number ? b.previous() : b.next();
    }
  }
  if (!inNear()) {
    const QTextDocument* d = document();
    int lo = 0, hi = d->blockCount() - 1;
    while (lo < hi) {
      int mid = (lo + hi + 1) / 2;
      if (EngineStart(d->findBlockByNumber(mid)) <= e)
        lo = mid;
      else
        hi = mid - 1;
    }
    NearBlock(d->findBlockByNumber(lo));
  }
  int offset = e - (near_.start + near_.number);
  if (offset == near_.length) return {near_.start + offset - 1, true};
  return {near_.start + offset, false};
}

// --- the engine's side ---

int TypingBox::ReadBefore(std::int32_t pos, int n, engine::GlyphCode* out) const {
  QtPos at = ToQt(pos);
  int got = 0;
  auto put = [&](QChar ch) {
    if (ch == kBreak) {
      out[got++] = 10;
      if (got < n) out[got++] = 13;
    } else {
      int g = GlyphOf(ch);
      out[got++] = static_cast<engine::GlyphCode>(g < 0 ? 63 : g);
    }
  };
  if (at.between && got < n) out[got++] = 13;
  int q = at.pos;
  // Within a paragraph of ordinary length, read its text once per change.
  constexpr int kShortBlock = 4096;
  if (near_.length <= kShortBlock && q > near_.start) {
    if (!near_.hasText) {
      near_.text = near_.block.text();
      near_.hasText = true;
    }
    for (; got < n && q > near_.start; --q) put(near_.text.at(q - 1 - near_.start));
  }
  // Reads that run on into the paragraphs before go from block to block: a
  // search of the document for every character costs more the larger it is.
  const QTextDocument* d = document();
  QTextBlock b = near_.block;
  int start = near_.start;
  while (got < n && q > 0) {
    if (q > start) {
      put(d->characterAt(--q));  // a long paragraph: only what is asked
      continue;
    }
    put(kBreak);  // the boundary that ends the paragraph before
    --q;
    b = b.previous();
    start = b.position();
    if (b.length() <= kShortBlock && q > start) {
      QString text = b.text();
      for (; got < n && q > start; --q) put(text.at(q - 1 - start));
    }
  }
  return got;
}

std::int32_t TypingBox::SelStart() const { return ToEngine(Cur().selectionStart()); }

std::int32_t TypingBox::SelLength() const {
  QTextCursor c = Cur();
  return ToEngine(c.selectionEnd()) - ToEngine(c.selectionStart());
}

void TypingBox::Commit(const QTextCursor& cursor) {
  if (stepCursor_) {
    // An edit of the frame's is done at once; a key's edits may move the
    // caret away and back.
    if (!keyHoldsStepCursor_) DropKeptUnlessAt(cursor);
    *stepCursor_ = cursor;  // shown once, when the step ends
  } else {
    // A key's edits may move the caret away and back; an edit of the
    // frame's is done at once.
    DropKeptUnlessAt(cursor);
    WriteGuard guard(writing_);
    longCaret_.PlaceWidgetCursor(cursor);
  }
  shownStart_ = SelStart();
  shownLength_ = SelLength();
  RaiseSelChange();
}

// A position between the 13 and the 10 of a line break does not exist in the
// document; an edit asked to start or end there uses the line start after it.
void TypingBox::SetSelStart(std::int32_t pos) {
  QtPos at = ToQt(pos);
  QTextCursor c = Cur();
  c.setPosition(at.pos + (at.between ? 1 : 0));
  Commit(c);
}

void TypingBox::SetSelLength(std::int32_t n) {
  std::int32_t start = SelStart();
  std::int32_t end = start + std::clamp<std::int32_t>(n, 0, Len() - start);
  QtPos from = ToQt(start), to = ToQt(end);
  QTextCursor c = Cur();
  c.setPosition(from.pos + (from.between ? 1 : 0));
  c.setPosition(to.pos + (to.between ? 1 : 0), QTextCursor::KeepAnchor);
  Commit(c);
}

std::optional<QTextCharFormat> TypingBox::WrittenOverItself(const QTextCursor& c,
                                                             const QString& stored) const {
  const int start = c.selectionStart(), end = c.selectionEnd();
  // Where a deleted glyph's format is kept, the text would be written in it.
  if (KeptAt(c)) return std::nullopt;
  if (start == end || end - start != stored.size()) return std::nullopt;
  if (c.selectedText() != stored) return std::nullopt;
  // Written over, the text and its line breaks take the format the deletion
  // keeps.
  const QTextCharFormat written = DeletedFormat(start);
  for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end;
       b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.position() + f.length() <= start) continue;
      if (f.position() >= end) break;
      if (f.charFormat() != written) return std::nullopt;
    }
    // The break that ends the block: its format is the next block's own.
    const int breakAt = b.position() + b.length() - 1;
    if (breakAt >= start && breakAt < end && b.next().charFormat() != written)
      return std::nullopt;
  }
  if (stored.contains(kBreak) && !InsertKeepsParagraphs(c)) return std::nullopt;
  return written;
}

void TypingBox::InsertStored(const QString& stored) {
  QTextCursor c = Cur();
  if (const auto written = WrittenOverItself(c, stored)) {
    // Nothing to change, and no undo step for it: only the caret goes behind,
    // and what is typed after a written line break goes on in its format.
    c.setPosition(c.selectionEnd());
    kept_.at = -1;
    if (stored.endsWith(kBreak)) kept_ = {c.position(), *written};
    Commit(c);
    return;
  }
  int reports = changes_;
  {
    WriteGuard guard(writing_);
    c.beginEditBlock();
    // Text written over a selection takes the format of its first character
    // (Qt would take that of the last one): the deletion keeps it.
    if (c.hasSelection()) DeleteText(c, Deleting::Selection);
    if (!stored.isEmpty()) WriteText(c, stored);
    c.endEditBlock();
  }
  AfterOwnEdit(reports);
  Commit(c);
}

QTextCharFormat TypingBox::DeletedFormat(int pos) const {
  QTextCursor after(document());
  after.setPosition(pos + 1);
  return after.charFormat();
}

bool TypingBox::DeleteText(QTextCursor& c, Deleting what) {
  int from = c.selectionStart();
  int removed = c.selectionEnd() - from;
  if (!c.hasSelection()) {
    if (what == Deleting::Before) --from;
    removed = from >= 0 && from < document()->characterCount() - 1 ? 1 : 0;
  }
  if (removed == 0) return false;
  // A line break alone keeps nothing where the line on the left holds text:
  // what is written where two lines join continues that text, as Qt has it.
  // An empty line on the left has nothing to continue: the break keeps what
  // it keeps deleted as a selection, its own format, or where the line below
  // holds text that of its first character (as Qt has it there too). Where
  // both lines are empty Qt would type in the upper line's own mark, which a
  // format chosen on it before the Enter never reached.
  std::optional<QTextCharFormat> first;
  if (c.hasSelection() || document()->characterAt(from) != kBreak ||
      from == 0 || document()->characterAt(from - 1) == kBreak)
    first = DeletedFormat(from);
  if (c.hasSelection()) {
    c.removeSelectedText();
  } else if (what == Deleting::After) {
    c.deleteChar();
  } else {
    c.deletePreviousChar();  // one stored character is one glyph or a whole line break
  }
  FollowKept(from, removed, 0);
  if (first) kept_ = {from, *first};
  return true;
}

void TypingBox::WriteText(QTextCursor& c, const QString& stored) {
  const int pos = c.position();
  QTextCharFormat written;
  if (KeptAt(c)) {
    written = kept_.format;
    InsertText(c, stored, written);
    kept_.at = -1;
  } else {
    written = c.charFormat();  // the insertion format: the character to the left
    // As Qt's insertText does: text next to a picture must not become one.
    written.clearProperty(QTextFormat::ObjectType);
    InsertText(c, stored, written);
    FollowKept(pos, 0, static_cast<int>(stored.size()));
  }
  // At the start of a paragraph Qt would take the format of the text after
  // the caret: what is typed after a line break goes on in the format it
  // was written in, as a paste of the same text does.
  if (stored.endsWith(kBreak)) kept_ = {c.position(), written};
}

void TypingBox::FollowKept(int pos, int removed, int added) {
  if (kept_.at < 0 || pos >= kept_.at) return;
  if (pos + removed < kept_.at)
    kept_.at += added - removed;
  else
    kept_.at = -1;  // the edit reached the place: its left neighbour is gone
}

bool TypingBox::KeptAt(const QTextCursor& c) const {
  return kept_.at >= 0 && !c.hasSelection() && c.position() == kept_.at;
}

void TypingBox::DropKeptUnlessAt(const QTextCursor& c) {
  if (!KeptAt(c)) kept_.at = -1;
}

// Inside an edit block of someone else's the document reports the change
// only when that block ends.
void TypingBox::AfterOwnEdit(int reportsBefore) {
  stepWroteText_ = true;
  if (changes_ != reportsBefore) return;
  near_.start = -1;
  reportPending_ = true;
}

void TypingBox::SetSelText(std::span<const engine::GlyphCode> codes) {
  InsertStored(StoredText(codes));
}

void TypingBox::Refresh() {
  ++refreshCount_;
  viewport()->update();
}

engine::GlyphString TypingBox::SelTextCodes() const {
  engine::GlyphString out;
  AppendCodes(Cur().selectedText(), out);
  return out;
}

engine::GlyphString TypingBox::TextCodes() const {
  engine::GlyphString out;
  out.reserve(Len());
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
    if (b != document()->begin()) {
      out.push_back(13);
      out.push_back(10);
    }
    AppendCodes(b.text(), out);
  }
  return out;
}

void TypingBox::OnQtSelectionMoved() {
  longCaret_.Sync();
  if (writing_) return;
  if (!stepCursor_) DropKeptUnlessAt(textCursor());
  std::int32_t start = SelStart(), length = SelLength();
  if (start == shownStart_ && length == shownLength_) return;
  shownStart_ = start;
  shownLength_ = length;
  RaiseSelChange();
}

// A format chosen at a caret with nothing selected lives in that cursor
// alone, until the caret moves.
bool TypingBox::ChoseFormatAt(const QTextCursor& cursor) const {
  return !cursor.hasSelection() && cursor.charFormat() != textCursor().charFormat();
}

void TypingBox::PlaceCursor(const QTextCursor& cursor) {
  if (ChoseFormatAt(cursor)) {
    setTextCursor(cursor);  // the chosen format goes with it
  } else {
    longCaret_.PlaceWidgetCursor(cursor);
  }
}

// --- undo ---

// An entry of the document's undo stack that changes no text: undone, it
// gives back the caret and the selection from before its step; redone, the
// caret (for a Replacement or Formats step, the selection) where the step
// left it; either way with the typing format of that moment.
class UndoCaret final : public QAbstractUndoItem {
 public:
  UndoCaret(TypingBox* box, TypingBox::Place before, TypingBox::Place after)
      : box_(box), before_(std::move(before)), after_(std::move(after)) {}
  void undo() override {
    if (box_) box_->PlaceAfterUndo(before_);
  }
  void redo() override {
    if (box_) box_->PlaceAfterUndo(after_);
  }

 private:
  QPointer<TypingBox> box_;
  TypingBox::Place before_, after_;
};

// What text typed at a caret takes: the kept format, or Qt's insertion
// format, which a format chosen at the caret set.
TypingBox::Place TypingBox::PlaceOf(const QTextCursor& c) const {
  return {c.anchor(), c.position(), KeptAt(c) ? kept_.format : c.charFormat()};
}

TypingBox::OpenEdit::OpenEdit(QTextCursor at) : document_(at.document()) {
  at.beginEditBlock();
  Mark(true);
}

TypingBox::OpenEdit::~OpenEdit() {
  QTextCursor(document_).endEditBlock();
  Mark(false);
}

void TypingBox::OpenEdit::Report() {
  QTextCursor(document_).endEditBlock();  // the report clears the layout's mark
  QTextCursor(document_).joinPreviousEditBlock();
  Mark(true);
}

void TypingBox::OpenEdit::Mark(bool unreported) {
  if (BoxLayout* layout = BoxLayoutOf(document_)) layout->SetUnreported(unreported);
}

TypingBox::UndoStep::UndoStep(TypingBox& box, Kind kind)
    : box_(box),
      kind_(kind),
      nested_(box.stepOpen_),
      opensKeyCursor_(kind == Kind::Key && !box.stepCursor_),
      formatting_(box.formatting_),
      changes_(box.changes_) {
  // A step of formats ends while the box still counts the change as a
  // format write: the text stays, and so does the format kept for it.
  if (kind_ == Kind::Formats) box_.formatting_ = true;
  if (opensKeyCursor_) {
    box_.stepCursor_ = box_.textCursor();
    box_.keyHoldsStepCursor_ = true;
  }
  if (nested_) return;
  box_.stepOpen_ = true;
  box_.stepWroteText_ = false;
  const QTextCursor shown = box_.textCursor();
  before_ = box_.PlaceOf(shown);
  commands_ = box_.document()->availableUndoSteps();
  edit_.emplace(shown);  // Qt's own record of the step: the caret before it
  if (!box_.stepCursor_) box_.stepCursor_ = shown;
}

TypingBox::UndoStep::~UndoStep() {
  if (opensKeyCursor_) {
    WriteGuard guard(box_.writing_);
    if (!nested_) End();  // where the step leaves the caret: its own cursor's place
    PlaceOwnCursor();
  } else if (!nested_) {
    End();
  }
  if (kind_ == Kind::Formats) box_.formatting_ = formatting_;
}

void TypingBox::UndoStep::End() {
  box_.stepOpen_ = false;
  QTextDocument* d = box_.document();
  // A key that wrote formats alone, a format chord, is a format command.
  const bool formats = kind_ == Kind::Formats || (kind_ == Kind::Key && !box_.stepWroteText_);
  // The undo commands within a step count up as they are added; a step that
  // added none changed nothing.
  if (d->availableUndoSteps() != commands_) {
    Place after = box_.PlaceOf(box_.Cur());
    if (kind_ != Kind::Replacement && !formats) after.anchor = after.position;
    d->appendUndoItem(new UndoCaret(&box_, before_, std::move(after)));
  }
  // The document reports the step's change here: the box's own edits made it,
  // or someone else's.
  WriteGuard guard(box_.writing_);
  const bool formatting = std::exchange(box_.formatting_, box_.formatting_ || formats);
  TakeReport();
  edit_.reset();
  box_.formatting_ = formatting;
  // Only now has the layout seen the step's text: the widget's cursor goes
  // where the step left its own, once. (A key's is placed when the key ends.)
  if (box_.stepCursor_ && !box_.keyHoldsStepCursor_) {
    const QTextCursor cursor = *std::exchange(box_.stepCursor_, std::nullopt);
    box_.writing_ = true;
    box_.PlaceCursor(cursor);
  }
  if (!box_.stepCursor_) box_.longCaret_.ShowCaret();
}

// All that one key writes is one step, and the widget's cursor moves once,
// when the key ends: the engine's reads and writes in between go through the
// step's own cursor.
void TypingBox::UndoStep::PlaceOwnCursor() {
  const QTextCursor cursor = *std::exchange(box_.stepCursor_, std::nullopt);
  box_.keyHoldsStepCursor_ = false;
  box_.DropKeptUnlessAt(cursor);
  // A key that changed nothing and moved nothing leaves the widget's cursor
  // as it is, with the place across that its line moves keep.
  const QTextCursor shown = box_.textCursor();
  if (box_.changes_ != changes_ || shown.position() != cursor.position() ||
      shown.anchor() != cursor.anchor() || box_.ChoseFormatAt(cursor)) {
    box_.PlaceCursor(cursor);
  } else {
    box_.longCaret_.ShowCaret();  // the view follows the caret after every key
  }
}

void TypingBox::UndoStep::Report() {
  if (nested_ || box_.document()->availableUndoSteps() == commands_) return;
  WriteGuard guard(box_.writing_);
  TakeReport();
  edit_->Report();  // the same undo step goes on
}

// The document reports the step's change next: text of the box's own edits,
// which the kept format and the kept block follow; formats; or Qt's own
// editing, which the kept format does not follow.
void TypingBox::UndoStep::TakeReport() {
  box_.writing_ = kind_ != Kind::QtEdit && kind_ != Kind::Formats;
  if (kind_ == Kind::QtEdit) box_.reportPending_ = false;
}

void TypingBox::PlaceAfterUndo(Place place) { undonePlace_ = place; }

// The caret takes back the format typed text took there, kept as a deleted
// glyph's is: Qt's cursor would take the format of the text beside it, or
// the document's own in an emptied document. The frame reads it again even
// where the caret stayed.
void TypingBox::ApplyUndonePlace() {
  if (!undonePlace_) return;
  const Place place = *std::exchange(undonePlace_, std::nullopt);
  QTextCursor c = textCursor();
  // In a long paragraph where the widget's cursor moved there with the
  // text, no new cursor is placed: placing one finds its place across
  // through the paragraph's own layout, which reads the whole paragraph.
  // (There the box keeps the place across for line moves itself.)
  if (c.anchor() != place.anchor || c.position() != place.position ||
      !longCaret_.InLong(c.position())) {
    const int last = document()->characterCount() - 1;
    c = QTextCursor(document());
    c.setPosition(std::clamp(place.anchor, 0, last));
    c.setPosition(std::clamp(place.position, 0, last), QTextCursor::KeepAnchor);
  }
  if (!c.hasSelection()) kept_ = {c.position(), place.typing};
  longCaret_.PlaceWidgetCursor(c);
  shownLength_ = -1;
}

// Qt's undo moves its cursor with the text and then back to its record
// without a word when that is where the cursor started: the selection is
// reported again from where it ends.
void TypingBox::Undo() { UndoOrRedo(true); }

void TypingBox::Redo() { UndoOrRedo(false); }

// Qt's control puts its cursor where its undo or redo leaves it, and finds
// the cursor's place across and the caret's rectangle there through the
// paragraph's own layout: in a long paragraph, by reading the whole
// paragraph. Inside an edit block a cursor is placed without that; the box
// shows it.
void TypingBox::UndoOrRedo(bool undoing) {
  const bool any = undoing ? document()->isUndoAvailable() : document()->isRedoAvailable();
  undonePlace_.reset();  // an undone step of Qt's own keeps no place
  QTextCursor placed;    // where Qt leaves the cursor
  {
    const OpenEdit edit{QTextCursor(document())};
    undoing ? document()->undo(&placed) : document()->redo(&placed);
  }
  if (undonePlace_) {
    ApplyUndonePlace();
  } else if (!placed.isNull()) {
    longCaret_.PlaceWidgetCursor(placed);
  }
  OnQtSelectionMoved();
  if (any) emit UndoneOrRedone();
}

// Qt's cut would delete with a step of its own, which keeps no caret.
void TypingBox::Cut() {
  UndoStep step(*this, UndoStep::QtEdit);
  cut();
}

QMenu* TypingBox::ContextMenu(const QPoint& pos) {
  QMenu* menu = createStandardContextMenu(pos);
  // Qt's entries would cut, delete, undo and redo with no caret record.
  const auto route = [menu](const char* name, std::function<void()> act) {
    if (QAction* a = menu->findChild<QAction*>(QLatin1String(name))) {
      QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
      QObject::connect(a, &QAction::triggered, menu, std::move(act));
    }
  };
  route("edit-cut", [this] { Cut(); });
  route("edit-delete", [this] {
    UndoStep step(*this, UndoStep::QtEdit);
    textCursor().removeSelectedText();
  });
  route("edit-undo", [this] { Undo(); });
  route("edit-redo", [this] { Redo(); });
  return menu;
}

void TypingBox::contextMenuEvent(QContextMenuEvent* e) {
  const std::unique_ptr<QMenu> menu(ContextMenu(e->pos()));
  menu->exec(e->globalPos());
}

void TypingBox::TypeKey(int keyAscii) {
  static constexpr engine::GlyphCode kLineBreak[] = {13, 10};
  if (keyAscii == 13) {
    SetSelText(kLineBreak);
  } else if (keyAscii == 8) {
    DeleteKey(Deleting::Before);
  } else if (keyAscii == 9 || (keyAscii >= 32 && keyAscii <= 255 && keyAscii != 127)) {
    engine::GlyphCode code = static_cast<engine::GlyphCode>(keyAscii);
    SetSelText(std::span<const engine::GlyphCode>(&code, 1));
  }
}

void TypingBox::DeleteKey(Deleting what) {
  QTextCursor c = Cur();
  int reports = changes_;
  bool deleted;
  {
    WriteGuard guard(writing_);
    deleted = DeleteText(c, what);
  }
  if (!deleted) return;
  AfterOwnEdit(reports);
  Commit(c);
}

bool TypingBox::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    KeyRoute r = RouteKey(k->key(), k->modifiers(), k->text(), EngineRuns());
    const engine::KeyStroke& s = r.stroke;
    // The box keeps what it types, what its key-down commands take and its
    // own editing keys; menus and shortcuts get the rest.
    bool mine = s.keyAscii >= 0 || engine::KeyDownTakes(kind_, s.keyCode, s.shiftState) ||
                r.edit != QtEdit::None;
    e->setAccepted(mine);
    return true;
  }
  if (e->type() == QEvent::KeyPress) {
    // Straight to the key path: Tab types and never moves the focus.
    keyPressEvent(static_cast<QKeyEvent*>(e));
    return true;
  }
  return QTextEdit::event(e);
}

void TypingBox::keyPressEvent(QKeyEvent* e) {
  UpdateInputMethod();
  KeyRoute r = RouteKey(e->key(), e->modifiers(), e->text(), EngineRuns());
  const engine::KeyStroke& s = r.stroke;
  // All that one key writes is one step.
  std::optional<UndoStep> keyStep;
  const auto openKeyStep = [&] {
    keyStep.emplace(*this, UndoStep::Key);
  };
  if (engine_ && (s.keyCode != 0 || s.keyAscii >= 0)) {
    openKeyStep();
    engine_->KeyDownCommands(kind_, s.keyCode, s.shiftState);
  }

  if (s.keyAscii >= 0) {
    if (!keyStep) openKeyStep();
    std::int16_t key = static_cast<std::int16_t>(s.keyAscii);
    if (engine_) engine_->KeyPressDispatch(kind_, key);
    if (key) TypeKey(key);
    e->accept();  // Esc too: in a dialog an ignored Esc would close it
    return;
  }
  keyStep.reset();  // Qt's own editing keys move the widget's cursor themselves
  bool taken = engine::KeyDownTakes(kind_, s.keyCode, s.shiftState);
  QtEdit edit = taken ? QtEdit::None : r.edit;
  switch (edit) {
    case QtEdit::None: break;
    case QtEdit::Pass:
      if (s.keyCode == 46) {  // Delete: the box's own deletion, which keeps the format
        openKeyStep();
        DeleteKey(Deleting::After);
        keyStep.reset();
      } else if (!longCaret_.MoveInLong(e)) {
        QTextEdit::keyPressEvent(e);
        longCaret_.QtMoved();  // Qt's cursor keeps the place across of its own line moves
      }
      break;
    case QtEdit::Undo: Undo(); break;
    case QtEdit::Redo: Redo(); break;
    case QtEdit::Cut: Cut(); break;
    case QtEdit::Copy: copy(); break;
    case QtEdit::Paste: paste(); break;
    case QtEdit::SelectAll:
      // An empty box has nothing to select, and Qt's selection would drop
      // the format chosen for what is typed next.
      if (!document()->isEmpty()) selectAll();
      break;
  }
  // A chord never types, and never reaches Qt's own bindings unless listed.
  e->setAccepted(taken || edit != QtEdit::None || (s.shiftState & (engine::kCtrl | engine::kAlt)));
}

// --- input methods ---

bool TypingBox::EngineRuns() const {
  if (!engine_) return false;
  engine::EngineHost& host = engine_->Host();
  return kind_ == engine::BoxKind::Document ? host.BanglaPressed() : host.BanglaTyping();
}

// While the engine runs on the box it is the input method; in the other modes
// an outside keyboard program may do the typing.
void TypingBox::UpdateInputMethod() {
  bool enable = !EngineRuns();
  if (testAttribute(Qt::WA_InputMethodEnabled) == enable) return;
  setAttribute(Qt::WA_InputMethodEnabled, enable);
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

QVariant TypingBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImEnabled) return !EngineRuns() && QTextEdit::inputMethodQuery(query).toBool();
  if (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle) {
    const QTextCursor c = textCursor();
    const int pos = query == Qt::ImCursorRectangle ? c.position() : c.anchor();
    if (longCaret_.InLong(pos))
      return longCaret_.CaretViewportRect(pos).translated(viewport()->pos()).toRect();
  }
  return QTextEdit::inputMethodQuery(query);
}

void TypingBox::inputMethodEvent(QInputMethodEvent* e) {
  if (KeptAt(textCursor()) && !e->commitString().isEmpty()) {
    QTextCursor c = textCursor();
    c.setCharFormat(kept_.format);  // what Qt writes the commit in
    WriteGuard guard(writing_);
    setTextCursor(c);
  }
  QString commit;
  for (char32_t c : e->commitString().toUcs4()) {
    int g = GlyphOfExternal(c);
    if (g >= 32 && g != 127) commit += StoredChar(static_cast<engine::GlyphCode>(g));
  }
  QInputMethodEvent mapped(e->preeditString(), e->attributes());
  mapped.setCommitString(commit, e->replacementStart(), e->replacementLength());
  QTextEdit::inputMethodEvent(&mapped);
}

// --- events ---

void TypingBox::focusInEvent(QFocusEvent* e) {
  UpdateInputMethod();
  QTextEdit::focusInEvent(e);
  longCaret_.Sync();
  emit GotFocus();
}

void TypingBox::focusOutEvent(QFocusEvent* e) {
  QTextEdit::focusOutEvent(e);
  longCaret_.Sync();
}

void TypingBox::mouseReleaseEvent(QMouseEvent* e) {
  QTextEdit::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton) emit Clicked();
}

// --- clipboard and drops: plain text only ---

QMimeData* TypingBox::createMimeDataFromSelection() const {
  QString text;
  for (engine::GlyphCode g : SelTextCodes()) {
    if (g == 13) continue;  // the 10 that follows gives the line break
    char32_t c = ExternalCharOf(g);
    text += QString::fromUcs4(&c, 1);
  }
  auto* data = new QMimeData;
  data->setText(text);
  return data;
}

// An empty text inserts nothing and so leaves the selection standing.
bool TypingBox::canInsertFromMimeData(const QMimeData* source) const {
  return source->hasText() && !source->text().isEmpty();
}

void TypingBox::insertFromMimeData(const QMimeData* source) {
  if (!canInsertFromMimeData(source)) return;
  QString stored;
  std::u32string chars = source->text().toStdU32String();
  for (size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i];
    if (c == U'\r' || c == U'\n') {
      if (c == U'\r' && i + 1 < chars.size() && chars[i + 1] == U'\n') ++i;
      stored += kBreak;
      continue;
    }
    int g = GlyphOfExternal(c);
    stored += StoredChar(static_cast<engine::GlyphCode>(g < 0 ? 63 : g));
  }
  UndoStep step(*this, UndoStep::Typing);
  InsertStored(stored);
}

// --- the frame's side: formats ---

SelectionFormat TypingBox::Format() const {
  const QTextCursor c = Cur();
  return SelectionFormat(c, KeptAt(c) ? std::optional(kept_.format) : std::nullopt,
                         palette().color(QPalette::Text));
}

void TypingBox::MergeChar(const QTextCharFormat& format) {
  UndoStep step(*this, UndoStep::Formats);
  QTextCursor c = Cur();
  // A choice at the kept place changes what is kept; Qt's cursor holds the
  // result from here on, until the caret moves.
  if (KeptAt(c)) c.setCharFormat(kept_.format);
  kept_.at = -1;
  c.mergeCharFormat(format);  // with nothing selected: the insertion format
  *stepCursor_ = c;           // the widget's, when the step ends
}

template <typename Change>
void TypingBox::ChangeBlocks(Change change) {
  UndoStep step(*this, UndoStep::Formats);
  QTextCursor c = Cur();
  change(c);
}

// A write of a value the whole selection already shows changes nothing, and
// makes no undo step.
std::optional<QString> TypingBox::SelFontName() const { return Format().FontName(); }
void TypingBox::SetSelFontName(const QString& family) {
  if (SelFontName() != family) MergeChar(SelectionFormat::FontNameChange(family));
}
std::optional<double> TypingBox::SelFontSize() const { return Format().FontSize(); }
void TypingBox::SetSelFontSize(double points) {
  if (SelFontSize() != points) MergeChar(SelectionFormat::FontSizeChange(points));
}
std::optional<int> TypingBox::SelColor() const { return Format().Color(); }
void TypingBox::SetSelColor(int bgr) {
  if (SelColor() != bgr) MergeChar(SelectionFormat::ColorChange(bgr));
}
std::optional<bool> TypingBox::SelBold() const { return Format().Bold(); }
void TypingBox::SetSelBold(bool on) {
  if (SelBold() != on) MergeChar(SelectionFormat::BoldChange(on));
}
std::optional<bool> TypingBox::SelItalic() const { return Format().Italic(); }
void TypingBox::SetSelItalic(bool on) {
  if (SelItalic() != on) MergeChar(SelectionFormat::ItalicChange(on));
}
std::optional<bool> TypingBox::SelUnderline() const { return Format().Underline(); }
void TypingBox::SetSelUnderline(bool on) {
  if (SelUnderline() != on) MergeChar(SelectionFormat::UnderlineChange(on));
}

std::optional<Qt::Alignment> TypingBox::SelAlignment() const { return Format().Alignment(); }
void TypingBox::SetSelAlignment(Qt::Alignment alignment) {
  if (SelAlignment() == alignment) return;
  ChangeBlocks([&](QTextCursor& c) { SelectionFormat::SetAlignment(c, alignment); });
}
std::optional<bool> TypingBox::SelBullet() const { return Format().Bullet(); }
void TypingBox::SetSelBullet(bool on) {
  if (SelBullet() == on) return;
  ChangeBlocks([&](QTextCursor& c) { SelectionFormat::SetBullet(c, on); });
}
std::optional<int> TypingBox::SelIndent() const { return Format().Indent(); }
void TypingBox::SetSelIndent(int twips) {
  if (SelIndent() == twips) return;
  ChangeBlocks([&](QTextCursor& c) { SelectionFormat::SetIndent(c, twips); });
}
std::optional<int> TypingBox::SelHangingIndent() const { return Format().HangingIndent(); }
void TypingBox::SetSelHangingIndent(int twips) {
  if (SelHangingIndent() == twips) return;
  ChangeBlocks([&](QTextCursor& c) { SelectionFormat::SetHangingIndent(c, twips); });
}
std::optional<int> TypingBox::SelRightIndent() const { return Format().RightIndent(); }
void TypingBox::SetSelRightIndent(int twips) {
  if (SelRightIndent() == twips) return;
  ChangeBlocks([&](QTextCursor& c) { SelectionFormat::SetRightIndent(c, twips); });
}

}  // namespace platform
