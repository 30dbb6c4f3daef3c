#include "platform/box/box_layout.h"

#include "platform/box/layout_records.h"

#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QTimer>
#include <QtMath>
#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Each block's height, the gap above it included, is kept in the document's
// own block tree (in the field Qt calls the block's line count), in halves
// of a pixel (lines are whole pixels high). The tree sums it, so a block's
// top and the block at a height are found in logarithmic time, and a block
// that grows moves no other. (The sum is a 32-bit count: halves reach past a
// billion pixels, taller than the largest document the program opens with a
// glyph to a line.)
constexpr int kUnit = 2;

int ToUnits(qreal px) { return static_cast<int>(std::lround(px * kUnit)); }
qreal FromUnits(qint64 units) { return static_cast<qreal>(units) / kUnit; }

// Glyphs may reach a little out of their lines (accents over capitals): what
// is painted again after a change reaches as far.
constexpr qreal kGlyphReach = 8;

// Whether the paragraph shows a bullet: it is a list's, of any style.
bool DrawsBullet(const QTextBlock& block) {
  const QTextList* list = block.textList();
  return list && list->format().style() != QTextListFormat::ListStyleUndefined;
}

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
  QRectF bounds;       // its layout's bounding rectangle, its lines past those it keeps included
  std::unique_ptr<QTextLayout> tl;
};

// Qt's handle on one of a long paragraph's format runs, and where the run
// starts in the paragraph. The handle names a stretch of Qt's own store of
// the text by its place in that store, and so do the paragraph's first
// stretch and its end, which stop the handle's steps back and on: a handle
// whose stretch Qt freed or joined to another reads whatever took the place.
struct RunStart {
  int at = 0;
  QTextBlock::iterator it;
};

// Where some of a long paragraph's format runs start, by position, and the
// paragraph's first stretch and end that their handles carry. A change of
// the document leaves a stretch as it was only where none of the steps of
// its edit went, and an edit of several steps (a key that deletes and
// writes, an undo) is reported once, sometimes narrower than its steps
// went: past the reported end Qt may have joined the stretch after the one
// a step ended in, and where an undo puts paragraph ends back, the report
// may end a character short. What lies before the reported start, no step
// touched.
struct RunIndex {
  std::vector<RunStart> starts;
  QTextBlock::iterator first;  // the paragraph's begin() when the handles were taken
  QTextBlock::iterator end;    // and its end()
};

// A piece of the paragraph before an edit that may serve after it: its
// document position after the edit, and what it was laid out for.
struct Spare {
  int pos;
  Piece piece;
  int formatIndex;  // the paragraph format's number in the document: equal formats, equal numbers
};

// Formats by position, neighbours of equal format joined: the runs a piece's
// layout was given, and the document's.
using Runs = std::vector<std::pair<int, QTextCharFormat>>;  // each run's start and format
void AddRun(Runs& runs, int start, const QTextCharFormat& format) {
  if (runs.empty() || runs.back().second != format) runs.emplace_back(start, format);
}

// The first place where a piece's text or formats differ from the
// paragraph's, relative to the piece; -1 where they agree.
int FirstDifference(const QString& text, const Runs& runs, const QTextLayout& tl, int start,
                    int length) {
  if (start < 0 || length < 0 || start + length > text.size()) return 0;
  const QString laid = tl.text();
  for (int i = 0; i < length; ++i) {
    if (i >= laid.size() || laid.at(i) != text.at(start + i)) return i;
  }
  if (laid.size() != length) return length;
  Runs given;
  for (const QTextLayout::FormatRange& r : tl.formats()) AddRun(given, r.start, r.format);
  Runs held;
  auto run = std::upper_bound(runs.begin(), runs.end(), start,
                              [](int at, const auto& r) { return at < r.first; });
  if (run != runs.begin()) --run;
  for (; run != runs.end() && run->first < start + length; ++run)
    AddRun(held, std::max(0, run->first - start), run->second);
  for (size_t k = 0; k < std::max(given.size(), held.size()); ++k) {
    if (k >= given.size() || k >= held.size()) return k < held.size() ? held[k].first : given[k].first;
    if (given[k].first != held[k].first || given[k].second != held[k].second)
      return std::min(given[k].first, held[k].first);
  }
  return -1;
}

// What a paragraph's lines were laid out for, kept on the paragraph in
// Qt's store, so that it moves with the paragraph and goes with it (Qt
// deletes a paragraph's data with the paragraph, and a paragraph an undo
// puts back has none). At the moment Qt reports a change, a paragraph whose
// text, paragraph format or mark it changed still holds its old lines, and
// the report may end before that paragraph: what was laid out is told from
// what the paragraph holds now by these numbers alone, so that the check
// costs the same for a paragraph of any length.
//
// `revision` is a number the layout gave the paragraph's revision when it
// laid it out: below zero, and not given again for 2^30 layouts (Qt keeps
// 31 bits of a revision). Qt sets a paragraph's revision on every write into
// its text, to its own count of changes, never below zero; an undo or a redo
// sets back the revision the paragraph had before the step's last write
// into it. That is the number of the paragraph's last layout only where the
// write came after that layout and no report or check has found it since:
// where the paragraph held the wrong lines before the undo already. Formats
// alone leave the revision as it is, hence the formats' numbers beside it; a
// change of some characters' formats moves none of them, and Qt's short
// report of an undo that puts back list paragraphs may end before
// characters whose formats the step changed further on. (tests/platform/box/
// kept_lines_test.cpp pins what Qt does.) So the stamp does not see such a
// change past a short report's end, and one step of the program is known to
// make one: the undo of a Replace All whose find text holds a line break and
// whose replacement is the same text in the other language's font, over a
// dozen or more bulleted paragraphs of mixed formats, which leaves the
// paragraph whose match was only given the other font, and the next, with
// lines laid out in that font until they are laid out again.
class LaidFor : public QTextBlockUserData {
 public:
  int revision = 0;
  int format = -1;  // the paragraph format's number in the document
  int mark = -1;    // the paragraph mark's character format's number
  int length = 0;   // the paragraph's length, its end included

  // Whether the paragraph holds what its lines were laid out for.
  static bool StandsFor(const QTextBlock& block) {
    const auto* laid = dynamic_cast<const LaidFor*>(block.userData());
    return laid && laid->revision == block.revision() && laid->format == block.blockFormatIndex() &&
           laid->mark == block.charFormatIndex() && laid->length == block.length();
  }
};

}  // namespace

