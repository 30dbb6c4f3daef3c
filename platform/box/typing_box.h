// The typing box: a QTextEdit that the engine types into exactly as into the
// in-memory box. Engine positions count a line break as the two codes 13 10;
// inside the QTextDocument a line break is one paragraph boundary.
//
// This file holds the key path and the engine's side; the frame's format
// reads and writes go through SelectionFormat, and the caret in a long
// paragraph is LongParagraphCaret's.
#pragma once
#include <QTextBlock>
#include <QTextEdit>
#include <optional>

#include "engine/core/edit_box.h"
#include "engine/core/engine.h"
#include "platform/box/long_paragraph_caret.h"

namespace platform {

class SelectionFormat;

class TypingBox : public QTextEdit, public engine::EditBox {
  Q_OBJECT
 public:
  explicit TypingBox(QWidget* parent = nullptr);

  // The engine this box types through, and which kind of box it is.
  void AttachEngine(engine::Engine* engine, engine::BoxKind kind);

  // The engine's side.
  std::int32_t Len() const override;
  int ReadBefore(std::int32_t pos, int n, engine::GlyphCode* out) const override;
  std::int32_t SelStart() const override;
  void SetSelStart(std::int32_t pos) override;
  void SetSelLength(std::int32_t n) override;
  void SetSelText(std::span<const engine::GlyphCode> codes) override;
  void Refresh() override;
  int RefreshCount() const { return refreshCount_; }

  // The frame's side. A read gives no value when the property differs across
  // the selection; a write applies to the whole selection, or to the
  // insertion point when nothing is selected.
  std::optional<QString> SelFontName() const;
  void SetSelFontName(const QString& family);
  std::optional<double> SelFontSize() const;
  void SetSelFontSize(double points);
  std::optional<int> SelColor() const;  // 0xBBGGRR
  void SetSelColor(int bgr);
  std::optional<bool> SelBold() const;
  void SetSelBold(bool on);
  std::optional<bool> SelItalic() const;
  void SetSelItalic(bool on);
  std::optional<bool> SelUnderline() const;
  void SetSelUnderline(bool on);
  // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
  std::optional<Qt::Alignment> SelAlignment() const;
  void SetSelAlignment(Qt::Alignment alignment);
  std::optional<bool> SelBullet() const;
  void SetSelBullet(bool on);
  // Indents in twips.
  std::optional<int> SelIndent() const;
  void SetSelIndent(int twips);
  std::optional<int> SelHangingIndent() const;
  void SetSelHangingIndent(int twips);
  std::optional<int> SelRightIndent() const;
  void SetSelRightIndent(int twips);

 private:
  // A caret and selection, with the format that text typed at the caret
  // takes (with a selection, the frame reads the selection's own).
  struct Place {
    int anchor, position;
    QTextCharFormat typing;
  };
  Place PlaceOf(const QTextCursor& c) const;

 public:
  // What a step writes, which says how the box takes the document's report
  // of it.
  enum class Writes {
    // Text, with formats or not, through the box's own edits (the engine's,
    // SetSelText): the format kept where a glyph was deleted follows them,
    // and the change raises Changed.
    BoxText,
    // Text through Qt's own editing (cut, the context menu's delete): a
    // change the kept format does not follow; it raises Changed.
    QtText,
    // Formats alone: the text stays, and so does the kept format; no
    // Changed.
    Formats,
  };
  // Redone, a step puts back the caret where it left it, with nothing
  // selected, or the selection it left.
  enum class Redone { Caret, Selection };
  // Every step writes through a cursor of its own, and the widget's is
  // placed once, when the step ends (see stepCursor_). A key's step (Key),
  // whose engine reads and moves the caret many times, lets the kept format
  // go unless the caret ends at it, and leaves the widget's cursor as it is
  // where the key changed and moved nothing; a frame command's (Frame)
  // places it always.
  enum class Cursor { Frame, Key };

