#include "platform/box/box_layout.h"

#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QtMath>
#include <algorithm>
#include <climits>
#include <vector>

namespace platform {

namespace {

// Each block's height, the gap above it included, is kept in the document's
// own block tree (in the field Qt calls the block's line count), in eighths
// of a pixel. The tree sums it, so a block's top and the block at a height
// are found in logarithmic time, and a block that grows moves no other.
constexpr int kUnit = 8;

int ToUnits(qreal px) { return static_cast<int>(std::lround(px * kUnit)); }
qreal FromUnits(qint64 units) { return static_cast<qreal>(units) / kUnit; }

// Qt's layout computes in 26.6 fixed point; rounding the same way keeps our
// lines on the same pixels.
qreal Fixed(qreal x) { return qRound(x * 64.0) / 64.0; }

struct LineHeights {
  qreal height;      // what the line adds to the paragraph
  qreal adjustment;  // how far the line is drawn above its slot
};

LineHeights HeightsOf(const QTextBlockFormat& format, const QTextLine& line) {
  const qreal raw = qCeil(line.ascent() + line.descent() + line.leading());
  const qreal height = Fixed(format.lineHeight(raw, 1.0));
  switch (format.lineHeightType()) {
    case QTextBlockFormat::FixedHeight:
      return {height, Fixed(line.ascent() + qMax(line.leading(), qreal(0))) - Fixed(height * 4 / 5)};
    case QTextBlockFormat::MinimumHeight:
      return {height, Fixed(line.height()) - height};
    default:
      return {height, 0};
  }
}

// Where a paragraph's lines may run: the left edge of the page's text and
// the left and right ends of the paragraph's lines.
struct Across {
  qreal xLeft;
  qreal left;
  qreal right;
  qreal rightMargins;
};

// A stretch of a long paragraph laid out on its own. Its text starts at a
// line start of the paragraph; unless it ends the paragraph, its layout was
// given some text past the lines it keeps (the lines there may run on past
// that text), and the next piece starts where its kept lines end.
struct Piece {
  int start = 0;       // where its text starts in the paragraph
  int length = 0;      // the characters whose lines it keeps
  int laidLength = 0;  // the characters its layout was given
  int lines = 0;       // the lines it keeps
  qreal height = 0;    // their height
  qreal widest = 0;    // how far right its lines reach
  std::unique_ptr<QTextLayout> tl;
};

// A piece of the paragraph before an edit that may serve after it: its
// document position after the edit, and what it was laid out for.
struct Spare {
  int pos;
  Piece piece;
  QTextBlockFormat format;
};

// Keeps what is known of paragraphs by position across a change of the
// text: those before it stay, those after it move with the text, and those it
// touched are handed to `drop` and left out (their paragraphs are laid out
// again).
template <typename T, typename Drop>
std::vector<T> Follow(std::vector<T>& items, int from, int removed, int added, Drop drop) {
  std::vector<T> kept;
  kept.reserve(items.size());
  for (T& t : items) {
    if (t.pos + t.length <= from) {
      kept.push_back(std::move(t));
    } else if (t.pos > from + removed) {
      t.pos += added - removed;
      kept.push_back(std::move(t));
    } else {
      drop(t);
    }
  }
  return kept;
}

// Puts the paragraphs laid out again among those kept.
template <typename T>
std::vector<T> Merged(std::vector<T> kept, std::vector<T> made) {
  if (made.empty()) return kept;
  auto at = std::lower_bound(kept.begin(), kept.end(), made.front().pos,
                             [](const T& t, int p) { return t.pos < p; });
  kept.insert(at, std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
  return kept;
}

}  // namespace

struct BoxLayout::State {
  State(QTextDocument* d, int lb, int pc) : doc(d), longBlock(lb), pieceChars(pc) {}
  QTextDocument* doc;
  int longBlock;
  int pieceChars;
  qreal width = -1;      // the page width the lines were broken for
  bool laidOut = false;  // every block has its lines and its height
  bool busy = false;     // laying out: Qt's cursors reading the text ask for blocks
  int ownCaret = -1;     // the caret drawn in a long paragraph
  bool ownCaretOn = false;

