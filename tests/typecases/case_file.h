// Typing cases: one line says which box, which flags start set, the text
// before and after the caret, the keys typed and the text expected after them.
//   BOX [FLAGS] BEFORE | AFTER : KEYS => BEFORE' | AFTER'
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/keys.h"

namespace typecases {

struct Case {
  std::string file;
  int line = 0;
  std::string source;  // the line as written
  engine::BoxKind box = engine::BoxKind::Document;
  int findIndex = 0;
  std::vector<engine::Flag> flags;
  engine::GlyphString before, after;
  std::vector<engine::KeyStroke> keys;
  std::vector<std::string> keyNames;  // the keys as the line writes them
  engine::GlyphString expectBefore, expectAfter;
};

// Parses one line. Returns nothing for a comment or a blank line; throws
// std::runtime_error with a message for a line it cannot read.
std::optional<Case> ParseCase(const std::string& line);
// Parses one key token (a, <sp>, <enter>, <C-A-S-r>, ...); throws on an unknown key.
engine::KeyStroke ParseKey(const std::string& token);

// One file's lines, as read from it, for DuplicateCases.
struct CaseFileText {
  std::string name;
  std::vector<std::string> lines;
};
// The case lines written twice over all the files (blank and comment lines
// aside; the same words in the same order, whatever the blanks between
// them), one message per later copy, naming both places:
//   "b.cases:9: the same case as a.cases:4: doc | : k => 107 |\n"
// Empty when no case line repeats.
std::string DuplicateCases(const std::vector<CaseFileText>& files);

// The codes each with the key that types it, as the glyph chart has them:
// "159(e) 103(g) 227(r) 139(O)".
std::string FormatCodes(const engine::GlyphString& codes);

}  // namespace typecases
