/*
 * Backs the engine's edit-box calls with a plain QTextEdit. Positions are character offsets into
 * the document's text. Selection calls move the QTextCursor and raise RaiseSelChange. Format
 * setters build a format with one property and merge it over the selection or the current
 * paragraph, with formatting_ set so the merge emits no Changed.
 */
#include "app/standin_box.h"

#include <QTextCursor>

#include "platform/text_format.h"

namespace app {

StandInBox::StandInBox(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  // A format merge also reports removed and added counts for the restyled span, which is why
  // formatting_ holds Changed back during MergeSel and MergeBlock.
  connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
    if ((removed || added) && !formatting_) emit Changed();
  });
  connect(this, &QTextEdit::cursorPositionChanged, this, [this] { RaiseSelChange(); });
}

// characterCount includes the final paragraph separator, so an empty box has length 0.
std::int32_t StandInBox::Len() const { return document()->characterCount() - 1; }

int StandInBox::ReadBefore(std::int32_t pos, int n, engine::GlyphCode* out) const {
  const QString text = document()->toPlainText();
  int k = 0;
  // Walks backward from pos-1, so out[0] is the character just before pos, and stops at n or at
  // the text's start. For text "abc", pos 2 and n 5, out gets b then a and 2 is returned; a
  // character with no glyph becomes 32.
  for (; k < n && pos - 1 - k >= 0 && pos - 1 - k < text.size(); ++k) {
    const int g = platform::GlyphOf(text[pos - 1 - k]);
    out[k] = static_cast<engine::GlyphCode>(g < 0 ? 32 : g);
  }
  return k;
}

std::int32_t StandInBox::SelStart() const { return textCursor().selectionStart(); }

void StandInBox::SetSelStart(std::int32_t pos) {
  QTextCursor c = textCursor();
  c.setPosition(std::clamp(pos, 0, Len()));
  setTextCursor(c);
  RaiseSelChange();
}

void StandInBox::SetSelLength(std::int32_t n) {
  QTextCursor c = textCursor();
  const int start = c.selectionStart();
  c.setPosition(start);
  // Anchors at the selection start and extends n characters, clamped into [start, Len()]: a
  // negative n leaves an empty selection, and start 3 with n 10 in a 5-character box selects 2.
  c.setPosition(std::clamp(start + n, start, Len()), QTextCursor::KeepAnchor);
  setTextCursor(c);
  RaiseSelChange();
}

void StandInBox::SetSelText(std::span<const engine::GlyphCode> codes) {
  QString s;
  for (engine::GlyphCode g : codes) s += platform::StoredChar(g);
  QTextCursor c = textCursor();
  c.insertText(s);
  setTextCursor(c);
  RaiseSelChange();
}

std::int32_t StandInBox::SelLength() const {
  const QTextCursor c = textCursor();
  return c.selectionEnd() - c.selectionStart();
}

void StandInBox::MergeSel(const QTextCharFormat& format) {
  // The editor's current format is merged as well, and formatting_ stays set across both merges so
  // neither counts as a text change.
  formatting_ = true;
  QTextCursor c = textCursor();
  c.mergeCharFormat(format);
  mergeCurrentCharFormat(format);
  formatting_ = false;
}

void StandInBox::MergeBlock(const QTextBlockFormat& format) {
  formatting_ = true;
  QTextCursor c = textCursor();
  c.mergeBlockFormat(format);
  formatting_ = false;
}

void StandInBox::SetSelIndent(int twips) {
  QTextBlockFormat f;
  f.setLeftMargin(platform::DocUnitsFromTwips(twips));
  MergeBlock(f);
}

void StandInBox::SetSelRightIndent(int twips) {
  QTextBlockFormat f;
  f.setRightMargin(platform::DocUnitsFromTwips(twips));
  MergeBlock(f);
}

std::optional<QString> StandInBox::SelFontName() const {
  return platform::FamilyOf(textCursor().charFormat());
}

void StandInBox::SetSelFontName(const QString& name) {
  QTextCharFormat f;
  platform::SetFamily(f, name);
  MergeSel(f);
}

std::optional<double> StandInBox::SelFontSize() const {
  return textCursor().charFormat().fontPointSize();
}

void StandInBox::SetSelFontSize(double points) {
  QTextCharFormat f;
  f.setFontPointSize(points);
  MergeSel(f);
}

std::optional<int> StandInBox::SelColor() const {
  return platform::BgrOf(textCursor().charFormat().foreground().color());
}

void StandInBox::SetSelColor(int bgr) {
  QTextCharFormat f;
  f.setForeground(platform::ColorFromBgr(bgr));
  MergeSel(f);
}

}  // namespace app
