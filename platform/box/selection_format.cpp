/*
 * Reads each property by walking the paragraphs the selection touches and, for characters, the
 * stored stretches inside each; a read gives no value at the first difference it finds. Where a
 * stretch sets nothing of its own, a character read falls back to the document's default font or
 * to the given text colour. Character writes only build a one-property format for the caller to
 * merge. Paragraph writes change formats through the cursor, and indent writes go through
 * SetIndents, which turns a left indent and a first-line offset back into Qt's margin, the inverse
 * of LeftIndentTwips.
 */
#include "platform/box/selection_format.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "platform/text_format.h"

namespace platform {

namespace {

// The left indent is where the paragraph's leftmost line starts: the first
// line's for a hanging first line, the others' otherwise. Changing it or the
// hanging indent moves the lines together, so no line ever starts left of it.
int LeftIndentTwips(const QTextBlockFormat& f) {
  return TwipsFromDocUnits(f.leftMargin()) + std::min(0, FirstLineTwips(f));
}

// Inverse of LeftIndentTwips: for left 720 and first line -360 the margin becomes 1080, so the
// first line starts at 720 and the others at 1080; for first line +360 the margin stays 720.
void SetIndents(QTextCursor& c, int leftTwips, int firstLineTwips, bool bulleted) {
  QTextBlockFormat f = c.blockFormat();
  f.setLeftMargin(DocUnitsFromTwips(leftTwips - std::min(0, firstLineTwips)));
  SetFirstLineTwips(f, firstLineTwips, bulleted);
  c.setBlockFormat(f);
}

// Visits each paragraph from the one holding the selection's start to the one holding its end, so
// a selection that ends right at a paragraph's start includes that paragraph; with nothing
// selected, only the cursor's paragraph. The edit block makes all their changes one undo step.
template <typename Each>
void ForEachBlock(QTextCursor& cursor, Each each) {
  QTextDocument* doc = cursor.document();
  const QTextBlock last = doc->findBlock(cursor.selectionEnd());
  cursor.beginEditBlock();
  for (QTextBlock b = doc->findBlock(cursor.selectionStart()); b.isValid(); b = b.next()) {
    QTextCursor c(b);
    each(b, c);
    if (b == last) break;
  }
  cursor.endEditBlock();
}

}  // namespace

SelectionFormat::SelectionFormat(const QTextCursor& cursor, std::optional<QTextCharFormat> kept,
                                 const QColor& textColor)
    : cursor_(cursor), kept_(std::move(kept)), textColor_(textColor) {}

// --- reads ---

template <typename T, typename Read>
std::optional<T> SelectionFormat::CharProperty(Read read) const {
  const QTextCursor& c = cursor_;
  // With nothing selected, the typing box's kept format wins over Qt's insertion format.
  if (!c.hasSelection()) return read(kept_ ? *kept_ : c.charFormat());
  int start = c.selectionStart(), end = c.selectionEnd();
  std::optional<T> value;
  // A selection of line breaks alone has the breaks' own format, which Qt
  // keeps as that of the block after each.
  std::optional<T> breaks;
  bool breaksDiffer = false;
  for (QTextBlock b = c.document()->findBlock(start); b.isValid() && b.position() < end;
       b = b.next()) {
    // A paragraph's stretches lie end to end; they are walked from its nearer
    // end, counting their lengths (asking Qt where each starts costs a search
    // of the document). A Replace All selects match after match in one long
    // paragraph.
    const int first = b.position(), last = first + b.length() - 1;
    // last is where the paragraph's break sits; from..to is the selected part of its text, and it
    // is empty when only the break is selected.
    const int from = std::max(start, first), to = std::min(end, last);
    bool differ = false;
    const auto take = [&](const QTextFragment& f) {
      T v = read(f.charFormat());
      differ = differ || (value && *value != v);
      value = v;
    };
    // Ties walk forward; either walk stops at the first differing value, since the whole read then
    // has no value.
    if (from < to && from - first <= last - to) {
      int fs = first;
      for (auto it = b.begin(); !it.atEnd() && fs < to && !differ; ++it) {
        const QTextFragment f = it.fragment();
        // fs is this stretch's start, so the stretch is taken when its end passes from; the loop
        // ends once a stretch starts at or after to.
        if (fs + f.length() > from) take(f);
        fs += f.length();
      }
    } else if (from < to) {
      // Qt steps back one stored stretch at a time, but the fragment it
      // gives there reaches on over the stretches after it in the same
      // format, which are counted already: the stretch's own length is what
      // lies before them.
      int fe = last;
      int laterFormat = -1, laterLength = 0;
      for (auto it = b.end(); fe > from && !(it == b.begin()) && !differ;) {
        --it;
        const QTextFragment f = it.fragment();
        // Two stretches of format 5, of lengths 3 and 4, lie end to end: the later one is read
        // first as 4, then the earlier one is given as 7, and own = 7 - 4 = 3.
        const int own = f.length() - (f.charFormatIndex() == laterFormat ? laterLength : 0);
        // Taken when the stretch starts before to; the loop ends once fe reaches from.
        if (fe - own < to) take(f);
        fe -= own;
        laterFormat = f.charFormatIndex();
        laterLength = f.length();
      }
    }
    // One differing stretch in any paragraph settles the whole read.
    if (differ) return std::nullopt;
    const int breakAt = b.position() + b.length() - 1;
    // Breaks count only while no character has been read, so a selection holding any character
    // reads its characters alone; the last paragraph has no break to read.
    if (!value && breakAt >= start && breakAt < end && b.next().isValid()) {
      T v = read(b.next().charFormat());
      breaksDiffer = breaksDiffer || (breaks && *breaks != v);
      breaks = v;
    }
  }
  if (value) return value;
  if (breaksDiffer) return std::nullopt;
  // Neither characters nor a break inside the selection: the cursor's own format.
  return breaks ? breaks : read(c.charFormat());
}

template <typename T, typename Read>
std::optional<T> SelectionFormat::BlockProperty(Read read) const {
  const QTextCursor& c = cursor_;
  const QTextDocument* doc = c.document();
  QTextBlock last = doc->findBlock(c.selectionEnd());
  std::optional<T> value;
  // Walks the same paragraphs ForEachBlock changes, and returns no value at the first paragraph
  // that differs from those before it.
  for (QTextBlock b = doc->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
    T v = read(b);
    if (value && *value != v) return std::nullopt;
    value = v;
    if (b == last) break;
  }
  return value;
}

std::optional<QString> SelectionFormat::FontName() const {
  // A stretch with no family of its own reads as the document's default family.
  QString fallback = cursor_.document()->defaultFont().family();
  return CharProperty<QString>([&](const QTextCharFormat& f) {
    QString family = FamilyOf(f);
    return family.isEmpty() ? fallback : family;
  });
}

std::optional<double> SelectionFormat::FontSize() const {
  double fallback = cursor_.document()->defaultFont().pointSizeF();
  return CharProperty<double>([&](const QTextCharFormat& f) {
    return f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : fallback;
  });
}

std::optional<int> SelectionFormat::Color() const {
  int fallback = BgrOf(textColor_);
  return CharProperty<int>([&](const QTextCharFormat& f) {
    return f.hasProperty(QTextFormat::ForegroundBrush) ? BgrOf(f.foreground().color()) : fallback;
  });
}

std::optional<bool> SelectionFormat::Bold() const {
  bool fallback = cursor_.document()->defaultFont().bold();
  return CharProperty<bool>([&](const QTextCharFormat& f) {
    // Only weights from QFont::Bold up read as bold, so a DemiBold stretch reads as not bold.
    return f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::Bold : fallback;
  });
}

std::optional<bool> SelectionFormat::Italic() const {
  bool fallback = cursor_.document()->defaultFont().italic();
  return CharProperty<bool>([&](const QTextCharFormat& f) {
    return f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : fallback;
  });
}

std::optional<bool> SelectionFormat::Underline() const {
  bool fallback = cursor_.document()->defaultFont().underline();
  return CharProperty<bool>([&](const QTextCharFormat& f) {
    // Underline counts as set by either the style property or the plain underline flag.
    bool set = f.hasProperty(QTextFormat::TextUnderlineStyle) ||
               f.hasProperty(QTextFormat::FontUnderline);
    return set ? f.fontUnderline() : fallback;
  });
}

std::optional<Qt::Alignment> SelectionFormat::Alignment() const {
  // Reduced to three values, so paragraphs differing only in other flags compare equal; anything
  // neither centred nor right-aligned, justified included, reads as left.
  auto value = BlockProperty<int>([](const QTextBlock& b) {
    Qt::Alignment a = b.blockFormat().alignment();
    if (a & Qt::AlignHCenter) return int(Qt::AlignHCenter);
    if (a & (Qt::AlignRight | Qt::AlignTrailing)) return int(Qt::AlignRight);
    return int(Qt::AlignLeft);
  });
  if (!value) return std::nullopt;
  return Qt::Alignment(*value);
}

std::optional<bool> SelectionFormat::Bullet() const {
  return BlockProperty<bool>([](const QTextBlock& b) { return HasBullet(b); });
}

std::optional<int> SelectionFormat::Indent() const {
  return BlockProperty<int>([](const QTextBlock& b) { return LeftIndentTwips(b.blockFormat()); });
}

std::optional<int> SelectionFormat::HangingIndent() const {
  // The hanging indent is the first line's offset negated: a first line at -360 reads as 360.
  return BlockProperty<int>([](const QTextBlock& b) { return -FirstLineTwips(b.blockFormat()); });
}

std::optional<int> SelectionFormat::RightIndent() const {
  return BlockProperty<int>(
      [](const QTextBlock& b) { return TwipsFromDocUnits(b.blockFormat().rightMargin()); });
}

// --- character writes ---

QTextCharFormat SelectionFormat::FontNameChange(const QString& family) {
  // Each change format sets one property alone, so merging it leaves every other property of the
  // text as it was.
  QTextCharFormat f;
  SetFamily(f, family);
  return f;
}

QTextCharFormat SelectionFormat::FontSizeChange(double points) {
  QTextCharFormat f;
  f.setFontPointSize(points);
  return f;
}

QTextCharFormat SelectionFormat::ColorChange(int bgr) {
  QTextCharFormat f;
  f.setForeground(ColorFromBgr(bgr));
  return f;
}

QTextCharFormat SelectionFormat::BoldChange(bool on) {
  QTextCharFormat f;
  f.setFontWeight(on ? QFont::Bold : QFont::Normal);
  return f;
}

QTextCharFormat SelectionFormat::ItalicChange(bool on) {
  QTextCharFormat f;
  f.setFontItalic(on);
  return f;
}

QTextCharFormat SelectionFormat::UnderlineChange(bool on) {
  QTextCharFormat f;
  f.setFontUnderline(on);
  return f;
}

// --- paragraph writes ---

void SelectionFormat::SetAlignment(QTextCursor& cursor, Qt::Alignment alignment) {
  // Only the alignment is set, so the merge keeps each paragraph's other block formats.
  QTextBlockFormat f;
  f.setAlignment(alignment);
  cursor.mergeBlockFormat(f);
}

void SelectionFormat::SetBullet(QTextCursor& cursor, bool on) { platform::SetBullet(cursor, on); }

void SelectionFormat::SetIndent(QTextCursor& cursor, int twips) {
  ForEachBlock(cursor, [&](const QTextBlock& b, QTextCursor& c) {
    // Each paragraph keeps its own first-line offset and bullet; only where its leftmost line
    // starts moves.
    SetIndents(c, twips, FirstLineTwips(b.blockFormat()), HasBullet(b));
  });
}

void SelectionFormat::SetHangingIndent(QTextCursor& cursor, int twips) {
  ForEachBlock(cursor, [&](const QTextBlock& b, QTextCursor& c) {
    // Keeps where each paragraph's leftmost line starts: left 720 with no hanging indent, given
    // hanging 360, gets margin 1080 and first line -360, and still starts at 720.
    SetIndents(c, LeftIndentTwips(b.blockFormat()), -twips, HasBullet(b));
  });
}

void SelectionFormat::SetRightIndent(QTextCursor& cursor, int twips) {
  QTextBlockFormat f;
  f.setRightMargin(DocUnitsFromTwips(twips));
  cursor.mergeBlockFormat(f);
}

}  // namespace platform
