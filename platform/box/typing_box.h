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

 private:
  // The document's open edit block, and the layout's mark that the document
  // may hold a change it has not reported: made, it opens both; gone, it
  // ends both. Inside an edit block Qt reports nothing, and a layout asked
  // for lines then would take the new text for the old.
  class OpenEdit {
   public:
    // The block records `at`'s place as the caret before it, for Qt's undo.
    explicit OpenEdit(QTextCursor at);
    ~OpenEdit();
    // Ends the block, so that the document reports what was written so far,
    // and opens it again as part of the same undo step.
    void Report();
    OpenEdit(const OpenEdit&) = delete;
    OpenEdit& operator=(const OpenEdit&) = delete;

   private:
    void Mark(bool unreported);
    QTextDocument* document_;
  };

 public:
  // While one lives, all that is written to the box is one step of the
  // document's undo stack, which remembers the caret, the selection and the
  // typing format before the step and where the step left the caret, with
  // the typing format there: undone, the step gives back the first; redone,
  // the second. A step that wrote nothing adds none; one opened while another
  // lives is part of that one. The box's own edits write through the step's
  // cursor (stepCursor_), and the widget's is placed once, when the step
  // ends; Qt's own editing (QtEdit) writes through the widget's cursor.
  //
  // A step is opened for the kind of act it takes back; what a user sees
  // differently:
  //   Typing       text written by the box's own edits (a paste, the blank
  //                that the Bijoy or Munir prompt's Cancel writes at the
  //                caret, a glyph picked from a choice list or a
  //                character typed into it): text
  //                written where it deleted takes the deleted glyph's
  //                format, and after a line break it wrote last,
  //                text typed next goes on in that line's format. The box
  //                raises Changed. Redone: the caret, nothing selected.
  //   Replacement  as Typing, but redone it gives back the selection it
  //                left (Find/Replace's next match). A replacement in its
  //                font:
  //                  TypingBox::UndoStep step(*box, TypingBox::UndoStep::Replacement);
  //                  box->SetSelFontName(font);
  //                  box->SetSelText(codes);
  //   Formats      formats alone: the text stays, and so does a format
  //                kept at the caret; the box raises no Changed (the frame
  //                marks the document changed itself). Redone, it gives
  //                back the selection it formatted. A bullet with its indent:
  //                  TypingBox::UndoStep step(*box, TypingBox::UndoStep::Formats);
  //                  box->SetSelBullet(true);
  //                  box->SetSelHangingIndent(360);
  // and two that only the box opens:
  //   Key          all that one key writes. Its engine reads and moves the
  //                caret many times: a kept format goes only if the caret
  //                does not end at it, and a key that changed and moved
  //                nothing leaves the widget's cursor as it stands, with the
  //                place across that Up and Down keep. Redone: the caret;
  //                a key that wrote formats alone (Ctrl+B, the input-mode
  //                key) is taken as a Formats step.
  //   QtEdit       Qt's own editing (cut, the context menu's delete), which
  //                moves the widget's cursor itself: the frame hears of the
  //                caret it leaves and shows the format there, and no
  //                deleted glyph's format is kept for what is typed next.
  //                The box raises Changed. Redone: the caret.
  // A glyph picked from a choice list, or a character typed into the open
  // list, is a frame command that writes text, and takes Typing: what it
  // writes is a change (a pick of the one glyph already selected changes
  // nothing and adds no step), and the only format it could keep it uses at
  // once, so a key's handling of both would show nothing different.
  // A step held in a std::optional is opened in place, as a step does not
  // move: step.emplace(*box, TypingBox::UndoStep::Formats).
  class UndoStep {
    enum class Kind { Key, Typing, Replacement, QtEdit, Formats };

   public:
    static constexpr Kind Typing = Kind::Typing;
    static constexpr Kind Replacement = Kind::Replacement;
    static constexpr Kind Formats = Kind::Formats;

    UndoStep(TypingBox& box, Kind kind);
    ~UndoStep();
    // The layout and the frame see what the step wrote so far; the step
    // goes on. A command that writes at many places reports each as it is
    // written: reported at the end, the whole stretch from the first place
    // to the last would be laid out again.
    void Report();
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

   private:
    friend class TypingBox;
    static constexpr Kind Key = Kind::Key;
    static constexpr Kind QtEdit = Kind::QtEdit;

    void TakeReport();
    void End();
    void PlaceOwnCursor();

    TypingBox& box_;
    Kind kind_;
    bool nested_;          // inside another step: that one records and reports
    bool opensKeyCursor_;  // this key's step opened the step's cursor, and places it
    bool formatting_;      // the box's flag when the step began
    int changes_ = 0;      // the box's reports of changes when it began
    Place before_;         // the widget's selection when the step began
    int commands_ = 0;     // the document's undo commands then
    std::optional<OpenEdit> edit_;  // the outermost step's
  };

  // Cut, undo and redo as the box's keys and the frame's commands make them.
  // Undo gives back the caret and the selection as they were before the
  // undone action; redo puts the caret where the action left it, with
  // nothing selected, or for a Replacement or Formats step the selection it
  // left. Either gives back the format that text typed at the caret took
  // then.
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
  // would take that of the text after it; and a line break deleted at the
  // end of an empty line keeps what it keeps deleted as a selection, where Qt,
  // with an empty line below too, would take the upper line's own mark. The
  // format goes with a move of the caret, a change of the text made outside
  // the box's own edits, or a format the user chooses (which takes its place
  // at the caret).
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
  bool stepWroteText_ = false;  // the open step made an edit of the box's own text
  friend class UndoCaret;
  // Where an undone or redone step puts the widget's cursor, once Qt's
  // undo has put it where its own record says.
  std::optional<Place> undonePlace_;
  void PlaceAfterUndo(Place place);
  void ApplyUndonePlace();
  void UndoOrRedo(bool undoing);

  // The cursor the engine and the frame read and write through: the open
  // step's own (a key's or a frame command's), else the widget's.
  QTextCursor Cur() const { return stepCursor_ ? *stepCursor_ : textCursor(); }
  // Placed inside the step, the widget's cursor would make Qt's control find
  // its place across, and the view scroll to it, in a document that has not
  // yet reported the step's change: in a long paragraph the box layout would
  // read lines of text it takes for the old, and Qt's control lay out the
  // whole paragraph.
  std::optional<QTextCursor> stepCursor_;
  // A key's step holds stepCursor_: the kept format goes only when the key
  // ends, not at each of the engine's moves.
  bool keyHoldsStepCursor_ = false;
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