  struct Long {
    Long() = default;
    Long(Long&&) noexcept = default;
    Long& operator=(Long&&) noexcept = default;
    int pos = 0;     // the paragraph's document position
    int length = 0;  // its length, its end included
    QTextBlockFormat format;
    std::vector<Piece> pieces;
    std::vector<qreal> tops;  // each piece's top below the first line; one more at the end
    qreal Height() const { return tops.empty() ? 0 : tops.back(); }
    // The piece that holds a position of the paragraph (its end in the last).
    int PieceAt(int rel) const {
      auto it = std::upper_bound(pieces.begin(), pieces.end(), rel,
                                 [](int r, const Piece& p) { return r < p.start; });
      return std::max(0, static_cast<int>(it - pieces.begin()) - 1);
    }
    int PieceAtY(qreal y) const {
      auto it = std::upper_bound(tops.begin(), tops.end() - 1, y);
      return std::clamp(static_cast<int>(it - tops.begin()) - 1, 0,
                        static_cast<int>(pieces.size()) - 1);
    }
  };
  std::vector<Long> longs;  // by position

  qreal Margin() const { return doc->documentMargin(); }
  qreal PageWidth() const { return doc->pageSize().width(); }
  int CursorWidth(const QObject* layout) const {
    bool ok = false;
    const int w = layout->property("cursorWidth").toInt(&ok);
    return ok ? w : 1;
  }

  const Long* FindLong(int blockPos) const {
    auto it = std::lower_bound(longs.begin(), longs.end(), blockPos,
                               [](const Long& l, int p) { return l.pos < p; });
    return it != longs.end() && it->pos == blockPos ? &*it : nullptr;
  }

  qreal Indent(const QTextBlockFormat& format) const {
    qreal indent = format.indent();
    if (QTextObject* object = doc->objectForFormat(format))
      indent += object->format().toListFormat().indent();
    return indent * doc->indentWidth();
  }

  // The gap between a block and the one before it.
  static qreal Gap(const QTextBlock& block, const QTextBlockFormat& format) {
    const QTextBlock before = block.previous();
    if (!before.isValid()) return 0;
    return qMax(format.topMargin(), before.blockFormat().bottomMargin());
  }

  QTextOption OptionFor(const QTextBlock& block, const QTextBlockFormat& format) const {
    const Qt::LayoutDirection dir = block.textDirection();
    QTextOption option = doc->defaultTextOption();
    option.setTextDirection(dir);
    option.setTabs(format.tabPositions());
    Qt::Alignment align = option.alignment();
    if (format.hasProperty(QTextFormat::BlockAlignment)) align = format.alignment();
    option.setAlignment(QStyle::visualAlignment(dir, align));
    if (format.nonBreakableLines() || PageWidth() < 0) option.setWrapMode(QTextOption::ManualWrap);
    return option;
  }

  Across AcrossFor(const QTextBlockFormat& format, Qt::LayoutDirection dir) const {
    const qreal indent = Fixed(Indent(format));
    const qreal leftMargins = Fixed(format.leftMargin()) + (dir == Qt::RightToLeft ? 0 : indent);
    const qreal rightMargins = Fixed(format.rightMargin()) + (dir == Qt::RightToLeft ? indent : 0);
    const qreal page = PageWidth();
    const qreal xLeft = Fixed(Margin());
    const qreal xRight = page < 0 ? qreal(INT_MAX / 256) : Fixed(page) - xLeft;
    return {xLeft, xLeft + leftMargins, xRight - rightMargins, rightMargins};
  }