  // While one lives, all that is written to the box is one step of the
  // document's undo stack, which remembers the caret, the selection and the
  // typing format before the step and where the step left the caret, with
  // the typing format there: undone, the step gives back the first; redone,
  // the second. A step that wrote nothing adds none; one opened while another
  // lives is part of that one.
  //
  // A frame command that writes text takes a step of BoxText, and is taken
  // back whole, text and formats. A replacement, which leaves the next match
  // selected:
  //   TypingBox::UndoStep step(*box, Writes::BoxText, Redone::Selection);
  //   box->SetSelFontName(font);
  //   box->SetSelText(codes);
  // A frame command that only formats takes a step of Formats, for which the
  // box raises no Changed (the frame marks the document changed itself). A
  // bullet with its indent:
  //   TypingBox::UndoStep step(*box, Writes::Formats);
  //   box->SetSelBullet(true);
  //   box->SetSelHangingIndent(360);
  class UndoStep {
   public:
    UndoStep(TypingBox& box, Writes writes, Redone redo = Redone::Caret,
             Cursor cursor = Cursor::Frame);
    ~UndoStep();
    // The layout and the frame see what the step wrote so far; the step
    // goes on. A command that writes at many places reports each as it is
    // written: reported at the end, the whole stretch from the first place
    // to the last would be laid out again.
    void Report();
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

   private:
    void End();
    void PlaceOwnCursor();

    TypingBox& box_;
    Writes writes_;
    Redone redo_;
    bool nested_;       // inside another step: that one records and reports
    bool opensKeyCursor_;  // this step opened a key's cursor, and places it
    bool formatting_;   // the box's flag when the step began
    int changes_ = 0;   // the box's reports of changes when it began
    Place before_;      // the widget's selection when the step began
    int commands_ = 0;  // the document's undo commands then
  };

  // Cut, undo and redo as the box's keys and the frame's commands make them.
  // Undo gives back the caret and the selection as they were before the
  // undone action; redo puts the caret where the action left it, with
  // nothing selected (the selection, for a step of Redone::Selection). Either
  // gives back the format that text typed at the caret took then.
  void Cut();
  void Undo();
  void Redo();
  // Qt's context menu for the place pos, its editing entries made as the
  // box's keys make them; the caller owns it.
  QMenu* ContextMenu(const QPoint& pos);

  std::int32_t SelLength() const override;
  engine::GlyphString SelTextCodes() const;
  // The whole text; not for the per-key path.
  engine::GlyphString TextCodes() const;

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  // Whether the box's hook into Qt's text control took: without it the view
  // does not follow the caret into a long paragraph.
  bool LongCaretHooked() const { return longCaret_.Hooked(); }

 signals:
  void Changed();  // the text changed; a format write alone raises none
  // An undo or a redo took a step back or did it again; the box's selection
  // is the one it gave back.
  void UndoneOrRedone();
  void Clicked();
  void GotFocus();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  QMimeData* createMimeDataFromSelection() const override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  // In a long paragraph the caret's place, blink and moves come from the
  // box layout.
  LongParagraphCaret longCaret_{this};

  struct QtPos {
    int pos;       // position in the QTextDocument
    bool between;  // the engine position fell between the 13 and the 10 after pos
  };
  QtPos ToQt(std::int32_t enginePos) const;
  std::int32_t ToEngine(int qtPos) const;

  // What the box types of a key the engine left over.
  void TypeKey(int keyAscii);
  void InsertStored(const QString& stored);
  // The format that `stored` written over the cursor's selection would take,
  // where that gives back the same text, line breaks and paragraphs in the
  // same formats.
  std::optional<QTextCharFormat> WrittenOverItself(const QTextCursor& c,
                                                   const QString& stored) const;
  // The format text written where the character at `pos` was deleted takes.
  QTextCharFormat DeletedFormat(int pos) const;

