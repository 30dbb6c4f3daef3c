// The glyph chart: for every glyph code 0..255, the keys that type it and
// the glyph classes that hold it, so that a code in a rule, a case line or a
// failure can be read without the font. The keys are found by typing into
// the engine, as the keyboard picture finds what a key writes, so they follow
// the rules as they stand. The chart is built on first use, for tools, tests
// and messages; no key ever asks it.
//
// engine/GLYPHS.md is the chart as text. After a change to a rule or a
// class, write it again with
//   cmake --build build --target glyph_chart
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/glyph.h"
#include "engine/core/keys.h"

namespace engine {

struct GlyphFacts {
  // The keys whose stroke writes the code in some text of the document box,
  // the key a reader would type for it first (see Build) ("e", "E", ...);
  // empty when none does.
  std::vector<std::string> keys;
  // The first strokes, from an empty document, with which the first of the
  // keys writes it, and the text they give: "b e gives 159 98".
  std::string example;
  // The names of the glyph classes that hold the code.
  std::vector<const char*> classes;
};

const std::array<GlyphFacts, 256>& GlyphChart();

// "159(e)": the code and the first key that types it; the bare code when no
// key does.
std::string GlyphLabel(GlyphCode code);
// The labels of a text, blank-separated.
std::string GlyphLabels(const GlyphString& codes);

// The chart as the text of engine/GLYPHS.md.
std::string GlyphChartText();

// What one stroke writes into the document box, Bangla on, when the text
// before the caret is `before` and `flags` are the engine's flags; `flags`
// is left as the key leaves it. The keyboard picture and the chart ask it.
GlyphString TypeInDocument(const GlyphString& before, KeyStroke key, EngineFlags& flags);

}  // namespace engine