  // Breaks a layout's text into lines; returns their height, where the last
  // line starts, and how far right of the page's left edge its lines reach.
  static qreal LayLines(QTextLayout* tl, const QTextBlockFormat& format, const Across& a,
                        Qt::LayoutDirection dir, bool firstLine, qreal* lastTop, qreal* widest) {
    tl->setPosition(QPointF(a.xLeft, 0));
    tl->beginLayout();
    qreal y = 0;
    for (;;) {
      QTextLine line = tl->createLine();
      if (!line.isValid()) break;
      line.setLeadingIncluded(true);
      qreal left = a.left, right = a.right;
      if (firstLine) {
        const qreal textIndent = Fixed(format.textIndent());
        if (dir == Qt::LeftToRight) {
          left += textIndent;
        } else {
          right -= textIndent;
        }
        firstLine = false;
      }
      line.setLineWidth(right - left);
      // Where not even one character fits (indents wider than the page), the
      // line takes one word and grows as wide as it.
      if (Fixed(line.naturalTextWidth()) > right - left) {
        QTextOption option = tl->textOption();
        const QTextOption::WrapMode mode = option.wrapMode();
        option.setWrapMode(QTextOption::WordWrap);
        tl->setTextOption(option);
        line.setLineWidth(right - left);
        line.setLineWidth(qMax(line.naturalTextWidth(), right - left));
        option.setWrapMode(mode);
        tl->setTextOption(option);
      }
      const LineHeights h = HeightsOf(format, line);
      line.setPosition(QPointF(left - a.xLeft, y - h.adjustment));
      *widest = qMax(*widest, Fixed(line.x() + line.naturalTextWidth()) + a.rightMargins);
      if (lastTop) *lastTop = y;
      y += h.height;
    }
    tl->endLayout();
    return y;
  }

  // Breaks a block into lines for the page width; returns their height.
  qreal LayBlock(const QTextBlock& block, const QTextBlockFormat& format, qreal* widest) const {
    QTextLayout* tl = block.layout();
    tl->setTextOption(OptionFor(block, format));
    qreal lastTop = 0;
    return LayLines(tl, format, AcrossFor(format, block.textDirection()), block.textDirection(),
                    true, &lastTop, widest);
  }

  // A stretch of a paragraph's text with its formats. (A cursor would ask
  // Qt for the paragraph's own layout, which reads the whole paragraph.)
  QString TextOf(int from, int to) const {
    QString text(to - from, Qt::Uninitialized);
    for (int i = from; i < to; ++i) text[i - from] = doc->characterAt(i);
    return text;
  }
  // The formats of a paragraph's text, read in order of position: the runs
  // are walked once for all the pieces of one layout of the paragraph.
  class Formats {
   public:
    explicit Formats(const QTextBlock& block) : it_(block.begin()), bpos_(block.position()) {}
    QList<QTextLayout::FormatRange> Of(int from, int to) {
      while (!it_.atEnd() && End(it_.fragment()) <= from) ++it_;
      QList<QTextLayout::FormatRange> formats;
      for (QTextBlock::iterator it = it_; !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const int fs = f.position() - bpos_;
        if (fs >= to) break;
        const int s = std::max(fs, from);
        formats.append({s - from, std::min(End(f), to) - s, f.charFormat()});
      }
      return formats;
    }

   private:
    int End(const QTextFragment& f) const { return f.position() - bpos_ + f.length(); }
    QTextBlock::iterator it_;
    int bpos_;
  };

  // Lays out the piece of a long paragraph that starts at `start`. Where a
  // spare piece starts at `spareAt`, not far on, the piece ends there if a
  // line starts there: from there on the lines are those of the spare.
  Piece LayPiece(const QTextBlock& block, const QTextBlockFormat& format, const QTextOption& option,
                 const Across& a, Formats& formats, int start, int textLength, int spareAt) const {
    const int bpos = block.position();
    const Qt::LayoutDirection dir = block.textDirection();
    constexpr int kPast = 64;  // text past a spare's start that shows whether a line starts there
    for (int want = pieceChars;; want *= 2) {
      int end = std::min(textLength, start + want);
      const bool aim = spareAt > start && spareAt < end + pieceChars / 2;
      if (aim) end = std::min(textLength, std::max(end, spareAt + kPast));
      Piece p;
      p.start = start;
      p.laidLength = end - start;
      p.tl = std::make_unique<QTextLayout>(TextOf(bpos + start, bpos + end), doc->defaultFont());
      p.tl->setCacheEnabled(true);
      p.tl->setTextOption(option);
      p.tl->setFormats(formats.Of(start, end));
      qreal lastTop = 0;
      qreal reach = 0;
      const qreal height = LayLines(p.tl.get(), format, a, dir, start == 0, &lastTop, &reach);
      p.widest = reach;
      const int n = p.tl->lineCount();
      if (aim) {
        for (int k = 1; k < n; ++k) {
          const QTextLine line = p.tl->lineAt(k);
          if (line.textStart() == spareAt - start) {
            p.length = spareAt - start;
            p.lines = k;
            p.height = line.y() + HeightsOf(format, line).adjustment;
            return p;
          }
          if (line.textStart() > spareAt - start) break;
        }
      }
      if (end == textLength || (n < 2 && PageWidth() < 0)) {
        // The paragraph's end, or a box with no width yet: nobody sees where
        // such a line breaks.
        p.length = p.laidLength;
        p.lines = n;
        p.height = height;
        return p;
      }
      if (n >= 2) {
        p.length = p.tl->lineAt(n - 1).textStart();
        p.lines = n - 1;
        p.height = lastTop;
        return p;
      }
    }
  }

