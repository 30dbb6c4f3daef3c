// The selection's format as the document holds it, read from the selection's
// start one character at a time: what the box's own reads must give, however
// they walk the document's stretches of text.
#pragma once

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>

#include "platform/box/typing_box.h"
#include "platform/text_format.h"

namespace platform {

// The format of the character at `pos`: a glyph's own; a line break's is
// the one Qt keeps on the paragraph after it.
inline QTextCharFormat FormatAt(QTextDocument* doc, int pos) {
  const QTextBlock b = doc->findBlock(pos);
  if (pos == b.position() + b.length() - 1) return b.next().charFormat();
  QTextCursor c(doc);
  c.setPosition(pos + 1);  // a cursor inside a paragraph reads the character before it
  return c.charFormat();
}

// One value over the selection's glyphs, or none where they differ; a
// selection of line breaks alone gives theirs.
template <typename T, typename Read>
std::optional<T> ReadForward(QTextDocument* doc, int start, int end, Read read) {
  std::optional<T> glyphs, breaks;
  bool glyphsDiffer = false, breaksDiffer = false;
  for (int pos = start; pos < end; ++pos) {
    const QTextBlock b = doc->findBlock(pos);
    const bool isBreak = pos == b.position() + b.length() - 1;
    const T v = read(FormatAt(doc, pos));
    std::optional<T>& value = isBreak ? breaks : glyphs;
    bool& differ = isBreak ? breaksDiffer : glyphsDiffer;
    differ = differ || (value && *value != v);
    value = v;
  }
  if (glyphs) return glyphsDiffer ? std::nullopt : glyphs;
  return breaksDiffer ? std::nullopt : breaks;
}

inline std::optional<bool> BoldForward(QTextDocument* doc, int start, int end) {
  const bool fallback = doc->defaultFont().bold();
  return ReadForward<bool>(doc, start, end, [&](const QTextCharFormat& f) {
    return f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::Bold : fallback;
  });
}

inline std::optional<QString> FontNameForward(QTextDocument* doc, int start, int end) {
  const QString fallback = doc->defaultFont().family();
  return ReadForward<QString>(doc, start, end, [&](const QTextCharFormat& f) {
    const QString family = FamilyOf(f);
    return family.isEmpty() ? fallback : family;
  });
}

inline std::optional<double> FontSizeForward(QTextDocument* doc, int start, int end) {
  const double fallback = doc->defaultFont().pointSizeF();
  return ReadForward<double>(doc, start, end, [&](const QTextCharFormat& f) {
    return f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : fallback;
  });
}

// Empty when the box reads its selection's bold, font and size as the
// document holds them (or nothing is selected); else what differs.
inline std::string SelectionReadsAgainstDocument(const TypingBox& box) {
  const QTextCursor c = box.textCursor();
  if (!c.hasSelection()) return {};
  QTextDocument* doc = box.document();
  const int start = c.selectionStart(), end = c.selectionEnd();
  const auto show = [](const auto& v) {
    std::ostringstream s;
    if (!v) {
      s << "mixed";
    } else if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, QString>) {
      s << v->toStdString();
    } else {
      s << *v;
    }
    return s.str();
  };
  std::ostringstream s;
  const auto compare = [&](const char* what, const auto& read, const auto& held) {
    if (read != held)
      s << what << " reads " << show(read) << ", the document holds " << show(held) << "; ";
  };
  compare("SelBold", box.SelBold(), BoldForward(doc, start, end));
  compare("SelFontName", box.SelFontName(), FontNameForward(doc, start, end));
  compare("SelFontSize", box.SelFontSize(), FontSizeForward(doc, start, end));
  if (s.str().empty()) return {};
  return "the selection " + std::to_string(start) + ".." + std::to_string(end) + ": " + s.str();
}

}  // namespace platform