struct BoxLayout::State {
  State(BoxLayout* layout, QTextDocument* d, int lb, int pc)
      : q(layout), doc(d), longBlock(lb), pieceChars(pc), finish(new QTimer(layout)) {
    finish->setSingleShot(true);
    QObject::connect(finish, &QTimer::timeout, layout, [this] { FinishSome(); });
  }
  BoxLayout* q;
  QTextDocument* doc;
  int longBlock;
  int pieceChars;
  QTimer* finish;
  qreal width = -1;      // the page width the lines were broken for
  bool laidOut = false;  // every block has its lines and its height
  bool busy = false;     // an edit's layout under way: no block's place is to be asked
  int chars = 0;         // the document's length when it was last laid out
  // The document's height as last laid out and told: an edit that takes out
  // paragraphs moves those below it, though none laid out again changed.
  qreal height = 0;
  int lastStamp = 0;     // the last revision the layout gave a paragraph it laid out
  static constexpr int kLowestStamp = -(1 << 30);  // the lowest revision Qt keeps
  int ownCaret = -1;     // the caret drawn in a long paragraph
  bool ownCaretOn = false;
  bool missNextChange = false;  // for tests: the next change keeps the run indexes as they are
  bool unreported = false;      // the document may hold a change not reported yet
  std::pair<int, int> lastLaidOut{-1, -1};  // for tests: the paragraphs the last change laid out
  QString askedEarly;           // the first query that found it so and needed more laid out
  // Where the document may be ahead of the layout, nothing more is laid out;
  // the first query that wanted more is remembered for the check.
  bool Held(const char* what, int at) {
    if (!unreported) return false;
    if (askedEarly.isEmpty())
      askedEarly = QStringLiteral("%1 at %2 asked while a change was unreported").arg(QLatin1String(what)).arg(at);
    return true;
  }

  struct Long {
    Long() = default;
    Long(Long&&) noexcept = default;
    Long& operator=(Long&&) noexcept = default;
    int pos = 0;     // the paragraph's document position
    int length = 0;  // its length, its end included
    QTextBlockFormat format;
    int formatIndex = -1;  // its number in the document
    int revision = 0;      // the number its paragraph was given when it was laid out
    std::vector<Piece> pieces;
    std::vector<qreal> tops{0};  // each piece's top below the first line; one more at the end
    // The pieces hold the lines of the text up to `laidTo`. After an edit
    // whose new line breaks do not meet the old ones again soon, the rest is
    // laid out when it is shown, asked for, or the typing pauses; until then
    // its height is estimated and the old pieces wait as spares.
    int laidTo = 0;
    std::vector<Spare> rest;  // by position in the paragraph
    qreal restHeight = 0;
    qreal widest = 0;  // how far right the lines laid out reach
    // Its pieces' bounding rectangles united: the paragraph's, but for its
    // height. Kept as pieces join, since Qt asks for it several times a key
    // or an undo.
    QRectF bounds;
    // Where some of its format runs start: one at or a little before the
    // start of each piece laid out, so that laying a piece out reads the
    // runs from near it, not from the paragraph's start.
    RunIndex runs;
    int TextLength() const { return length - 1; }
    // What of its run index outlives a change of the document from `from`
    // that reported `removed` characters taken out: the runs that start
    // before the change, where the change lies inside the paragraph past its
    // first character and leaves its end, with a character to spare for a
    // report a character short. (A key past the last edit's place reads the
    // runs from the nearest handle before it, or back from the paragraph's
    // end.)
    RunIndex TakeRunsBefore(int from, int removed) {
      RunIndex kept;
      if (pos < from && pos + TextLength() > from + removed) {
        kept = std::move(runs);
        std::erase_if(kept.starts, [&](const RunStart& r) { return pos + r.at >= from; });
      }
      runs = {};
      return kept;
    }
    bool Complete() const { return laidTo >= TextLength(); }
    qreal Height() const { return tops.back() + restHeight; }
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

  // What an edit left of the run index of a long paragraph: good for the
  // paragraph that starts at `start` and ends at `end` after the edit, the
  // same first stretch and end. An edit that splits a paragraph gives the
  // part before the split a new end.
  struct KeptRuns {
    int start;
    int end;
    RunIndex runs;
  };
  // What the long paragraphs a change touched leave to their new layout:
  // the pieces it left whole, by document position after the change; where
  // the lines laid out ended in those not laid out whole (the new layout
  // lays out no further there); and their run indexes before the change.
  struct Leftovers {
    std::vector<Spare> spares;
    std::vector<int> pending;
    std::vector<KeptRuns> kept;
    size_t next = 0;  // the first spare not yet handed to a paragraph
  };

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

  // A long paragraph's text and formats, read in order of position. Qt's
  // handles on the runs step one run at a time, so each read starts from the
  // nearest place known: where the last one ended, a run start of the
  // paragraph's index before the text asked for, or the paragraph's start or
  // end. Each piece's first run joins the index. (A text cursor would ask Qt
  // for the paragraph's own layout, which reads the whole paragraph.)
  class Reader {
   public:
    Reader(const QTextBlock& block, RunIndex& runs)
        : block_(block), doc_(block.document()), bpos_(block.position()), runs_(runs.starts) {
      if (runs_.empty()) {
        runs.first = block.begin();
        runs.end = block.end();
      }
    }
    // The text from `from` to `to`, and its formats.
    QString Read(int from, int to, QList<QTextLayout::FormatRange>* formats) {
      Seek(from);
      QString text;
      text.reserve(to - from);
      int fs = at_;
      for (QTextBlock::iterator it = it_; !it.atEnd() && fs < to; ++it) {
        const QTextFragment f = it.fragment();
        const int fe = fs + f.length();
        const int s = std::max(fs, from), e = std::min(fe, to);
        formats->append({s - from, e - s, f.charFormat()});
        if (f.length() <= 4 * (e - s) + 64) {
          text += QStringView(f.text()).mid(s - fs, e - s);
        } else {  // a long run: only the part asked for
          for (int i = s; i < e; ++i) text += doc_->characterAt(bpos_ + i);
        }
        fs = fe;
      }
      return text;
    }

   private:
    // Puts it_ on the run that holds `from`, from the nearest place known.
    void Seek(int from) {
      enum { kHere, kKnownBefore, kKnownAfter, kStart, kEnd } way = kHere;
      int cost = started_ && at_ <= from ? from - at_ : INT_MAX;
      auto consider = [&](int c, decltype(way) w) {
        if (c < cost) {
          cost = c;
          way = w;
        }
      };
      const auto after = std::upper_bound(runs_.begin(), runs_.end(), from,
                                          [](int f, const RunStart& r) { return f < r.at; });
      if (after != runs_.begin()) consider(from - std::prev(after)->at, kKnownBefore);
      if (after != runs_.end()) consider(after->at - from, kKnownAfter);
      consider(from, kStart);
      consider(block_.length() - 1 - from, kEnd);
      switch (way) {
        case kHere:
          break;
        case kKnownBefore:
          it_ = std::prev(after)->it;
          at_ = it_.fragment().position() - bpos_;
          break;
        case kKnownAfter:
          it_ = after->it;
          at_ = it_.fragment().position() - bpos_;
          break;
        case kStart:
          it_ = block_.begin();
          at_ = 0;
          break;
        case kEnd:
          it_ = block_.end();
          at_ = block_.length() - 1;
          break;
      }
      // Back a stretch at a time to the one that holds `from`, then on.
      if (at_ > from) {
        const QTextBlock::iterator first = block_.begin();
        while (at_ > from && !(it_ == first)) {
          --it_;
          at_ = it_.fragment().position() - bpos_;
        }
      }
      started_ = true;
      while (!it_.atEnd()) {
        const int length = it_.fragment().length();
        if (at_ + length > from) break;
        at_ += length;
        ++it_;
      }
      if (it_.atEnd()) return;
      auto at = std::lower_bound(runs_.begin(), runs_.end(), at_,
                                 [](const RunStart& r, int a) { return r.at < a; });
      if (at != runs_.end() && at->at == at_) {
        at->it = it_;
        return;
      }
      // A run start known a little before serves as well; the index stays
      // small.
      constexpr int kNear = 64;
      if (at != runs_.begin() && at_ - std::prev(at)->at < kNear) return;
      runs_.insert(at, {at_, it_});
    }