  // Lays out a long paragraph, taking every spare piece that still fits.
  Long LayLong(const QTextBlock& block, const QTextBlockFormat& format, std::vector<Spare>& spares,
               size_t& next, qreal* firstChange, qreal* lastChange, qreal* widest) const {
    Long l;
    l.pos = block.position();
    l.length = block.length();
    l.format = format;
    const int textLength = l.length - 1;
    const QTextOption option = OptionFor(block, format);
    const Across a = AcrossFor(format, block.textDirection());
    Formats formats(block);
    qreal y = 0;
    bool changed = false;
    for (int s = 0; s < textLength;) {
      const int at = l.pos + s;
      while (next < spares.size() && spares[next].pos < at) ++next;
      if (next < spares.size() && spares[next].pos == at) {
        Spare& spare = spares[next];
        const bool fits = (spare.piece.start == 0) == (s == 0) && spare.format == format &&
                          s + spare.piece.laidLength <= textLength;
        if (fits) {
          Piece& p = spare.piece;
          *widest = qMax(*widest, p.widest);
          p.start = s;
          s += p.length;
          l.tops.push_back(y);
          y += p.height;
          l.pieces.push_back(std::move(p));
          ++next;
          continue;
        }
      }
      const int spareAt = next < spares.size() ? spares[next].pos - l.pos : -1;
      Piece p = LayPiece(block, format, option, a, formats, s, textLength, spareAt);
      *widest = qMax(*widest, p.widest);
      if (!changed) *firstChange = y;
      changed = true;
      s += p.length;
      l.tops.push_back(y);
      y += p.height;
      *lastChange = y;
      l.pieces.push_back(std::move(p));
    }
    l.tops.push_back(y);
    if (!changed) *firstChange = *lastChange = y;
    return l;
  }

  qreal LinesHeight(const QTextBlock& block) const {
    if (const Long* l = FindLong(block.position())) return l->Height();
    const QTextLayout* tl = block.layout();
    const int n = tl->lineCount();
    if (n == 0) return 0;
    const QTextLine last = tl->lineAt(n - 1);
    const LineHeights h = HeightsOf(block.blockFormat(), last);
    return last.y() + h.adjustment + h.height;
  }

  static bool Store(const QTextBlock& block, qreal height) {
    const int units = std::max(1, ToUnits(height));
    if (block.lineCount() == units) return false;
    QTextBlock b = block;
    b.setLineCount(units);
    return true;
  }

  qreal Top(const QTextBlock& block) const {
    return Fixed(Margin()) + FromUnits(block.firstLineNumber());
  }
  // Where the block's first line starts: below the gap.
  qreal TextTop(const QTextBlock& block) const {
    return Top(block) + Gap(block, block.blockFormat());
  }
  qreal ContentHeight() const {
    const QTextBlock last = doc->lastBlock();
    return FromUnits(static_cast<qint64>(last.firstLineNumber()) + last.lineCount()) +
           last.blockFormat().bottomMargin();
  }

  // The block at a height of the document; the first or the last block
  // beyond its ends.
  QTextBlock BlockAt(qreal y) const {
    const qreal rel = y - Fixed(Margin());
    if (rel < 0) return doc->firstBlock();
    QTextBlock b = doc->findBlockByLineNumber(static_cast<int>(rel * kUnit));
    return b.isValid() ? b : doc->lastBlock();
  }

  bool IsLongText(const QTextBlock& block) const { return block.length() - 1 > longBlock; }

