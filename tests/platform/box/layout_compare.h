// What the layout tests share: documents written as the reader and the frame
// write them, two typing boxes side by side (one laid out by Qt, the other by
// the box layout), findings reported by check, and rendered images compared
// with a tolerance.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWindow>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/glyph.h"
#include "platform/box/box_layout.h"
#include "platform/box/typing_box.h"
#include "platform/text_format.h"

namespace platform::layout_test {

// --- documents ---

// Stored glyphs from 8-bit codes.
inline QString Stored(std::initializer_list<int> codes) {
  QString s;
  for (int c : codes) s += StoredChar(static_cast<engine::GlyphCode>(c));
  return s;
}

inline QString Repeat(const QString& s, int n) { return s.repeated(n); }

// Words of ASCII letters and the upper codes the box's fonts draw, each
// followed by a space; the same for the same seed.
inline QString Words(int count, unsigned seed) {
  QString s;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  for (int w = 0; w < count; ++w) {
    int len = 1 + next() % 9;
    for (int i = 0; i < len; ++i) {
      unsigned r = next() % 146;  // 52 letters, then the codes 0xA1..0xFF but 0xAD
      int code = r < 26 ? 'a' + r : r < 52 ? 'A' + (r - 26) : 0xA1 + (r - 52);
      if (code >= 0xAD) ++code;
      s += StoredChar(static_cast<engine::GlyphCode>(code));
    }
    s += ' ';
  }
  return s;
}

// A word that never breaks at a space: n glyphs.
inline QString LongWord(int n, unsigned seed) {
  QString s = Words(n, seed);
  s.remove(' ');
  return s.left(n);
}

struct Look {
  const char* family = nullptr;
  double points = 0;
  bool bold = false, italic = false, underline = false;
  QColor color = {};
};

inline QTextCharFormat CharFormat(const Look& look) {
  QTextCharFormat f;
  if (look.family) SetFamily(f, look.family);
  if (look.points > 0) f.setFontPointSize(look.points);
  if (look.bold) f.setFontWeight(QFont::Bold);
  if (look.italic) f.setFontItalic(true);
  if (look.underline) f.setFontUnderline(true);
  if (look.color.isValid()) f.setForeground(look.color);
  return f;
}

// Writes a document as the reader and the frame do: runs of stored glyphs
// with their character formats, and paragraph settings through the box's own
// setters, which keep indents and bullets in the program's representation.
class Writer {
 public:
  explicit Writer(TypingBox& box) : box_(box), c_(box.document()) {
    c_.movePosition(QTextCursor::End);
  }
  // What is written between these reaches the document's layout as one
  // change, as a file read in does.
  Writer& BeginEdit() {
    c_.beginEditBlock();
    return *this;
  }
  Writer& EndEdit() {
    c_.endEditBlock();
    return *this;
  }
  Writer& Run(const QString& text, const Look& look = {}) {
    c_.insertText(lower_ ? text.toLower() : text, CharFormat(look));
    return *this;
  }
  // Runs from here on in lower case: no glyph reaches above its line.
  Writer& LowerCase() {
    lower_ = true;
    return *this;
  }
  // A new paragraph with default settings; its own character format is what
  // Enter after a run of that look gives it.
  Writer& Para(const Look& look = {}) {
    c_.insertBlock(QTextBlockFormat(), CharFormat(look));
    return *this;
  }
  // Settings of the paragraph being written. Indents in twips; a negative
  // first line hangs.
  Writer& Indents(int leftTwips, int firstLineTwips, int rightTwips) {
    box_.setTextCursor(c_);
    box_.SetSelIndent(leftTwips);
    box_.SetSelHangingIndent(-firstLineTwips);
    box_.SetSelRightIndent(rightTwips);
    return *this;
  }
  Writer& Align(Qt::Alignment alignment) {
    box_.setTextCursor(c_);
    box_.SetSelAlignment(alignment);
    return *this;
  }
  // Bullets on the last n paragraphs, as one selection.
  Writer& Bullets(int paragraphs = 1) {
    QTextCursor sel = c_;
    sel.movePosition(QTextCursor::PreviousBlock, QTextCursor::KeepAnchor, paragraphs - 1);
    box_.setTextCursor(sel);
    box_.SetSelBullet(true);
    return *this;
  }

