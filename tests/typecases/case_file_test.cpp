// The case-file reader: what a line means, and that a bad line is an error
// with a message rather than a crash or a silently skipped case.
#include "case_file.h"

#include <gtest/gtest.h>

namespace typecases {
namespace {

using engine::BoxKind;
using engine::GlyphString;

TEST(CaseFile, ReadsALine) {
  auto c = ParseCase("  find1 [OPending ADropped] 98 13 10 | 107 : a <sp> : | = # <lt> => 98 | 107 ");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->box, BoxKind::Find);
  EXPECT_EQ(c->findIndex, 1);
  EXPECT_EQ(c->flags, (std::vector{engine::Flag::OPending, engine::Flag::ADropped}));
  EXPECT_EQ(c->before, (GlyphString{98, 13, 10}));
  EXPECT_EQ(c->after, (GlyphString{107}));
  ASSERT_EQ(c->keys.size(), 7u);
  EXPECT_EQ(c->keys[1].keyAscii, ' ');
  EXPECT_EQ(c->keys[2].keyAscii, ':');  // after the first " : ", a colon is a key
  EXPECT_EQ(c->keys[3].keyAscii, '|');
  EXPECT_EQ(c->keys[4].keyAscii, '=');
  EXPECT_EQ(c->keys[5].keyAscii, '#');
  EXPECT_EQ(c->keys[6].keyAscii, '<');
  EXPECT_EQ(c->expectBefore, (GlyphString{98}));
  EXPECT_EQ(c->expectAfter, (GlyphString{107}));
  EXPECT_FALSE(ParseCase("   # a comment"));
  EXPECT_FALSE(ParseCase("  "));
}

TEST(CaseFile, Keys) {
  using engine::kAlt;
  using engine::kCtrl;
  using engine::kShift;
  struct Case {
    const char* token;
    int keyCode, shift, keyAscii;
  } cases[] = {
      {"a", 'A', 0, 'a'},          {"A", 'A', kShift, 'A'},
      {"!", '1', kShift, '!'},     {"<enter>", 13, 0, 13},
      {"<bs>", 8, 0, 8},           {"<esc>", 27, 0, 27},
      {"<tab>", 9, 0, 9},          {"<f2>", 113, 0, -1},
      {"<A-x>", 'X', kAlt, -1},    {"<A-S-1>", '1', kAlt | kShift, -1},
      {"<C-A-S-r>", 'R', kCtrl | kAlt | kShift, -1},
      {"<C-space>", 32, kCtrl, -1}, {"<S-f2>", 113, kShift, -1},
      {"<A-kpdot>", 110, kAlt, -1}, {"<S-x>", 'X', kShift, 'X'},
  };
  for (const Case& c : cases) {
    engine::KeyStroke k = ParseKey(c.token);
    EXPECT_EQ(k.keyCode, c.keyCode) << c.token;
    EXPECT_EQ(k.shiftState, c.shift) << c.token;
    EXPECT_EQ(k.keyAscii, c.keyAscii) << c.token;
  }
}

TEST(CaseFile, BadLinesAreErrors) {
  for (const char* line : {
           "doc | : a",                      // no =>
           "doc | a => |",                   // no " : "
           "box | : a => |",                 // unknown box
           "doc [Nope] | : a => |",          // unknown flag
           "doc [OPending | : a => |",       // unclosed flags
           "doc 300 | : a => |",             // not a glyph code
           "doc x | : a => |",
           "doc 1 2 : a => |",               // no "|"
           "doc | : <A-f3> => |",            // unknown key
           "doc | : <ctrl> => |",
           "doc | :  => |",                  // no keys
       }) {
    EXPECT_THROW(ParseCase(line), std::runtime_error) << line;
  }
}

// A case written twice, in one file or in two, is named at its later copy
// with the place of the first; blanks between the words do not hide it, and
// comments, blank lines and cases that differ in one word are not copies.
TEST(CaseFile, DuplicateCasesNameBothPlaces) {
  const std::vector<CaseFileText> files = {
      {"a.cases", {"# k", "doc | : k => 107 |", "", "doc 107 | : k => 98 113 |", "# k"}},
      {"b.cases", {"doc 107 | : k => 113 |", "  doc |  : k => 107 |", "",
                   "doc 107 | : k => 113 |"}},
  };
  EXPECT_EQ(DuplicateCases(files),
            "b.cases:2: the same case as a.cases:2: doc |  : k => 107 |\n"
            "b.cases:4: the same case as b.cases:1: doc 107 | : k => 113 |\n");
  EXPECT_EQ(DuplicateCases({files[0]}), "");
}

}  // namespace
}  // namespace typecases