  // A paragraph whose lines reach past the page (indents wider than the
  // page): the document grows as wide as its widest line.
  struct Wide {
    int pos = 0;
    int length = 0;
    qreal reach = 0;  // right of the page's left edge
  };
  std::vector<Wide> wides;  // by position
  qreal Widest() const {
    qreal widest = 0;
    for (const Wide& w : wides) widest = qMax(widest, w.reach);
    return widest;
  }

  // What a block's layout gives the rest of the document.
  struct Made {
    std::vector<Long> longs;
    std::vector<Wide> wides;
  };

  // Lays a block out with what spare pieces there are; true when its height
  // changed. `changed` gets the stretch of it that was laid out again, below
  // the block's top.
  bool Update(const QTextBlock& block, std::vector<Spare>& spares, size_t& next, Made& made,
              std::pair<qreal, qreal>* changed) const {
    const QTextBlockFormat format = block.blockFormat();
    const qreal gap = Gap(block, format);
    qreal lines;
    qreal reach = 0;
    if (IsLongText(block)) {
      qreal first = 0, last = 0;
      made.longs.push_back(LayLong(block, format, spares, next, &first, &last, &reach));
      lines = made.longs.back().Height();
      *changed = {gap + first, gap + last};
      block.layout()->clearLayout();
    } else {
      lines = LayBlock(block, format, &reach);
      *changed = {0, gap + lines};
    }
    const qreal page = PageWidth();
    if (page >= 0 && Fixed(Margin()) + reach + Fixed(Margin()) > page)
      made.wides.push_back({block.position(), block.length(), reach});
    return Store(block, gap + lines);
  }

  void LayAll() {
    const QScopedValueRollback<bool> guard(busy, true);
    width = PageWidth();
    std::vector<Spare> none;
    size_t next = 0;
    Made made;
    std::pair<qreal, qreal> changed;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) Update(b, none, next, made, &changed);
    longs = std::move(made.longs);
    wides = std::move(made.wides);
    laidOut = true;
  }
  void Ensure() {
    if (!laidOut || width != PageWidth()) LayAll();
  }

  // The layout and offset that hold a position of a block, and the position
  // within that layout.
  struct Place {
    const QTextLayout* tl;
    QPointF offset;  // where the layout is drawn
    int rel;
  };
  Place PlaceOf(const QTextBlock& block, int pos) const {
    const qreal top = TextTop(block);
    const int rel = pos - block.position();
    if (const Long* l = FindLong(block.position())) {
      const int i = l->PieceAt(rel);
      const Piece& p = l->pieces[static_cast<size_t>(i)];
      return {p.tl.get(), QPointF(0, top + l->tops[static_cast<size_t>(i)]), rel - p.start};
    }
    return {block.layout(), QPointF(0, top), rel};
  }
};

BoxLayout::BoxLayout(QTextDocument* doc, int longBlock, int piece)
    : QAbstractTextDocumentLayout(doc), d_(new State(doc, longBlock, piece)) {}

BoxLayout::~BoxLayout() = default;

void BoxLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
  QTextDocument* doc = d_->doc;
  if (!d_->laidOut || d_->width != d_->PageWidth()) {
    d_->LayAll();
    emit documentSizeChanged(documentSize());
    emit update(QRectF(0, 0, 1e9, 1e9));
    return;
  }
  d_->busy = true;
  const qreal widthBefore = d_->Widest();
  // Long paragraphs the change touched give up the pieces it left whole;
  // those after it move with the text.
  const int delta = charsAdded - charsRemoved;
  std::vector<Spare> spares;
  std::vector<State::Long> longs = Follow(d_->longs, from, charsRemoved, charsAdded, [&](State::Long& l) {
    for (Piece& p : l.pieces) {
      const int at = l.pos + p.start;
      // A piece's lines depend on its text and on what ends it (the
      // paragraph's end, for the last one).
      if (at + p.laidLength < from) {
        spares.push_back({at, std::move(p), l.format});
      } else if (at >= from + charsRemoved) {
        spares.push_back({at + delta, std::move(p), l.format});
      }
    }
  });
  std::vector<State::Wide> wides = Follow(d_->wides, from, charsRemoved, charsAdded, [](State::Wide&) {});

