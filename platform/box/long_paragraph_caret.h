// The caret of the typing box in a long paragraph. The box layout lays such a
// paragraph out in pieces and leaves the paragraph's own QTextLayout empty,
// but Qt's text control finds the caret through that QTextLayout: to draw,
// blink, scroll to or move the caret by lines there it would lay out, and so
// read, the whole paragraph at every key. Where the caret or the selection is
// in a long paragraph, this does those jobs from the box layout's lines.
//
// Scrolling to the caret needs a hook into Qt's text control, which asks the
// widget to show the caret's rectangle as the control reckons it: the
// control is found by its class name, and its request is taken from
// QTextEdit's private slot and passed on with the box layout's rectangle.
// Qt does not promise to keep those names; where the hook cannot be made it
// warns, and Hooked() says so.
//
// Lines of a long paragraph laid out late (at a pause in the typing) may come
// out taller or shorter than their height was reckoned; where they lie above
// the view, the view moves with what it shows.
#pragma once
#include <QObject>
#include <QRectF>
#include <QTextCursor>

class QKeyEvent;
class QTextEdit;
class QTimer;

namespace platform {

class BoxLayout;

// The position a line up or down from `pos` in the document `layout` lays
// out, at `x` across the document: on the line above (the previous
// paragraph's last line from a paragraph's first), or below; -1 from the
// document's first or last line.
int LineMove(const BoxLayout& layout, int pos, bool up, qreal x);

class LongParagraphCaret : public QObject {
  Q_OBJECT
 public:
  // Hooks into the text control of `box`, whose document the box layout
  // lays out.
  explicit LongParagraphCaret(QTextEdit* box);

  // Whether the hook took: the view follows the caret into long paragraphs.
  bool Hooked() const { return hooked_; }

  // Whether the paragraph that holds a document position is long.
  bool InLong(int pos) const;
  // Where the caret at a position is drawn, in the viewport.
  QRectF CaretViewportRect(int pos) const;

  // After the widget's cursor moved or the focus came or went: the caret is
  // drawn by the box layout, blinking, or left to Qt's control.
  void Sync();
  // Puts a key's cursor in place as the widget's own.
  void PlaceWidgetCursor(const QTextCursor& cursor);
  // Scrolls the view to the widget's caret where it stands.
  void ShowCaret();
  // A caret move by a key where the caret is in a long paragraph or a line
  // move enters one; false where Qt's own move serves.
  bool MoveInLong(QKeyEvent* e);
  // Qt's cursor moved the caret by a key: its run of line moves keeps the
  // place across that Qt's cursor keeps.
  void QtMoved() { qtRun_ = true; }

 private slots:
  void EnsureVisible(const QRectF& rect);
  void HoldView(qreal below, qreal by);

 private:
  void Hook();
  void FollowLayout();
  bool eventFilter(QObject* watched, QEvent* e) override;
  QRect CaretArea(int pos) const;

  QTextEdit* box_;
  QObject* control_ = nullptr;  // Qt's text control inside the widget
  bool hooked_ = false;
  bool warnedShow_ = false;     // a failed scroll to the caret was reported
  int runPos_ = -1;             // where the box's last line move put the caret
  qreal runX_ = 0;              // and the place across that its run keeps
  bool qtRun_ = false;          // Qt's cursor moved the caret last, by a key
  bool longSelection_ = false;  // the selection last shown touched a long paragraph
  int longCaret_ = -1;          // the caret the box draws in a long paragraph
  int selStart_ = -1;           // the selection last shown, -1 for none
  int selEnd_ = -1;
  bool caretOn_ = false;        // in its blink
  int heldAt_ = -1;             // the scroll value the view was last held at
  qreal heldOwed_ = 0;          // and the part of a pixel it owes still
  QTimer* blink_ = nullptr;
};

}  // namespace platform