    QTextBlock block_;
    const QTextDocument* doc_;
    QTextBlock::iterator it_;
    int bpos_;
    int at_ = 0;  // where it_'s stretch starts in the paragraph
    bool started_ = false;
    std::vector<RunStart>& runs_;
  };

  // Lays out the piece of a long paragraph that starts at `start`. Where a
  // spare piece starts at `spareAt`, not far on, the piece ends there if a
  // line starts there: from there on the lines are those of the spare.
  Piece LayPiece(const QTextBlock& block, const QTextBlockFormat& format, const QTextOption& option,
                 const Across& a, Reader& reader, int start, int textLength, int spareAt) const {
    const Qt::LayoutDirection dir = block.textDirection();
    constexpr int kPast = 64;  // text past a spare's start that shows whether a line starts there
    for (int want = pieceChars;; want *= 2) {
      int end = std::min(textLength, start + want);
      const bool aim = spareAt > start && spareAt < end + pieceChars / 2;
      if (aim) end = std::min(textLength, std::max(end, spareAt + kPast));
      Piece p;
      p.start = start;
      p.laidLength = end - start;
      QList<QTextLayout::FormatRange> formats;
      const QString text = reader.Read(start, end, &formats);
      p.tl = NewLayout(text, formats, option);
      qreal lastTop = 0;
      qreal reach = 0;
      const qreal height = LayLines(p.tl.get(), format, a, dir, start == 0, &lastTop, &reach);
      p.widest = reach;
      p.bounds = p.tl->boundingRect();
      const int n = p.tl->lineCount();
      int keep = -1;  // the lines it keeps, where they end before its text does
      if (aim) {
        for (int k = 1; k < n; ++k) {
          const QTextLine line = p.tl->lineAt(k);
          if (line.textStart() == spareAt - start) {
            keep = k;
            break;
          }
          if (line.textStart() > spareAt - start) break;
        }
      }
      const auto takeAll = [&] {
        p.length = p.laidLength;
        p.lines = n;
        p.height = height;
        return std::move(p);
      };
      // The paragraph's end, or a box with no width yet: nobody sees where
      // such a line breaks.
      if (keep < 0 && (end == textLength || (n < 2 && PageWidth() < 0))) return takeAll();
      if (keep < 0 && n >= 2) keep = n - 1;
      if (keep < 0) continue;
      // Qt gives no line without text, so the lines kept hold some and the
      // lines laid out move on. Were it ever to, the piece takes all the text
      // it laid out: a piece of no text would stop the paragraph's layout
      // there, and the pause would only start over at once.
      const int length = p.tl->lineAt(keep).textStart();
      Q_ASSERT_X(length > 0, "BoxLayout", "Qt gave a line of no text");
      if (length <= 0) return takeAll();
      p.length = length;
      p.lines = keep;
      p.height = p.tl->lineAt(keep).y() + HeightsOf(format, p.tl->lineAt(keep)).adjustment;
      return p;
    }
  }

  std::unique_ptr<QTextLayout> NewLayout(const QString& text,
                                         const QList<QTextLayout::FormatRange>& formats,
                                         const QTextOption& option) const {
    auto tl = std::make_unique<QTextLayout>(text, doc->defaultFont());
    tl->setCacheEnabled(true);
    tl->setTextOption(option);
    tl->setFormats(formats);
    return tl;
  }

  // Lays out more of a long paragraph from where its pieces end, taking its
  // spare pieces where the lines meet them; every piece holds text
  // (LayPiece), so each step moves on. Stops once both the offset `until`
  // and the height `untilY` are reached, or past the offset `settled` once
  // `budget` pieces were laid afresh there or `stopAt` is reached (a
  // negative `settled`: no such stop). `changed` gets the stretch of lines
  // laid afresh, below the paragraph's first line.
  void Advance(const QTextBlock& block, Long& l, int until, qreal untilY, int settled, int budget,
               std::pair<qreal, qreal>* changed, int stopAt = INT_MAX) const {
    const int textLength = l.TextLength();
    if (l.Complete()) return;
    const QTextOption option = OptionFor(block, l.format);
    const Across a = AcrossFor(l.format, block.textDirection());
    Reader reader(block, l.runs);
    size_t next = 0;
    int s = l.laidTo;
    qreal y = l.tops.back();
    int fresh = 0;
    while (s < textLength && (s < until || y < untilY) &&
           !(settled >= 0 && s >= settled && (fresh >= budget || s >= stopAt))) {
      while (next < l.rest.size() && l.rest[next].pos < s) ++next;
      if (next < l.rest.size() && l.rest[next].pos == s) {
        Spare& spare = l.rest[next];
        const bool fits = (spare.piece.start == 0) == (s == 0) &&
                          spare.formatIndex == l.formatIndex &&
                          s + spare.piece.laidLength <= textLength;
        if (fits) {
          Piece& p = spare.piece;
          l.widest = qMax(l.widest, p.widest);
          l.bounds |= p.bounds;
          p.start = s;
          s += p.length;
          y += p.height;
          l.tops.push_back(y);
          l.pieces.push_back(std::move(p));
          ++next;
          continue;
        }
      }
      const int spareAt = next < l.rest.size() ? l.rest[next].pos : -1;
      Piece p = LayPiece(block, l.format, option, a, reader, s, textLength, spareAt);
      if (settled >= 0 && s >= settled) ++fresh;
      l.widest = qMax(l.widest, p.widest);
      l.bounds |= p.bounds;
      if (changed->first < 0) changed->first = y;
      s += p.length;
      y += p.height;
      changed->second = y;
      l.tops.push_back(y);
      l.pieces.push_back(std::move(p));
    }
    l.laidTo = s;
    if (l.Complete()) {
      l.rest.clear();
      l.restHeight = 0;
      return;
    }
    // The old pieces taken, and those the lines laid out have passed, are of
    // no more use; one they end inside stays for the lines it has past them.
    std::erase_if(l.rest,
                  [&](const Spare& r) { return !r.piece.tl || r.pos + r.piece.length <= s; });
    // The rest is as tall as the lines the old pieces have there (the
    // paragraph keeps its height while the lines laid out again keep theirs,
    // and the scroll bar stays), and the text between them as tall as the
    // text laid out so far is for its length.
    qreal known = 0;
    int covered = 0;
    for (const Spare& r : l.rest) {
      if (r.pos >= s) {
        known += r.piece.height;
        covered += r.piece.length;
        continue;
      }
      if (r.formatIndex != l.formatIndex) continue;
      qreal top = r.piece.height;  // of its first line that starts past the lines laid out
      for (int k = 0; k < r.piece.lines; ++k) {
        const QTextLine line = r.piece.tl->lineAt(k);
        if (r.pos + line.textStart() >= s) {
          top = line.y() + HeightsOf(l.format, line).adjustment;
          break;
        }
      }
      known += r.piece.height - top;
      covered += r.pos + r.piece.length - s;
    }
    const int unknown = std::max(0, textLength - s - covered);
    l.restHeight = known + (s > 0 ? y / s * unknown : 0);
  }

