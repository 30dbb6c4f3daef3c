// A box's layout against a layout made afresh of a copy of its document,
// once the pause in the typing has laid every long paragraph out whole:
// the document's size, and per paragraph where each line starts and ends
// and its rectangle, long paragraphs included (their lines live in pieces,
// read through LineAt). A paragraph whose line breaks are stale shows here
// though its height is right.
#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/box/box_layout.h"
#include "platform/box/typing_box.h"

namespace platform::fresh {

// Waits past the layout's pause in the typing until every long paragraph of
// the box is laid out whole, and lets what that moved be painted; false
// when that never comes.
inline bool WaitForTheWholeLayout(TypingBox& box) {
  const BoxLayout* layout = BoxLayoutOf(box.document());
  const bool whole = QTest::qWaitFor(
      [&] {
        for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
          if (!layout->IsLaidOutWhole(b)) return false;
        return true;
      },
      5000);
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  return whole;
}

// A paragraph's lines, one after another, as the layout answers for them.
inline std::vector<BoxLayout::Line> LinesOf(const BoxLayout& layout, const QTextBlock& block) {
  std::vector<BoxLayout::Line> lines;
  const int end = block.position() + block.length() - 1;
  int pos = block.position();
  do {
    lines.push_back(layout.LineAt(pos));
    pos = std::max(pos + 1, lines.back().end);  // on by a character at least
  } while (pos < end);
  return lines;
}

inline std::string Show(const BoxLayout::Line& line) {
  std::ostringstream s;
  s << line.start << ".." << line.end << " at (" << line.rect.x() << "," << line.rect.y() << " "
    << line.rect.width() << "x" << line.rect.height() << ")";
  return s.str();
}

// Empty where the layout of `doc` and the fresh layout of `copy` agree;
// else the first few things that differ. Both documents are laid out by the
// box layout, the copy's afresh; long paragraphs are laid out whole first.
inline std::string LayoutAgainstFresh(const QTextDocument& doc, const QTextDocument& copy) {
  BoxLayout* laid = BoxLayoutOf(&doc);
  BoxLayout* fresh = BoxLayoutOf(&copy);
  laid->LayOutBetween(0, 1e9);
  fresh->LayOutBetween(0, 1e9);
  std::ostringstream s;
  int shown = 0, differing = 0;
  const auto add = [&](const std::string& what) {
    if (++differing <= 4) {
      s << (shown++ ? "; " : "") << what;
    }
  };
  const QSizeF size = laid->documentSize(), freshSize = fresh->documentSize();
  if (size != freshSize) {
    std::ostringstream d;
    d << "the document is " << size.width() << "x" << size.height() << ", a fresh layout's " << freshSize.width()
      << "x" << freshSize.height();
    add(d.str());
  }
  QTextBlock b = doc.begin(), f = copy.begin();
  for (; b.isValid() && f.isValid(); b = b.next(), f = f.next()) {
    const std::vector<BoxLayout::Line> lines = LinesOf(*laid, b), freshLines = LinesOf(*fresh, f);
    const std::string paragraph = "paragraph " + std::to_string(b.blockNumber());
    if (lines.size() != freshLines.size()) {
      add(paragraph + " has " + std::to_string(lines.size()) + " lines, a fresh layout " +
          std::to_string(freshLines.size()));
      continue;
    }
    for (size_t k = 0; k < lines.size(); ++k) {
      const BoxLayout::Line &a = lines[k], &e = freshLines[k];
      if (a.start == e.start && a.end == e.end && a.rect == e.rect) continue;
      add(paragraph + ", line " + std::to_string(k) + ": " + Show(a) + ", in a fresh layout " + Show(e));
      break;
    }
  }
  if (b.isValid() != f.isValid()) add("the fresh layout has another count of paragraphs");
  if (differing > shown) s << "; and " << differing - shown << " more";
  return s.str();
}

}  // namespace platform::fresh