  // Where an edit deletes glyphs, text written next at that place takes the
  // format of the first glyph deleted, also when it is written by a later
  // edit of the same key or by the next key. Qt would take the format of the
  // character to the left, or in an emptied paragraph the paragraph's own,
  // which Enter copied from the line before: a word typed in one font would
  // change font in the middle. Likewise text written at the start of the
  // paragraph a written line break made takes the break's format, where Qt
  // would take that of the text after it. The format goes with a move of the
  // caret, a change of the text made outside the box's own edits, or a format
  // the user chooses (which takes its place at the caret).
  struct KeptFormat {
    int at = -1;  // document position; -1: none
    QTextCharFormat format;
  };
  KeptFormat kept_;
  enum class Deleting { Selection, Before, After };
  // The box's one way to delete: the selection, or else the character
  // before or after the cursor. False when there was nothing to delete.
  bool DeleteText(QTextCursor& c, Deleting what);
  // Backspace and Delete.
  void DeleteKey(Deleting what);
  // The box's one way to write, at a cursor with nothing selected.
  void WriteText(QTextCursor& c, const QString& stored);
  // Moves the kept place with an edit of the box's own elsewhere.
  void FollowKept(int pos, int removed, int added);
  bool KeptAt(const QTextCursor& c) const;
  void DropKeptUnlessAt(const QTextCursor& c);
  // Puts a cursor with a new selection in place as the widget's own.
  void Commit(const QTextCursor& cursor);
  bool stepOpen_ = false;
  friend class UndoCaret;
  // Where an undone or redone step puts the widget's cursor, once Qt's
  // undo has put it where its own record says.
  std::optional<Place> undonePlace_;
  void PlaceAfterUndo(Place place);
  void ApplyUndonePlace();
  void UndoOrRedo(bool undoing);

  // The cursor the engine and the frame read and write through: the key's
  // own while a key is under way, the step's own while an undo step is open,
  // else the widget's.
  QTextCursor Cur() const { return keyCursor_ ? *keyCursor_ : textCursor(); }
  std::optional<QTextCursor> keyCursor_;
  // The open step holds keyCursor_, not a key. Placed inside the step, the
  // widget's cursor would make Qt's control find its place across, and the
  // view scroll to it, in a document that has not yet reported the step's
  // change: in a long paragraph the box layout would read lines of text it
  // takes for the old, and Qt's control lay out the whole paragraph.
  bool stepCursor_ = false;
  // Puts the key's or the step's cursor in place as the widget's own, with a
  // format chosen at the caret (ChoseFormatAt).
  bool ChoseFormatAt(const QTextCursor& cursor) const;
  void PlaceCursor(const QTextCursor& cursor);
  void OnQtSelectionMoved();
  bool EngineRuns() const;
  void UpdateInputMethod();

  // The selection's format as the frame reads it: with nothing selected, a
  // kept format is what text written at the caret takes.
  SelectionFormat Format() const;
  void MergeChar(const QTextCharFormat& format);
  template <typename Change>
  void ChangeBlocks(Change change);

  engine::Engine* engine_ = nullptr;
  engine::BoxKind kind_ = engine::BoxKind::Document;
  int refreshCount_ = 0;
  bool writing_ = false;     // an edit of the box's own is under way
  bool formatting_ = false;  // a format write: the text does not change
  std::int32_t shownStart_ = 0, shownLength_ = 0;  // the selection last reported

  // The block last looked at, usually the caret's. The engine converts and
  // reads positions next to the caret many times per key; keeping that block
  // spares the document's tree searches. A change of the document moves or
  // drops it.
  struct Near {
    QTextBlock block;
    int start = -1;   // its document position; -1: nothing kept
    int number = 0;
    int length = 0;   // with its paragraph boundary
    int blocks = 0;   // the document's number of blocks when it was kept
    bool hasText = false;
    QString text;
  };
  const Near& NearBlock(const QTextBlock& block) const;
  void FollowChange(int pos, int removed, int added);
  mutable Near near_;
  void AfterOwnEdit(int reportsBefore);
  int changes_ = 0;  // reports of document changes so far
  bool reportPending_ = false;
};

}  // namespace platform