  // Lays out a long paragraph, with what the long paragraphs a change
  // touched left (`left`; its spares in this paragraph are taken from
  // `left.next` on). `settled`: where the edit ends, in the document.
  Long LayLong(const QTextBlock& block, const QTextBlockFormat& format, Leftovers& left, int settled,
               std::pair<qreal, qreal>* changed) const {
    Long l;
    l.pos = block.position();
    l.length = block.length();
    l.format = format;
    l.formatIndex = block.blockFormatIndex();
    for (KeptRuns& k : left.kept) {
      if (k.start == l.pos && k.end == l.pos + l.TextLength()) l.runs = std::move(k.runs);
    }
    std::vector<Spare>& spares = left.spares;
    size_t& next = left.next;
    while (next < spares.size() && spares[next].pos < l.pos) ++next;
    const auto mine =
        std::partition_point(spares.begin() + static_cast<std::ptrdiff_t>(next), spares.end(),
                             [&](const Spare& r) { return r.pos < l.pos + l.TextLength(); });
    l.rest.reserve(static_cast<size_t>(mine - spares.begin()) - next);
    l.pieces.reserve(l.rest.capacity() + 4);
    l.tops.reserve(l.rest.capacity() + 5);
    for (; next < spares.size() && spares[next].pos < l.pos + l.TextLength(); ++next) {
      spares[next].pos -= l.pos;
      l.rest.push_back(std::move(spares[next]));
    }
    // Past the edit, a few pieces laid afresh show whether the lines meet
    // the old ones again; the screen's worth is laid out when it is painted.
    // Nor does it lay out more than was laid out before the edit.
    constexpr int kBudget = 2;
    int stopAt = INT_MAX;
    for (int end : left.pending) {
      if (end >= std::max(settled, l.pos) && end < l.pos + l.TextLength()) stopAt = std::min(stopAt, end - l.pos);
    }
    Advance(block, l, l.TextLength(), qreal(INT_MAX), settled < 0 ? -1 : std::max(0, settled - l.pos),
            kBudget, changed, stopAt);
    return l;
  }

  // Whether a record's lines are those of the paragraph: it starts where the
  // record does, with its length.
  static bool Holds(const QTextBlock& block, const Long& l) {
    return block.isValid() && block.position() == l.pos && block.length() == l.length;
  }

  // Lays out a long paragraph as far as a query needs.
  void Reach(const QTextBlock& block, Long& l, int until, qreal untilY) {
    if (l.Complete() || (l.laidTo >= until && l.tops.back() >= untilY)) return;
    if (Held("more lines of the long paragraph", l.pos)) return;
    std::pair<qreal, qreal> changed{-1, 0};
    Advance(block, l, until, untilY, -1, 0, &changed);
    Settle(block, l, changed);
  }

  // After more of a long paragraph was laid out outside an edit: its height,
  // and what is to be painted again. What lies below it moves by as much as
  // its lines came out taller or shorter than reckoned.
  void Settle(const QTextBlock& block, const Long& l, const std::pair<qreal, qreal>& changed) {
    if (!Holds(block, l)) return;
    const qreal top = TextTop(block);
    const qreal bottom = Top(block) + FromUnits(block.lineCount());
    const bool wider = Reached(l);
    if (Store(block, Gap(block, block.blockFormat()) + l.Height())) {
      height = ContentHeight();
      // A view below moves with it inside its scroll range: up before the
      // document is told shorter, down once it is told taller.
      const qreal by = Top(block) + FromUnits(block.lineCount()) - bottom;
      if (by < 0) emit q->MovedBelow(bottom, by);
      emit q->documentSizeChanged(q->documentSize());
      if (by > 0) emit q->MovedBelow(bottom, by);
      emit q->update(QRectF(0, top + std::max<qreal>(changed.first, 0) - kGlyphReach, 1e9, 1e9));
    } else {
      if (wider) emit q->documentSizeChanged(q->documentSize());
      if (changed.first >= 0)
        emit q->update(QRectF(0, top + changed.first - kGlyphReach, 1e9,
                              changed.second - changed.first + 2 * kGlyphReach));
    }
    if (!l.Complete()) finish->start(kPause);
  }

  Long* MutableLong(int blockPos) { return const_cast<Long*>(FindLong(blockPos)); }