  QTextBlock first = doc->findBlock(from);
  if (!first.isValid()) first = doc->lastBlock();
  QTextBlock last = doc->findBlock(from + charsAdded);
  if (!last.isValid()) last = doc->lastBlock();
  State::Made made;
  size_t next = 0;
  bool moved = false;
  qreal changedTop = -1, changedBottom = 0;
  for (QTextBlock b = first; b.isValid(); b = b.next()) {
    std::pair<qreal, qreal> changed;
    moved |= d_->Update(b, spares, next, made, &changed);
    if (changedTop < 0) changedTop = d_->Top(b) + changed.first;
    changedBottom = d_->Top(b) + changed.second;
    if (b == last) break;
  }
  d_->longs = Merged(std::move(longs), std::move(made.longs));
  d_->wides = Merged(std::move(wides), std::move(made.wides));
  moved |= d_->Widest() != widthBefore;

  // The block after keeps its lines, but its gap depends on the one before.
  if (const QTextBlock after = last.next(); after.isValid()) {
    moved |= State::Store(after, State::Gap(after, after.blockFormat()) + d_->LinesHeight(after));
  }
  d_->busy = false;
  if (moved) {
    emit documentSizeChanged(documentSize());
    emit update(QRectF(0, changedTop, 1e9, 1e9));
  } else {
    emit update(QRectF(0, changedTop, 1e9, changedBottom - changedTop));
  }
}

QSizeF BoxLayout::documentSize() const {
  d_->Ensure();
  const qreal page = d_->PageWidth();
  const qreal margin = Fixed(d_->Margin());
  const qreal width = page < 0 ? 0 : qMax(page, margin + d_->Widest() + margin);
  return {width, margin + d_->ContentHeight() + margin};
}

int BoxLayout::pageCount() const { return 1; }

QRectF BoxLayout::frameBoundingRect(QTextFrame*) const { return {QPointF(0, 0), documentSize()}; }

QRectF BoxLayout::blockBoundingRect(const QTextBlock& block) const {
  if (!block.isValid() || block.document() != d_->doc || d_->busy) return {};
  d_->Ensure();
  QRectF rect;
  if (const State::Long* l = d_->FindLong(block.position())) {
    for (const Piece& p : l->pieces) rect |= p.tl->boundingRect();
    rect.setHeight(l->Height());
  } else {
    rect = block.layout()->boundingRect();
  }
  rect.moveTopLeft(QPointF(Fixed(d_->Margin()), d_->TextTop(block)));
  return rect;
}

bool BoxLayout::IsLong(const QTextBlock& block) const {
  d_->Ensure();
  return d_->FindLong(block.position()) != nullptr;
}

QRectF BoxLayout::CaretRect(int pos) const {
  d_->Ensure();
  const QTextBlock block = d_->doc->findBlock(pos);
  if (!block.isValid()) return {};
  const State::Place at = d_->PlaceOf(block, pos);
  const QPointF origin = at.offset + QPointF(at.tl->position().x(), 0);
  const QTextLine line = at.tl->lineForTextPosition(at.rel);
  const int width = d_->CursorWidth(this);
  if (!line.isValid()) return {origin.x(), origin.y(), qreal(width), 10};
  return {origin.x() + line.cursorToX(at.rel), origin.y() + line.y(), qreal(width), line.height()};
}

BoxLayout::Line BoxLayout::LineAt(int pos) const {
  d_->Ensure();
  const QTextBlock block = d_->doc->findBlock(pos);
  if (!block.isValid()) return {};
  const State::Place at = d_->PlaceOf(block, pos);
  const QTextLine line = at.tl->lineForTextPosition(at.rel);
  if (!line.isValid()) return {CaretRect(pos), block.position(), block.position()};
  const int base = pos - at.rel;
  const QPointF origin = at.offset + at.tl->position();
  return {QRectF(origin.x() + line.x(), origin.y() + line.y(), line.width(), line.height()),
          base + line.textStart(), base + line.textStart() + line.textLength()};
}

int BoxLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const {
  d_->Ensure();
  QTextDocument* doc = d_->doc;
  const QTextBlock lastBlock = doc->lastBlock();
  int lastPos = lastBlock.position() + lastBlock.length() - 1;
  if (!lastBlock.layout()->preeditAreaText().isEmpty())
    lastPos += static_cast<int>(lastBlock.layout()->preeditAreaText().size());
  if (point.y() < 0) return accuracy == Qt::ExactHit ? -1 : 0;
  if (point.y() > documentSize().height()) return accuracy == Qt::ExactHit ? -1 : lastPos;

  QTextBlock block = d_->BlockAt(point.y());
  // A block's bottom edge belongs to it, not to the block below.
  if (block.previous().isValid() && point.y() == d_->Top(block)) block = block.previous();
  const qreal y = point.y() - d_->TextTop(block);  // below the block's first line
  const State::Long* l = d_->FindLong(block.position());
  const QTextLayout* tl = block.layout();
  const qreal linesHeight = l ? l->Height() : (tl->lineCount() ? tl->boundingRect().bottom() : 0);
  int off = 0;
  bool exact = false;
  bool inside = false;
  if (y + block.blockFormat().topMargin() < 0) {
    off = 0;  // in the gap above the block
  } else if (linesHeight > 0 && y > linesHeight) {
    off = block.length() - 1;
  } else {
    inside = true;
    int lines = tl->lineCount();
    int start = 0;
    qreal pieceTop = 0;
    if (l) {
      const Piece& p = l->pieces[static_cast<size_t>(l->PieceAtY(y))];
      tl = p.tl.get();
      lines = p.lines;
      start = p.start;
      pieceTop = l->tops[static_cast<size_t>(l->PieceAtY(y))];
    }
    const QPointF pos(point.x() - tl->position().x(), y - pieceTop);
    for (int k = 0; k < lines; ++k) {
      const QTextLine line = tl->lineAt(k);
      const QRectF lr = line.naturalTextRect();
      if (lr.top() > pos.y()) {
        off = qMin(off, line.textStart());
      } else if (lr.bottom() <= pos.y()) {
        off = qMax(off, line.textStart() + line.textLength());
      } else {
        exact = lr.left() <= pos.x() && lr.right() >= pos.x();
        off = line.xToCursor(pos.x(), accuracy == Qt::ExactHit ? QTextLine::CursorOnCharacter
                                                               : QTextLine::CursorBetweenCharacters);
        break;
      }
    }
    off += start;
  }
  if (accuracy == Qt::ExactHit && !(inside && exact)) return -1;
  return std::clamp(block.position() + off, 0, lastPos);
}

namespace {

// The bullet of a list paragraph, left of its first line, as Qt draws it.
void DrawBullet(QPainter* painter, const QPointF& offset, const QTextBlock& block,
                const QTextLayout* tl, const QAbstractTextDocumentLayout::PaintContext& context,
                const QTextCharFormat* selection) {
  if (tl->lineCount() == 0) return;
  const QTextCharFormat charFormat = block.charFormat();
  const QFontMetrics metrics(charFormat.font());
  const QTextLine firstLine = tl->lineAt(0);
  const Qt::LayoutDirection dir = block.textDirection();
  QPointF pos = (offset + tl->position()).toPoint();
  const QRectF textRect = firstLine.naturalTextRect();
  pos += textRect.topLeft().toPoint();
  if (dir == Qt::RightToLeft) pos.rx() += textRect.width();

  const qreal side = metrics.lineSpacing() / 3;
  QRectF r(pos, QSizeF(side, side));
  qreal xoff = metrics.horizontalAdvance(QLatin1Char(' '));
  if (dir == Qt::LeftToRight) xoff = -xoff - side;
  r.translate(xoff, (metrics.height() / 2) - (side / 2));

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  if (selection) painter->fillRect(r, selection->background());
  painter->setBrush(context.palette.text());
  painter->setPen(Qt::NoPen);
  painter->drawEllipse(r);
  painter->restore();
}

}  // namespace

