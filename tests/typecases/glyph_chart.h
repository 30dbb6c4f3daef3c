// The glyph chart: for every glyph code 0..255, the keys that type it and
// the glyph classes that hold it, so that a code in a rule, a case line or a
// failure can be read without the font. The keys are found by typing into
// the engine, as the keyboard picture finds what a key writes, so they follow
// the rules as they stand. The chart is built on first use, for the case
// runner, its tests and the glyph_chart target; the program does not link
// it. The labels the runner's messages show are read from the committed
// chart instead (GlyphLabel).
//
// engine/GLYPHS.md is the chart as text. After a change to a rule or a
// class, write it again with
//   cmake --build build --target glyph_chart
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/glyph.h"

namespace typecases {

struct GlyphFacts {
  // The keys whose stroke writes the code in some text of the document box,
  // the key a reader would type for it first (see Build) ("e", "E", ...);
  // empty when none does.
  std::vector<std::string> keys;
  // The first strokes, from an empty document, with which the first of the
  // keys writes it (as the one glyph it writes, where it ever does), and the
  // text they give: "b e gives 159 98".
  std::string example;
  // What a label shows beside the code: the first key where it is a letter
  // that writes the code as the one glyph it writes ("e" for 159), else the
  // strokes of the example ("n d" for 198); empty when no key types it.
  std::string label;
  // The names of the glyph classes that hold the code.
  std::vector<const char*> classes;
};

const std::array<GlyphFacts, 256>& GlyphChart();

// Each code's label as a chart text has it (empty where no key types the
// code); nothing for a code the text has no row for.
using ChartLabels = std::array<std::optional<std::string>, 256>;
ChartLabels LabelsOfChart(const std::string& chart);

// "159(e)", "198(n d)": the code and its label, as the committed chart
// (engine/GLYPHS.md) has it, not as the engine now types it, so that a rule
// broken since does not relabel the code it breaks; the engine is asked only
// for a code the chart lacks. The bare code when no key types it.
std::string GlyphLabel(engine::GlyphCode code);
// The same, from the labels of a chart text.
std::string GlyphLabel(engine::GlyphCode code, const ChartLabels& chart);
// The labels of a text, blank-separated.
std::string GlyphLabels(const engine::GlyphString& codes);

// The chart as the text of engine/GLYPHS.md.
std::string GlyphChartText();

// Where a chart file differs from the chart as the engine now makes it: the
// first `most` lines that differ, each as the file has it and as the engine
// makes it, a row of the table named by its code ("code 148:"), any other
// line by its place among the lines outside the table ("line 6:"); empty
// when the two are the same.
std::string ChartDifferences(const std::string& file, const std::string& now, int most = 5);

}  // namespace typecases