  // When the typing pauses, the rest of the long paragraphs is laid out, a
  // stretch at a time.
  static constexpr int kPause = 200;  // ms
  void FinishSome() {
    if (busy) return;
    if (unreported) {
      finish->start(kPause);
      return;
    }
    for (Long& l : longs) {
      const QTextBlock block = doc->findBlock(l.pos);
      if (l.Complete() || !Holds(block, l)) continue;
      std::pair<qreal, qreal> changed{-1, 0};
      Advance(block, l, l.laidTo + 64 * pieceChars, 0, -1, 0, &changed);
      Settle(block, l, changed);
      if (!l.Complete()) {
        finish->start(0);
        return;
      }
    }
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
  bool IsWide(qreal reach) const {
    const qreal page = PageWidth();
    return page >= 0 && Fixed(Margin()) + reach + Fixed(Margin()) > page;
  }
  // The lines of a long paragraph laid out after its record was made (at a
  // pause, or as a query needed them) may reach further: its record of a
  // wide paragraph follows them. True when the document grew wider.
  bool Reached(const Long& l) {
    if (!IsWide(l.widest)) return false;
    auto it = std::lower_bound(wides.begin(), wides.end(), l.pos,
                               [](const Wide& w, int p) { return w.pos < p; });
    const bool held = it != wides.end() && it->pos == l.pos;
    if (held && it->reach >= l.widest) return false;
    const qreal before = Widest();
    if (held) {
      it->reach = l.widest;
    } else {
      wides.insert(it, {l.pos, l.length, l.widest});
    }
    return Widest() != before;
  }

  // What a block's layout gives the rest of the document.
  struct Made {
    std::vector<Long> longs;
    std::vector<Wide> wides;
  };

  // Lays a block out with what a change left of the long paragraphs it
  // touched; true when its height changed. `changed`, where given, gets the
  // stretch of it to be painted again, from the block's top: the lines laid
  // out again and their bullet.
  bool Update(const QTextBlock& block, Leftovers& left, int settled, Made& made,
              std::pair<qreal, qreal>* changed) {
    const QTextBlockFormat format = block.blockFormat();
    const qreal gap = Gap(block, format);
    const int revision = Stamp(block);
    qreal lines;
    qreal reach = 0;
    const QTextLayout* firstLines = nullptr;  // where the first line was laid out again
    if (IsLongText(block)) {
      std::pair<qreal, qreal> laid{-1, 0};
      made.longs.push_back(LayLong(block, format, left, settled, &laid));
      Long& l = made.longs.back();
      l.revision = revision;
      lines = l.Height();
      reach = l.widest;
      if (changed) {
        *changed = laid.first < 0 ? std::pair<qreal, qreal>{gap, gap} : std::pair{gap + laid.first, gap + laid.second};
      }
      if (laid.first == 0) firstLines = l.pieces.front().tl.get();
      block.layout()->clearLayout();
    } else {
      // Till it is laid out again, a paragraph keeps the lines it had before
      // the change (Qt leaves them), and a bullet drawn then stood within
      // its first line's height.
      const QTextLayout* old = block.layout();
      const QTextLine before = changed && old->lineCount() > 0 ? old->lineAt(0) : QTextLine();
      const std::pair<qreal, qreal> oldFirst =
          before.isValid() ? std::pair{gap + before.y(), gap + before.y() + before.height()}
                           : std::pair<qreal, qreal>{0, 0};
      lines = LayBlock(block, format, &reach);
      if (changed) *changed = {std::min<qreal>(0, oldFirst.first), std::max(gap + lines, oldFirst.second)};
      firstLines = block.layout();
    }
    // A bullet stands within its first line, unless the paragraph's line
    // height is set (one smaller than the first character's): then the
    // whole of it is painted again. (Reading its size costs a font's
    // metrics, too much to pay for each paragraph of a long paste.)
    if (changed && firstLines && format.lineHeightType() != QTextBlockFormat::SingleHeight &&
        DrawsBullet(block)) {
      const qreal top = Top(block);
      const QRectF bullet = BulletRect(QPointF(0, top + gap), block, firstLines);
      if (!bullet.isNull()) {
        changed->first = std::min(changed->first, bullet.top() - top);
        changed->second = std::max(changed->second, bullet.bottom() - top);
      }
    }
    if (IsWide(reach)) made.wides.push_back({block.position(), block.length(), reach});
    return Store(block, gap + lines);
  }

  // Records on a paragraph about to be laid out what it is laid out for
  // (LaidFor); returns the revision given it.
  int Stamp(const QTextBlock& block) {
    lastStamp = lastStamp > kLowestStamp ? lastStamp - 1 : -1;
    QTextBlock b = block;
    b.setRevision(lastStamp);
    auto* laid = dynamic_cast<LaidFor*>(b.userData());
    if (!laid) {
      laid = new LaidFor;
      b.setUserData(laid);
    }
    laid->revision = lastStamp;
    laid->format = b.blockFormatIndex();
    laid->mark = b.charFormatIndex();
    laid->length = b.length();
    return lastStamp;
  }

  // The paragraphs a change touched: from the one that holds its start to
  // the one that holds its reported end, and on to the first paragraph past
  // that whose lines were laid out for what it holds now (LaidFor). Qt may
  // report a change shorter than the one it made: an undo that puts back
  // list paragraphs may be reported with less than nothing removed and an
  // added count as much short, or ending before characters whose formats
  // the step changed further on, and one that puts back paragraph ends may
  // end a character short. Past the reported end such an undo may have
  // written the text of a paragraph, its paragraph format or its mark, or
  // put the paragraph back new; at the report a paragraph Qt wrote into
  // still holds the lines laid out before, of its old length or not. (A
  // change of characters' formats alone there is not found: see LaidFor.)
  // Before the change's start no step of it went, and past the paragraphs
  // found the text is the old text moved by `delta`.
  struct Extent {
    QTextBlock first, last;
    int start;       // where the first starts, in the old text as in the new
    int oldEnd;      // where the last ends, in the old text
    int reportedEnd;  // where the one that holds the reported end ends, in the old text
  };
  Extent ExtentOf(int from, int added, int delta) const {
    QTextBlock first = doc->findBlock(from);
    if (!first.isValid()) first = doc->lastBlock();
    QTextBlock last = doc->findBlock(from + added);
    if (!last.isValid()) last = doc->lastBlock();
    const int reportedEnd = last.position() + last.length() - delta;
    for (QTextBlock b = last.next(); b.isValid() && !KeptLines(b, delta); b = b.next()) last = b;
    return {first, last, first.position(), last.position() + last.length() - delta, reportedEnd};
  }
  // Whether a paragraph past a change's reported end holds what its lines
  // were laid out for; a long one's lines are those of the record that
  // stood `delta` before it, made when the paragraph was given its revision.
  bool KeptLines(const QTextBlock& b, int delta) const {
    if (!LaidFor::StandsFor(b)) return false;
    if (!IsLongText(b)) return true;
    const Long* l = FindLong(b.position() - delta);
    return l && l->revision == b.revision();
  }

  // What the long paragraphs of `touched` leave to their new layout (see
  // Leftovers), across `change`.
  Leftovers TakeLeftovers(records::Span touched, const records::Change& change) {
    Leftovers left;
    size_t pieces = 0;
    for (size_t i = touched.first; i < touched.last; ++i) pieces += longs[i].pieces.size() + longs[i].rest.size();
    left.spares.reserve(pieces);
    const auto offer = [&](int at, Piece& p, int format) {
      if (const int after = records::AfterChange(at, p.laidLength, change); after >= 0)
        left.spares.push_back({after, std::move(p), format});
    };
    for (size_t i = touched.first; i < touched.last; ++i) {
      Long& l = longs[i];
      if (RunIndex runs = l.TakeRunsBefore(change.from, change.removed); !runs.starts.empty())
        left.kept.push_back({l.pos, l.pos + l.TextLength() + change.delta, std::move(runs)});
      if (!l.Complete()) {
        if (const int end = records::AfterChange(l.pos + l.laidTo, 0, change); end >= 0) left.pending.push_back(end);
      }
      const auto own = static_cast<std::ptrdiff_t>(left.spares.size());
      for (Piece& p : l.pieces) offer(l.pos + p.start, p, l.formatIndex);
      const auto fromRest = static_cast<std::ptrdiff_t>(left.spares.size());
      for (Spare& r : l.rest) offer(l.pos + r.pos, r.piece, r.formatIndex);
      // The first old piece left may start before the lines laid out end.
      std::inplace_merge(left.spares.begin() + own, left.spares.begin() + fromRest, left.spares.end(),
                         [](const Spare& a, const Spare& b) { return a.pos < b.pos; });
    }
    return left;
  }

  void LayAll() {
    const QScopedValueRollback<bool> guard(busy, true);
    width = PageWidth();
    Leftovers none;
    Made made;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) Update(b, none, -1, made, nullptr);
    longs = std::move(made.longs);
    wides = std::move(made.wides);
    lastLaidOut = {0, doc->blockCount() - 1};
    laidOut = true;
    chars = doc->characterCount();
    height = ContentHeight();
  }
  // A box that was never shown has no page yet: like Qt's own layout, this
  // one lays nothing out for it.
  bool NoPage() const { return doc->pageSize().isNull(); }
  bool Ensure() {
    if (NoPage()) return false;
    if (!laidOut || width != PageWidth()) {
      if (Held("the whole document", 0)) return false;
      LayAll();
    }
    return true;
  }

