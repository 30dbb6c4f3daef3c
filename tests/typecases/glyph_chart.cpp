#include "glyph_chart.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>

#include "engine/core/classes.h"
#include "engine/core/engine.h"
#include "engine/core/keys.h"
#include "engine/core/type_in_document.h"

namespace typecases {

using namespace engine;

namespace {

struct ChartKey {
  std::string name;  // as a case file writes it
  KeyStroke stroke;
  bool afterOthers;  // also tried after other keys, not only on an empty document
};

// The keys the chart tries, in its order: the letters, the keys that rework
// the glyphs before the caret, the other characters, then the chords that
// enter glyphs.
std::vector<ChartKey> ChartKeys() {
  std::vector<ChartKey> keys;
  auto plain = [&](char c, bool afterOthers) {
    keys.push_back({c == ' ' ? "<sp>" : std::string(1, c), StrokeForChar(static_cast<unsigned char>(c)),
                    afterOthers});
  };
  for (char c = 'a'; c <= 'z'; ++c) plain(c, true);
  for (char c = 'A'; c <= 'Z'; ++c) plain(c, true);
  for (char c : {'`', '~', '^'}) plain(c, true);
  for (char c = ' '; c <= '~'; ++c)
    if (!std::isalpha(static_cast<unsigned char>(c)) && c != '`' && c != '~' && c != '^')
      plain(c, false);
  keys.push_back({"<tab>", StrokeForChar(9), false});
  keys.push_back({"<enter>", StrokeForChar(13), false});
  auto chord = [&](std::string name, int keyCode, int shiftState) {
    keys.push_back({"<" + name + ">", KeyStroke{keyCode, shiftState, -1}, true});
  };
  for (char c = 'a'; c <= 'z'; ++c) chord(std::string("A-") + c, c - 'a' + 'A', kAlt);
  for (char c = 'a'; c <= 'z'; ++c) chord(std::string("A-S-") + c, c - 'a' + 'A', kAlt | kShift);
  chord("A-1", '1', kAlt);
  chord("A-2", '2', kAlt);
  chord("A-kpdot", kVkDecimal, kAlt);
  chord("C-t", 'T', kCtrl);
  return keys;
}

// How many strokes the chart types from an empty document at most.
constexpr int kMostStrokes = 3;

std::uint32_t FlagBits(const EngineFlags& flags) {
  std::uint32_t bits = flags.FindBoxIndex;
  for (int i = 0; i < kFlagCount; ++i)
    if (flags[static_cast<Flag>(i)]) bits |= 2u << i;
  return bits;
}

std::string Joined(const GlyphString& codes) {
  std::string s;
  for (GlyphCode g : codes) s += (s.empty() ? "" : " ") + std::to_string(g);
  return s;
}

std::array<GlyphFacts, 256> Build() {
  const std::vector<ChartKey> keys = ChartKeys();
  std::array<GlyphFacts, 256> chart;
  // Per code and key: in how many texts the key writes the code, and the
  // first strokes that show it, alone where it ever writes it alone.
  struct Seen {
    int texts = 0;
    int alone = 0;  // texts where it is the one glyph the key writes
    bool first = false;  // the one glyph the key writes on an empty document
    std::string strokes;
    GlyphString result;
  };
  std::vector<std::array<Seen, 256>> seenBy(keys.size());

  struct Node {
    GlyphString text;
    EngineFlags flags;
    std::string strokes;
  };
  std::vector<Node> frontier = {Node{}};
  std::set<std::pair<GlyphString, std::uint32_t>> seen;
  seen.emplace(GlyphString{}, FlagBits(EngineFlags{}));
  for (int depth = 1; depth <= kMostStrokes; ++depth) {
    std::vector<Node> next;
    for (const Node& node : frontier) {
      std::array<int, 256> before{};
      for (GlyphCode g : node.text) ++before[g];
      for (std::size_t k = 0; k < keys.size(); ++k) {
        if (depth > 1 && !keys[k].afterOthers) continue;
        EngineFlags flags = node.flags;
        GlyphString text = TypeInDocument(node.text, keys[k].stroke, flags);
        std::array<int, 256> after{};
        for (GlyphCode g : text) ++after[g];
        int written = 0;
        for (int code = 0; code < 256; ++code) written += std::max(0, after[code] - before[code]);
        const std::string strokes = node.strokes + (node.strokes.empty() ? "" : " ") + keys[k].name;
        for (int code = 0; code < 256; ++code) {
          if (after[code] <= before[code]) continue;
          Seen& s = seenBy[k][code];
          // The example shows the key writing the code alone where it ever does.
          const bool firstAlone = written == 1 && s.alone == 0;
          if (written == 1) ++s.alone;
          if (written == 1 && depth == 1) s.first = true;
          if (s.texts++ == 0 || firstAlone) {
            s.strokes = strokes;
            s.result = text;
          }
        }
        if (depth < kMostStrokes && seen.insert({text, FlagBits(flags)}).second)
          next.push_back({std::move(text), flags, strokes});
      }
    }
    frontier = std::move(next);
  }

  // A letter key, not a key that reworks the glyphs before the caret (`
  // and ^), nor a chord.
  auto letter = [&](std::size_t k) {
    return keys[k].name.size() == 1 && std::isalpha(static_cast<unsigned char>(keys[k].name[0]));
  };
  auto reworks = [&](std::size_t k) { return keys[k].name == "`" || keys[k].name == "^"; };
  for (int code = 0; code < 256; ++code) {
    // The key a reader would type for the code first: a typed key before a
    // chord, and ` and ^ after every other typed key; a letter that writes
    // the code alone (not as a part of a longer sign) before the rest; a key
    // that writes the code alone on an empty document, in the chart's key
    // order (k before q for 107); else the key that writes the code alone in
    // the most texts, then the one that writes it in the most texts, on a
    // tie in the key order.
    std::vector<std::size_t> by;
    for (std::size_t k = 0; k < keys.size(); ++k)
      if (seenBy[k][code].texts > 0) by.push_back(k);
    auto rank = [&](std::size_t k) {
      const Seen& s = seenBy[k][code];
      return std::tuple(keys[k].stroke.keyAscii < 0, reworks(k), !(letter(k) && s.alone > 0),
                        !s.first, s.first ? 0 : -s.alone, s.first ? 0 : -s.texts);
    };
    std::stable_sort(by.begin(), by.end(),
                     [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
    for (std::size_t k : by) chart[code].keys.push_back(keys[k].name);
    if (!by.empty()) {
      const Seen& first = seenBy[by.front()][code];
      chart[code].example = first.strokes + " gives " + Joined(first.result);
      chart[code].label =
          letter(by.front()) && first.alone > 0 ? keys[by.front()].name : first.strokes;
    }
    for (const NamedClass& c : kNamedClasses)
      if (c.set(code)) chart[code].classes.push_back(c.name);
  }
  return chart;
}

// A key as a code span of a Markdown table.
std::string CodeSpan(const std::string& text) {
  std::string escaped;
  for (char c : text) escaped += c == '|' ? std::string("\\|") : std::string(1, c);
  if (text.find('`') != std::string::npos) return "`` " + escaped + " ``";
  return "`" + escaped + "`";
}

}  // namespace

const std::array<GlyphFacts, 256>& GlyphChart() {
  static const std::array<GlyphFacts, 256> chart = Build();
  return chart;
}

ChartLabels LabelsOfChart(const std::string& chart) {
  ChartLabels labels;
  std::istringstream in(chart);
  for (std::string line; std::getline(in, line);) {
    // "| 198 | `n d` | ...": the code, then the label as a code span (CodeSpan)
    // or nothing.
    std::size_t at = 2;
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) ++at;
    if (line.rfind("| ", 0) != 0 || at == 2 || at > 5 || line.compare(at, 3, " | ") != 0) continue;
    const int code = std::stoi(line.substr(2, at - 2));
    if (code > 255) continue;
    at += 3;
    std::size_t from = at, end = at;
    if (line.compare(at, 3, "`` ") == 0) {
      from = at + 3;
      end = line.find(" ``", from);
    } else if (line.compare(at, 1, "`") == 0) {
      from = at + 1;
      end = line.find('`', from);
    }
    if (end == std::string::npos) continue;
    std::string label;
    for (std::size_t i = from; i < end; ++i) {
      if (line.compare(i, 2, "\\|") == 0) ++i;
      label += line[i];
    }
    labels[code] = label;
  }
  return labels;
}

std::string GlyphLabel(GlyphCode code) {
  static const ChartLabels committed = [] {
    std::ifstream in(GLYPH_CHART_FILE, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return LabelsOfChart(text.str());
  }();
  return GlyphLabel(code, committed);
}

std::string GlyphLabel(GlyphCode code, const ChartLabels& chart) {
  const std::string& label = chart[code] ? *chart[code] : GlyphChart()[code].label;
  return std::to_string(code) + (label.empty() ? "" : "(" + label + ")");
}

std::string GlyphLabels(const GlyphString& codes) {
  std::string s;
  for (GlyphCode g : codes) s += (s.empty() ? "" : " ") + GlyphLabel(g);
  return s;
}

std::string GlyphChartText() {
  std::string out =
      "# Glyph chart\n"
      "\n"
      "Every glyph code of the font encoding: the keys that type it and the glyph\n"
      "classes of `engine/core/classes.h` that hold it. The keys are found by\n"
      "typing into the document box, Bangla on, from an empty document, up to " +
      std::to_string(kMostStrokes) +
      " strokes\n"
      "(the chords, `` ` ``, `~`, `^` and the letters after other keys). A letter that\n"
      "writes the code as the one glyph it writes is listed first, `` ` `` and `^` after\n"
      "every other typed key, the chords last. The example is the first strokes found\n"
      "with which the first key listed types the code, as the one glyph it writes\n"
      "where it ever does. The label is what the case runner's messages show beside\n"
      "the code: the first key where it is such a letter, as in `159(e)`, else the\n"
      "example's strokes, as in `198(n d)`. The messages take it from this file, so\n"
      "that a rule broken since does not relabel the code it breaks. The find boxes\n"
      "have rows of their own that this chart does not show.\n"
      "\n"
      "Generated from the engine (`tests/typecases/glyph_chart.cpp`); do not edit. After\n"
      "a change to a rule or a class, write it again with\n"
      "\n"
      "    cmake --build build --target glyph_chart\n"
      "\n"
      "| code | label | keys | example | classes |\n"
      "|---:|---|---|---|---|\n";
  const auto& chart = GlyphChart();
  for (int code = 0; code < 256; ++code) {
    const GlyphFacts& f = chart[code];
    std::string keys, classes;
    for (const std::string& k : f.keys) keys += (keys.empty() ? "" : " ") + CodeSpan(k);
    for (const char* c : f.classes) classes += (classes.empty() ? "" : ", ") + std::string(c);
    std::string example;
    if (!f.example.empty()) {
      const std::size_t gives = f.example.find(" gives ");
      example = CodeSpan(f.example.substr(0, gives)) + f.example.substr(gives);
    }
    const std::string label = f.label.empty() ? "" : CodeSpan(f.label);
    out += "| " + std::to_string(code) + " | " + label + " | " + keys + " | " + example + " | " +
           classes + " |\n";
  }
  return out;
}

std::string ChartDifferences(const std::string& file, const std::string& now, int most) {
  // The lines of a chart by what they stand for: a table row by its code, so
  // that a text above the table that grew a line shifts no row; any other
  // line by its place among the others.
  auto keyed = [](const std::string& text) {
    std::vector<std::pair<std::string, std::string>> lines;
    std::istringstream in(text);
    int other = 0;
    for (std::string line; std::getline(in, line);) {
      std::size_t end = 2;
      while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
      if (line.rfind("| ", 0) == 0 && end > 2 && line.compare(end, 3, " | ") == 0)
        lines.emplace_back("code " + line.substr(2, end - 2), line);
      else
        lines.emplace_back("line " + std::to_string(++other), line);
    }
    return lines;
  };
  const auto was = keyed(file), is = keyed(now);
  std::map<std::string, std::string> wasByKey(was.begin(), was.end()), isByKey(is.begin(), is.end());
  std::string out;
  int shown = 0;
  auto show = [&](const std::string& key, const std::string* a, const std::string* b) {
    if (shown++ >= most) return;
    out += key + ":\n  file:   " + (a ? *a : "(none)") + "\n  engine: " + (b ? *b : "(none)") + "\n";
  };
  for (const auto& [key, line] : is) {
    const auto at = wasByKey.find(key);
    if (at == wasByKey.end())
      show(key, nullptr, &line);
    else if (at->second != line)
      show(key, &at->second, &line);
  }
  for (const auto& [key, line] : was)
    if (!isByKey.count(key)) show(key, &line, nullptr);
  return out;
}

}  // namespace typecases