void BoxLayout::draw(QPainter* painter, const PaintContext& context) {
  d_->Ensure();
  // Nothing, a selected trailing space included, paints into the margins.
  const qreal margin = Fixed(d_->Margin());
  const QSizeF size = documentSize();
  const QRectF inside(margin, margin, size.width() - 2 * margin, size.height() - 2 * margin);
  const QRectF clip = context.clip.isValid() ? context.clip & inside : inside;
  const qreal clipTop = clip.top();
  const qreal clipBottom = clip.bottom();
  const int cursorWidth = d_->CursorWidth(this);

  for (QTextBlock block = d_->BlockAt(clipTop); block.isValid(); block = block.next()) {
    const qreal top = d_->TextTop(block);
    if (top > clipBottom) break;
    const int blpos = block.position();
    const int bllen = block.length();
    const State::Long* l = d_->FindLong(blpos);
    QTextLayout* firstLayout = l ? l->pieces.front().tl.get() : block.layout();

    QList<QTextLayout::FormatRange> selections;
    const QTextCharFormat* selFormat = nullptr;
    for (const Selection& range : context.selections) {
      const int selStart = range.cursor.selectionStart() - blpos;
      const int selEnd = range.cursor.selectionEnd() - blpos;
      if (selStart < bllen && selEnd > 0 && selEnd > selStart) {
        selections.append({selStart, selEnd - selStart, range.format});
      } else if (!range.cursor.hasSelection() &&
                 range.format.hasProperty(QTextFormat::FullWidthSelection) &&
                 block.contains(range.cursor.position())) {
        const State::Place at = d_->PlaceOf(block, range.cursor.position());
        const QTextLine line = at.tl->lineForTextPosition(at.rel);
        const int base = range.cursor.position() - at.rel - blpos;
        QTextLayout::FormatRange o{base + line.textStart(), line.textLength(), range.format};
        if (o.start + o.length == bllen - 1) ++o.length;  // the paragraph end too
        selections.append(o);
      }
      if (selStart < 0 && selEnd >= 1) selFormat = &range.format;
    }

    const QBrush background = block.blockFormat().background();
    if (background != Qt::NoBrush) {
      QRectF r = blockBoundingRect(block);
      r.setLeft(Fixed(d_->Margin()));
      r.setRight(d_->PageWidth() - Fixed(d_->Margin()));
      painter->fillRect(r, background);
    }
    if (QTextList* list = block.textList();
        list && list->format().style() != QTextListFormat::ListStyleUndefined) {
      DrawBullet(painter, QPointF(0, top), block, firstLayout, context, selFormat);
    }

    const QPen oldPen = painter->pen();
    painter->setPen(context.palette.color(QPalette::Text));
    const int cpos = context.cursorPosition;
    if (!l) {
      QTextLayout* tl = block.layout();
      const QPointF offset(0, top);
      tl->draw(painter, offset, selections, clip);
      if (cpos >= blpos && cpos < blpos + bllen) {
        tl->drawCursor(painter, offset, cpos - blpos, cursorWidth);
      } else if (cpos < -1 && !tl->preeditAreaText().isEmpty()) {
        tl->drawCursor(painter, offset, tl->preeditAreaPosition() - (cpos + 2), cursorWidth);
      }
    } else {
      for (size_t i = static_cast<size_t>(l->PieceAtY(clipTop - top)); i < l->pieces.size(); ++i) {
        const Piece& p = l->pieces[i];
        const qreal pieceTop = top + l->tops[i];
        if (pieceTop > clipBottom) break;
        // Only the lines the piece keeps: the one after belongs to the next.
        const QRectF pieceClip = clip & QRectF(-1e9, pieceTop, 2e9, p.height - 1.0 / 64);
        QList<QTextLayout::FormatRange> own = selections;
        for (QTextLayout::FormatRange& r : own) r.start -= p.start;
        const QPointF offset(0, pieceTop);
        p.tl->draw(painter, offset, own, pieceClip);
        const int rel = (d_->ownCaretOn ? d_->ownCaret : -1) - blpos - p.start;
        const bool last = i + 1 == l->pieces.size();
        if (rel >= 0 && (rel < p.length || (last && rel <= p.length))) {
          p.tl->drawCursor(painter, offset, rel, cursorWidth);
        }
      }
    }
    painter->setPen(oldPen);
  }
}

void BoxLayout::SetOwnCaret(int pos, bool on) {
  d_->ownCaret = pos;
  d_->ownCaretOn = on;
}

void UseBoxLayout(QTextDocument* doc) { doc->setDocumentLayout(new BoxLayout(doc)); }

BoxLayout* BoxLayoutOf(const QTextDocument* doc) {
  return qobject_cast<BoxLayout*>(doc->documentLayout());
}

}  // namespace platform