  // The layout and offset that hold a position of a block, and the position
  // within that layout.
  struct Place {
    const QTextLayout* tl;
    QPointF offset;  // where the layout is drawn
    int rel;
  };
  Place PlaceOf(const QTextBlock& block, int pos) {
    const int rel = pos - block.position();
    if (Long* l = MutableLong(block.position())) {
      Reach(block, *l, rel + 1, 0);
      const qreal top = TextTop(block);
      const int i = l->PieceAt(rel);
      const Piece& p = l->pieces[static_cast<size_t>(i)];
      return {p.tl.get(), QPointF(0, top + l->tops[static_cast<size_t>(i)]), rel - p.start};
    }
    return {block.layout(), QPointF(0, TextTop(block)), rel};
  }
};

BoxLayout::BoxLayout(QTextDocument* doc, int longBlock, int piece)
    : QAbstractTextDocumentLayout(doc), d_(new State(this, doc, longBlock, piece)) {}

BoxLayout::~BoxLayout() = default;

void BoxLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
  d_->unreported = false;  // the document and the report agree again
  if (!d_->missNextChange) {
    LayOutChange(from, charsRemoved, charsAdded);
    return;
  }
  d_->missNextChange = false;
  std::vector<std::pair<int, RunIndex>> missed;
  for (State::Long& l : d_->longs) missed.emplace_back(l.pos, std::exchange(l.runs, {}));
  LayOutChange(from, charsRemoved, charsAdded);
  for (auto& [pos, runs] : missed) {
    if (State::Long* l = d_->MutableLong(pos)) l->runs = std::move(runs);
  }
}

void BoxLayout::MissNextChangeForRuns() { d_->missNextChange = true; }

void BoxLayout::SetUnreported(bool unreported) { d_->unreported = unreported; }


QString BoxLayout::CheckPieces() const {
  if (!d_->askedEarly.isEmpty()) return d_->askedEarly;
  for (const State::Long& l : d_->longs) {
    const QTextBlock block = d_->doc->findBlock(l.pos);
    const QString where = QStringLiteral("the long paragraph at %1").arg(l.pos);
    if (block.position() != l.pos || block.length() != l.length)
      return where + QStringLiteral(" of %1 characters: the document has none there").arg(l.length);
    const QString text = block.text();
    Runs runs;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
      AddRun(runs, it.fragment().position() - l.pos, it.fragment().charFormat());
    int next = 0;
    for (const Piece& p : l.pieces) {
      if (p.start != next)
        return where + QStringLiteral(": a piece starts at %1 where the one before ends at %2")
                           .arg(l.pos + p.start)
                           .arg(l.pos + next);
      next = p.start + p.length;
      if (const int at = FirstDifference(text, runs, *p.tl, p.start, p.laidLength); at >= 0)
        return where + QStringLiteral(": the piece at %1 holds other text or formats from %2")
                           .arg(l.pos + p.start)
                           .arg(l.pos + p.start + at);
    }
    if (next != l.laidTo)
      return where + QStringLiteral(": its pieces end at %1, laid out to %2").arg(l.pos + next).arg(l.pos + l.laidTo);
    for (const Spare& r : l.rest) {
      if (!r.piece.tl) continue;  // taken already
      if (const int at = FirstDifference(text, runs, *r.piece.tl, r.pos, r.piece.laidLength); at >= 0)
        return where + QStringLiteral(": the spare piece at %1 holds other text or formats from %2")
                           .arg(l.pos + r.pos)
                           .arg(l.pos + r.pos + at);
    }
  }
  return {};
}

QString BoxLayout::CheckKeptRuns() const {
  for (const State::Long& l : d_->longs) {
    if (l.runs.starts.empty()) continue;
    const QTextBlock block = d_->doc->findBlock(l.pos);
    const QString where = QStringLiteral("the long paragraph at %1").arg(l.pos);
    if (block.position() != l.pos || block.length() != l.length)
      return where + QStringLiteral(" of %1 characters: the document has none there").arg(l.length);
    if (l.runs.first != block.begin())
      return where + QStringLiteral(": its run handles were taken with another first stretch");
    if (l.runs.end != block.end())
      return where + QStringLiteral(": its run handles were taken with another end");
    // Every stretch of the paragraph: Qt steps on a run at a time, back a
    // stretch at a time.
    std::vector<RunStart> stretches;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
      stretches.push_back({it.fragment().position() - l.pos, it});
    for (QTextBlock::iterator it = block.end(), first = block.begin(); !(it == first);) {
      --it;
      stretches.push_back({it.fragment().position() - l.pos, it});
    }
    std::sort(stretches.begin(), stretches.end(),
              [](const RunStart& a, const RunStart& b) { return a.at < b.at; });
    for (const RunStart& r : l.runs.starts) {
      const auto [s, e] = std::equal_range(stretches.begin(), stretches.end(), r,
                                           [](const RunStart& a, const RunStart& b) { return a.at < b.at; });
      if (std::none_of(s, e, [&](const RunStart& x) { return x.it == r.it; })) {
        return where + QStringLiteral(": its run handle at %1 names no stretch that starts there")
                           .arg(l.pos + r.at);
      }
    }
  }
  return {};
}