 private:
  TypingBox& box_;
  QTextCursor c_;
  bool lower_ = false;
};

using Fill = std::function<void(Writer&)>;

// --- two boxes side by side ---

// Gives a document Qt's own layout back: with none set, the document makes
// one when asked. The caret width the widget gave the old one goes over.
inline void UseQtLayout(QTextDocument* doc) {
  const QVariant cursorWidth = doc->documentLayout()->property("cursorWidth");
  doc->setDocumentLayout(nullptr);
  if (cursorWidth.isValid()) doc->documentLayout()->setProperty("cursorWidth", cursorWidth);
}

// Gives a document the box layout with the given thresholds for long
// paragraphs, keeping the caret width as above.
struct Pieces {
  int longBlock = 4096;  // a paragraph longer than this is laid out in pieces
  int piece = 512;       // of about this many characters
};
inline void UseBoxLayout(QTextDocument* doc, Pieces pieces) {
  const QVariant cursorWidth = doc->documentLayout()->property("cursorWidth");
  doc->setDocumentLayout(new BoxLayout(doc, pieces.longBlock, pieces.piece));
  if (cursorWidth.isValid()) doc->documentLayout()->setProperty("cursorWidth", cursorWidth);
}

inline std::string LayoutClass(TypingBox* b) {
  return b->document()->documentLayout()->metaObject()->className();
}

inline void Settle() {
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// A pixel counts as different when a colour channel moves by more than this;
// a box may have only a few such pixels (a missing bullet or a caret one pixel
// off has far more).
inline constexpr int kChannelTolerance = 48;
inline constexpr int kDifferentPixelsAllowed = 8;
// Under a selection, where a long paragraph's pieces meet, the parts of
// glyphs that reach out of their line into the other piece's rows (a low
// descender, an accent over a capital, a selected glyph's edge) may be cut or
// painted in the other piece's colours: a few pixels per seam in view.
inline constexpr int kSeamPixelsAllowed = 48;

class Boxes {
 public:
  enum class Install { BeforeFill, AfterFill };
  // How many pixels of the two boxes' paintings may differ.
  int pixelsAllowed = kDifferentPixelsAllowed;

  Boxes(QSize size, const Fill& fill, Install install = Install::BeforeFill,
        Pieces pieces = {}) {
    window_.resize(2 * size.width() + 30, size.height() + 30);
    qt = new TypingBox(&window_);
    box = new TypingBox(&window_);
    sink_ = new QWidget(&window_);
    sink_->setFocusPolicy(Qt::StrongFocus);
    sink_->setGeometry(0, size.height() + 15, 10, 10);
    qt->setGeometry(5, 5, size.width(), size.height());
    box->setGeometry(size.width() + 20, 5, size.width(), size.height());
    QFont font;
    font.setFamilies({"DejaVu Sans"});
    font.setPointSizeF(12);
    for (TypingBox* b : {qt, box}) b->setFont(font);
    // The typing box lays itself out with the box layout.
    UseQtLayout(qt->document());
    if (install == Install::AfterFill) {
      UseQtLayout(box->document());
    } else {
      UseBoxLayout(box->document(), pieces);
    }
    window_.show();
    exposed_ = QTest::qWaitForWindowExposed(&window_);
    window_.activateWindow();
    active_ = QTest::qWaitForWindowActive(&window_, 1000);
    sink_->setFocus();
    for (TypingBox* b : {qt, box}) {
      Writer w(*b);
      fill(w);
      b->setTextCursor(QTextCursor(b->document()));
      b->document()->clearUndoRedoStacks();
    }
    Settle();
    if (install == Install::AfterFill) {
      UseBoxLayout(box->document(), pieces);
      Settle();
    }
  }

  bool Ready() const {
    return exposed_ && LayoutClass(qt) == "QTextDocumentLayout" &&
           LayoutClass(box) == BoxLayout::staticMetaObject.className();
  }
  bool Active() const { return active_; }
  void Unfocus() {
    sink_->setFocus();
    Settle();
  }
  // Both boxes the same way.
  void Both(const std::function<void(TypingBox&)>& act) {
    act(*qt);
    act(*box);
    Settle();
  }
  QWidget& Window() { return window_; }

  TypingBox* qt;   // Qt's own layout
  TypingBox* box;  // the box layout

 private:
  QWidget window_;
  QWidget* sink_;  // holds the focus so that neither box draws a caret
  bool exposed_ = false, active_ = false;
};

// --- findings ---

inline std::string Show(const QRectF& r) {
  std::ostringstream s;
  s << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
  return s.str();
}

inline std::string Show(const QPointF& p) {
  std::ostringstream s;
  s << "(" << p.x() << "," << p.y() << ")";
  return s.str();
}

inline bool Near(qreal a, qreal b) { return std::abs(a - b) <= 1.0 + 1e-6; }
inline bool Near(const QRectF& a, const QRectF& b) {
  return Near(a.left(), b.left()) && Near(a.top(), b.top()) && Near(a.right(), b.right()) &&
         Near(a.bottom(), b.bottom());
}

// Mismatches by check, with the first few of each spelled out, reported as
// one failure per check.
class Findings {
 public:
  explicit Findings(std::string where) : where_(std::move(where)) {}
  Findings(const Findings&) = delete;
  ~Findings() { Report(); }

  void Add(const std::string& check, const std::string& detail) {
    auto it = std::find_if(checks_.begin(), checks_.end(),
                           [&](const Check& c) { return c.name == check; });
    if (it == checks_.end()) it = checks_.insert(checks_.end(), Check{check, 0, {}});
    if (it->count++ < kShown) it->examples += "\n    " + detail;
  }
  const std::string& Where() const { return where_; }

 private:
  void Report() {
    for (const Check& c : checks_) {
      ADD_FAILURE() << where_ << ": " << c.name << " differs at " << c.count << " place"
                    << (c.count == 1 ? "" : "s") << (c.count > kShown ? ", the first:" : ":")
                    << c.examples;
    }
    checks_.clear();
  }
  static constexpr int kShown = 6;
  struct Check {
    std::string name;
    int count;
    std::string examples;
  };
  std::string where_;
  std::vector<Check> checks_;
};

// "pos 57 (block 2, line 1, column 12)", read from Qt's side.
inline std::string Where(QTextDocument* doc, int pos) {
  std::ostringstream s;
  s << "pos " << pos;
  QTextBlock b = doc->findBlock(pos);
  if (b.isValid()) {
    int col = pos - b.position();
    s << " (block " << b.blockNumber() << ", ";
    QTextLayout* l = b.layout();
    QTextLine line = l ? l->lineForTextPosition(col) : QTextLine();
    if (line.isValid()) s << "line " << line.lineNumber() << ", ";
    s << "column " << col << ")";
  }
  return s.str();
}

inline QAbstractTextDocumentLayout* Layout(TypingBox* b) { return b->document()->documentLayout(); }

// --- the checks ---

inline void CompareFrame(Boxes& b, Findings& f) {
  if (b.qt->viewport()->size() != b.box->viewport()->size()) {
    QSize q = b.qt->viewport()->size(), x = b.box->viewport()->size();
    std::ostringstream s;
    s << "qt " << q.width() << "x" << q.height() << ", box " << x.width() << "x" << x.height()
      << " (a scroll bar shown on one side only)";
    f.Add("viewport size", s.str());
  }
  QSizeF q = Layout(b.qt)->documentSize(), x = Layout(b.box)->documentSize();
  if (!Near(q.width(), x.width()) || !Near(q.height(), x.height())) {
    std::ostringstream s;
    s << "qt " << q.width() << "x" << q.height() << ", box " << x.width() << "x" << x.height();
    f.Add("documentSize", s.str());
  }
  QScrollBar *qs = b.qt->verticalScrollBar(), *xs = b.box->verticalScrollBar();
  if (qs->maximum() != xs->maximum() || qs->pageStep() != xs->pageStep() ||
      qs->value() != xs->value()) {
    std::ostringstream s;
    s << "qt maximum " << qs->maximum() << " page " << qs->pageStep() << " value " << qs->value()
      << ", box maximum " << xs->maximum() << " page " << xs->pageStep() << " value "
      << xs->value();
    f.Add("vertical scroll bar", s.str());
  }
}

// --- painting ---


inline QImage Grab(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

inline std::string FileName(std::string s) {
  for (char& ch : s)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return s;
}

struct Difference {
  bool sameSize = true;
  int count = 0;  // pixels beyond the tolerance
  int worst = 0;  // the largest channel difference
  QRect where;    // around the pixels beyond the tolerance
  QImage map;     // those pixels in red
  bool Alike(int allowed = kDifferentPixelsAllowed) const { return sameSize && count <= allowed; }
};

inline Difference Differ(const QImage& q, const QImage& x) {
  Difference d;
  if (q.size() != x.size()) {
    d.sameSize = false;
    return d;
  }
  d.map = QImage(q.size(), QImage::Format_RGB32);
  d.map.fill(Qt::white);
  for (int y = 0; y < q.height(); ++y) {
    const QRgb* a = reinterpret_cast<const QRgb*>(q.constScanLine(y));
    const QRgb* c = reinterpret_cast<const QRgb*>(x.constScanLine(y));
    for (int i = 0; i < q.width(); ++i) {
      int channel =
          std::max({std::abs(qRed(a[i]) - qRed(c[i])), std::abs(qGreen(a[i]) - qGreen(c[i])),
                    std::abs(qBlue(a[i]) - qBlue(c[i]))});
      d.worst = std::max(d.worst, channel);
      if (channel > kChannelTolerance) {
        ++d.count;
        d.map.setPixel(i, y, qRgb(255, 0, 0));
        d.where |= QRect(i, y, 1, 1);
      }
    }
  }
  return d;
}

// Compares two renderings; when they differ writes both and the map of the
// differing pixels to a temporary directory.
inline void CompareImages(const QImage& q, const QImage& x, const std::string& what, Findings& f,
                          int allowed = kDifferentPixelsAllowed) {
  const Difference d = Differ(q, x);
  if (d.Alike(allowed)) return;
  std::ostringstream s;
  s << what << ": ";
  if (!d.sameSize) {
    s << "image sizes qt " << q.width() << "x" << q.height() << ", box " << x.width() << "x"
      << x.height();
    f.Add("painting", s.str());
    return;
  }
  const QString dir = QDir::temp().filePath("box_layout_test");
  QDir().mkpath(dir);
  const QString base = dir + "/" + QString::fromStdString(FileName(f.Where() + "_" + what));
  q.save(base + "_qt.png");
  x.save(base + "_box.png");
  d.map.save(base + "_diff.png");
  s << d.count << " of " << q.width() * q.height()
    << " pixels differ (largest channel difference " << d.worst << ") inside "
    << Show(QRectF(d.where)) << "; images: " << base.toStdString() << "_{qt,box,diff}.png";
  f.Add("painting", s.str());
}

inline void ComparePainting(Boxes& b, const std::string& what, Findings& f) {
  CompareImages(Grab(b.qt->viewport()), Grab(b.box->viewport()), what, f, b.pixelsAllowed);
}

// Painting of the whole document, a page at a time, then the view as it was.
inline void ComparePages(Boxes& b, const std::string& what, Findings& f) {
  QScrollBar* bar = b.qt->verticalScrollBar();
  const int kept = bar->value(), max = bar->maximum(), page = std::max(1, bar->pageStep());
  auto scrollTo = [&](int value) {
    b.Both([&](TypingBox& t) { t.verticalScrollBar()->setValue(value); });
  };
  for (int v = 0;; v = std::min(v + page, max)) {
    scrollTo(v);
    ComparePainting(b, max ? what + " scrolled to " + std::to_string(v) : what, f);
    if (v >= max) break;
  }
  scrollTo(kept);
}

// What the screen shows of a widget of the boxes' window: what was last
// painted there, old pixels included. Null where the platform shows nothing.
inline QImage Shown(Boxes& b, QWidget* w) {
  QImage screen = b.Window().windowHandle()->screen()->grabWindow(b.Window().winId()).toImage();
  if (screen.isNull()) return screen;
  const QPoint at = w->mapTo(&b.Window(), QPoint(0, 0));
  return screen.copy(QRect(at, w->size())).convertToFormat(QImage::Format_RGB32);
}

// What the screen shows after an edit against a full repaint: an edit whose
// changed area the layout did not report leaves old pixels behind.
inline void CompareScreen(Boxes& b, Findings& f) {
  const QImage qt = Shown(b, b.qt->viewport());
  if (qt.isNull()) return;  // this platform shows nothing to grab
  // Qt's side shows what a full repaint of it does, or the screen tells nothing.
  if (!Differ(qt, Grab(b.qt->viewport())).Alike()) return;
  CompareImages(Shown(b, b.box->viewport()), Grab(b.box->viewport()),
                "box on screen against a full repaint", f);
}

}  // namespace platform::layout_test