QString BoxLayout::CheckRecords() const {
  if (QString order = records::InOrder(d_->longs, "long paragraph"); !order.isEmpty()) return order;
  if (QString order = records::InOrder(d_->wides, "wide paragraph"); !order.isEmpty()) return order;
  for (const State::Wide& w : d_->wides) {
    const QTextBlock block = d_->doc->findBlock(w.pos);
    if (block.position() != w.pos || block.length() != w.length)
      return QStringLiteral("the wide paragraph at %1 of %2 characters: the document has none there")
          .arg(w.pos)
          .arg(w.length);
  }
  // Laid out for another width, the records wait for the next query.
  if (!d_->laidOut || d_->width != d_->PageWidth()) return {};
  for (const State::Long& l : d_->longs) {
    const auto it = std::lower_bound(d_->wides.begin(), d_->wides.end(), l.pos,
                                     [](const State::Wide& w, int p) { return w.pos < p; });
    const bool recorded = it != d_->wides.end() && it->pos == l.pos;
    if (recorded != d_->IsWide(l.widest) || (recorded && it->reach != l.widest)) {
      return QStringLiteral("the long paragraph at %1: its lines laid out reach %2 px, its record of a "
                            "wide paragraph %3")
          .arg(l.pos)
          .arg(l.widest)
          .arg(recorded ? QStringLiteral("%1 px").arg(it->reach) : QStringLiteral("is missing"));
    }
  }
  return {};
}

std::pair<int, int> BoxLayout::LastChangeLaidOut() const { return d_->lastLaidOut; }

void BoxLayout::LayOutChange(int from, int charsRemoved, int charsAdded) {
  QTextDocument* doc = d_->doc;
  if (d_->NoPage()) {
    d_->laidOut = false;
    d_->longs.clear();
    d_->wides.clear();
    return;
  }
  // A new page, a new width, or Qt's word that the whole document is to be
  // laid out again (as if all of it were new, which no edit is).
  const bool whole = charsRemoved == 0 && charsAdded >= doc->characterCount();
  if (!d_->laidOut || d_->width != d_->PageWidth() || whole) {
    d_->LayAll();
    emit documentSizeChanged(documentSize());
    emit update(QRectF(0, 0, 1e9, 1e9));
    return;
  }
  d_->busy = true;
  const qreal widthBefore = d_->Widest();
  // Qt reports the change of the whole document when it empties it (before
  // filling it anew) as one that added nothing, though the emptied document
  // holds a paragraph end: the text moved by what the document's length
  // says, and a report whose lengths do not add up leaves nothing of the
  // old layout to the new one. Nor does one with fewer than none removed
  // (Qt's for an undo that puts back list paragraphs): it says nothing of
  // where the old text that changed ends, so no piece can be known to lie
  // past it.
  const int delta = doc->characterCount() - d_->chars;
  const bool consistent = charsRemoved >= 0 && charsAdded - charsRemoved == delta;
  d_->chars = doc->characterCount();

  const State::Extent extent = d_->ExtentOf(from, charsAdded, delta);
  d_->lastLaidOut = {extent.first.blockNumber(), extent.last.blockNumber()};
  const records::Span longs = records::Touched(d_->longs, extent.start, extent.oldEnd);
  const records::Span wides = records::Touched(d_->wides, extent.start, extent.oldEnd);
  // Only the paragraphs up to the reported end hand pieces on: past it, the
  // report does not say where a change in a paragraph's text lies.
  State::Leftovers left;
  if (consistent) {
    const records::Span reported{longs.first, records::Touched(d_->longs, extent.start, extent.reportedEnd).last};
    left = d_->TakeLeftovers(reported, {from, charsRemoved, delta});
  }
  // The paragraph right after the change may have lost its first stretch to
  // it (Qt joins stretches past the end of a step).
  if (longs.last < d_->longs.size() && d_->longs[longs.last].pos == extent.oldEnd) d_->longs[longs.last].runs = {};

  State::Made made;
  bool moved = false;
  // What is painted again: a bullet may reach past its paragraph's lines.
  qreal changedTop = qInf(), changedBottom = -qInf();
  for (QTextBlock b = extent.first; b.isValid(); b = b.next()) {
    std::pair<qreal, qreal> changed;
    moved |= d_->Update(b, left, from + charsAdded, made, &changed);
    changedTop = std::min(changedTop, d_->Top(b) + changed.first);
    changedBottom = std::max(changedBottom, d_->Top(b) + changed.second);
    if (b == extent.last) break;
  }
  // Typing restarts the wait for a pause before the rest of a long
  // paragraph is laid out.
  // Lines past those laid out again may have moved in such a paragraph, its
  // height kept, so what is shown below the edit is painted again.
  const bool leftUnfinished =
      std::any_of(made.longs.begin(), made.longs.end(), [](const State::Long& l) { return !l.Complete(); });
  const bool unfinished = d_->finish->isActive() || leftUnfinished;
  records::Splice(d_->longs, longs, std::move(made.longs), delta);
  records::Splice(d_->wides, wides, std::move(made.wides), delta);
  moved |= d_->Widest() != widthBefore;

  // The block after keeps its lines, but its gap depends on the one before.
  if (const QTextBlock after = extent.last.next(); after.isValid()) {
    moved |= State::Store(after, State::Gap(after, after.blockFormat()) + d_->LinesHeight(after));
  }
  if (const qreal height = d_->ContentHeight(); height != d_->height) {
    d_->height = height;
    moved = true;
  }
  d_->busy = false;
  if (unfinished) d_->finish->start(State::kPause);
  if (moved) {
    emit documentSizeChanged(documentSize());
    emit update(QRectF(0, changedTop - kGlyphReach, 1e9, 1e9));
  } else if (leftUnfinished) {
    emit update(QRectF(0, changedTop - kGlyphReach, 1e9, 1e9));
  } else {
    emit update(QRectF(0, changedTop - kGlyphReach, 1e9, changedBottom - changedTop + 2 * kGlyphReach));
  }
}

QSizeF BoxLayout::documentSize() const {
  if (!d_->Ensure()) return {};
  const qreal page = d_->PageWidth();
  const qreal margin = Fixed(d_->Margin());
  const qreal width = page < 0 ? 0 : qMax(page, margin + d_->Widest() + margin);
  return {width, margin + d_->ContentHeight() + margin};
}

int BoxLayout::pageCount() const { return 1; }

QRectF BoxLayout::frameBoundingRect(QTextFrame*) const { return {QPointF(0, 0), documentSize()}; }

QRectF BoxLayout::blockBoundingRect(const QTextBlock& block) const {
  if (!block.isValid() || block.document() != d_->doc || d_->busy) return {};
  if (!d_->Ensure()) return {};
  QRectF rect;
  if (const State::Long* l = d_->FindLong(block.position())) {
    rect = l->bounds;
    rect.setHeight(l->Height());
  } else {
    rect = block.layout()->boundingRect();
  }
  rect.moveTopLeft(QPointF(Fixed(d_->Margin()), d_->TextTop(block)));
  return rect;
}

bool BoxLayout::IsLong(const QTextBlock& block) const {
  if (!d_->Ensure()) return false;
  return d_->FindLong(block.position()) != nullptr;
}

bool BoxLayout::IsLaidOutWhole(const QTextBlock& block) const {
  if (!d_->Ensure()) return false;
  const State::Long* l = d_->FindLong(block.position());
  return !l || l->Complete();
}

bool BoxLayout::HasLong() const { return d_->Ensure() && !d_->longs.empty(); }

QRectF BoxLayout::CaretRect(int pos) const {
  if (!d_->Ensure()) return {};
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
  if (!d_->Ensure()) return {};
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

bool BoxLayout::LayOutBetween(qreal top, qreal bottom) {
  if (!d_->Ensure() || d_->busy) return false;
  bool laid = false;
  for (QTextBlock block = d_->BlockAt(top); block.isValid(); block = block.next()) {
    const qreal blockTop = d_->TextTop(block);
    if (blockTop > bottom) break;
    State::Long* l = d_->MutableLong(block.position());
    if (!l || l->Complete()) continue;
    const int before = l->laidTo;
    d_->Reach(block, *l, 0, bottom - blockTop + 1);
    laid |= l->laidTo != before;
  }
  return laid;
}

int BoxLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const {
  if (!d_->Ensure()) return accuracy == Qt::ExactHit ? -1 : 0;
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
  State::Long* l = d_->MutableLong(block.position());
  if (l) d_->Reach(block, *l, 0, point.y() - d_->TextTop(block) + 1);
  const qreal y = point.y() - d_->TextTop(block);  // below the block's first line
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
      const size_t i = static_cast<size_t>(l->PieceAtY(y));
      const Piece& p = l->pieces[i];
      tl = p.tl.get();
      lines = p.lines;
      start = p.start;
      pieceTop = l->tops[i];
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

// Where the bullet of a list paragraph is drawn: left of its first line, as
// Qt places it, but sized and placed by the paragraph's first character, as a
// file read back gives the paragraph mark that format. (Qt sizes it by the
// paragraph mark, which keeps the size the paragraph was started in: after
// Enter behind a large heading and a smaller size picked for the new line,
// a bullet as large as the heading's.) Only an empty paragraph has no first
// character; its bullet is sized by its mark, as its line is. A cursor at
// the paragraph's start reads just that: the format of the character after
// it, or in an empty paragraph the mark's. (Qt's first stretch of the
// paragraph would do too, but it reaches as far as that format runs, over
// as many pieces of Qt's store as a long paragraph's edits left there, and
// reading it steps through them all.)
//
// It stands beside its first word: where Qt places it on a line of one size,
// from the line's top, but moved down as far as the line's baseline lies
// below that of a line of the first character's format alone (a larger word
// further on the line pushes the baseline down). Its middle so stands about
// half that format's ascent less its descent above the baseline, and on a
// line of one size on the very pixels where Qt draws it. It lies within the
// first character's ascent and descent of the baseline, so within its first
// line: a change that moves it lays that line out again, whose old and new
// place are painted again.
QRectF BulletRect(const QPointF& offset, const QTextBlock& block, const QTextLayout* tl) {
  if (tl->lineCount() == 0) return {};
  const QFont font = QTextCursor(block).charFormat().font();
  const QFontMetrics metrics(font);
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
  const qreal drop = firstLine.ascent() - QFontMetricsF(font).ascent();
  r.translate(xoff, (metrics.height() / 2) - (side / 2) + drop);
  return r;
}

void DrawBullet(QPainter* painter, const QPointF& offset, const QTextBlock& block,
                const QTextLayout* tl, const QBrush& ink, const QTextCharFormat* selection) {
  const QRectF r = BulletRect(offset, block, tl);
  if (r.isNull()) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  if (selection) painter->fillRect(r, selection->background());
  painter->setBrush(ink);
  painter->setPen(Qt::NoPen);
  painter->drawEllipse(r);
  painter->restore();
}

void BoxLayout::draw(QPainter* painter, const PaintContext& context) {
  if (!d_->Ensure()) return;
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
    State::Long* l = d_->MutableLong(blpos);
    if (l) d_->Reach(block, *l, 1, clipBottom - d_->TextTop(block) + 1);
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
    if (DrawsBullet(block)) {
      DrawBullet(painter, QPointF(0, top), block, firstLayout, context.palette.text(), selFormat);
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
      for (size_t i = static_cast<size_t>(l->PieceAtY(clipTop - top - kGlyphReach));
           i < l->pieces.size(); ++i) {
        const Piece& p = l->pieces[i];
        const qreal pieceTop = top + l->tops[i];
        if (pieceTop > clipBottom + kGlyphReach) break;
        const bool last = i + 1 == l->pieces.size();
        // With a selection, each piece paints its own rows: where a glyph of
        // the next piece's first line reaches up into them, this piece paints
        // it (from the line it holds past its own), with this piece's
        // selection.
        QRectF rows = clip;
        if (i > 0) rows.setTop(std::max(clip.top(), pieceTop));
        if (!last) rows.setBottom(std::min(clip.bottom(), pieceTop + p.height));
        QList<QTextLayout::FormatRange> own = selections;
        for (QTextLayout::FormatRange& r : own) r.start -= p.start;
        const QPointF offset(0, pieceTop);
        if (own.isEmpty()) {
          // Line by line, only the lines it keeps: every glyph painted once
          // and whole, also where it reaches out of its line.
          for (int k = 0; k < p.lines; ++k) {
            const QTextLine line = p.tl->lineAt(k);
            const qreal y = pieceTop + line.y();
            if (y > clip.bottom() + kGlyphReach || y + line.height() < clip.top() - kGlyphReach)
              continue;
            line.draw(painter, offset + p.tl->position());
          }
        } else {
          // Across, Qt clips the text of a layout that holds some of a
          // selection to the layout's bounds and the clip, which cuts a
          // glyph that reaches into a margin. Every piece of a paragraph
          // with a selection is cut so, as one layout of the whole paragraph
          // would be, whether the selection reaches the piece or not: what
          // the paragraph shows does not hang on where its pieces start.
          const qreal left = std::max(clip.left(), p.tl->position().x() + l->bounds.left());
          painter->save();
          painter->setClipRect(QRectF(QPointF(left, rows.top()), QPointF(clip.right(), rows.bottom())),
                               Qt::IntersectClip);
          p.tl->draw(painter, offset, own, rows);
          painter->restore();
        }
        const int rel = (d_->ownCaretOn ? d_->ownCaret : -1) - blpos - p.start;
        if (rel >= 0 && (rel < p.length || (last && rel <= p.length))) {
          // No taller than its line, the rectangle repainted for it
          // (CaretRect): Qt draws it as tall as the text before it, which at
          // a line's start ends the line above.
          const QTextLine line = p.tl->lineForTextPosition(rel);
          painter->save();
          painter->setClipRect(QRectF(-1e6, pieceTop + line.y(), 2e6, line.height()), Qt::IntersectClip);
          p.tl->drawCursor(painter, offset, rel, cursorWidth);
          painter->restore();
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
