/*
 * Runs NoJoinContext on a table of texts before the caret, each in a fresh Harness, and compares
 * the NoJoin flag it leaves with the case's value; a second test shows that a text where it sets
 * nothing leaves an already set flag standing.
 */
#include <gtest/gtest.h>

#include "engine/core/handlers.h"
#include "harness.h"

namespace engine::testing {
namespace {

TEST(NoJoinContext, SetsNoJoinOnlyInItsContexts) {
  struct Case {
    GlyphString before;
    bool sets;
  } cases[] = {
      {G({}), true},                      // text start
      {G({32}), true},  {G({9}), true},  {G({13, 10}), true},
      {G({98, 227}), true}, {G({98, 228}), true},
      {G({120, 102, 97, 107}), true},     // f a k anywhere
      {G({120, 107, 97, 109}), true},
      {G({120, 106, 97, 80}), true},
      {G({120, 106, 97, 109}), true},
      {G({32, 115, 100}), true}, {G({98, 100}), true}, {G({120, 115, 100}), false},
      {G({107, 97, 100}), true}, {G({120, 107, 97, 100}), false},
      {G({32, 65, 109}), true}, {G({120, 65, 109}), false}, {G({120, 86, 109}), true},
      {G({110, 106}), true}, {G({98, 110, 106}), false},
      {G({110, 97, 106}), true}, {G({98, 110, 97, 106}), false},
      {G({98, 107}), false}, {G({98, 225}), false},
  };
  for (const Case& c : cases) {
    Harness h;
    h.doc.SetText(c.before);
    // Makes the document box active and refills the engine from c.before before the context is
    // tested.
    h.eng.KeyDownCommands(BoxKind::Document, 'N', 0);
    NoJoinContext(h.eng);
    EXPECT_EQ(h.eng.flags.NoJoin, c.sets) << ::testing::PrintToString(c.before);
  }
}

TEST(NoJoinContext, NeverClearsNoJoin) {
  Harness h;
  h.doc.SetText(G({98, 107}));
  h.eng.KeyDownCommands(BoxKind::Document, 'N', 0);
  // Set after KeyDownCommands, so the flag is on when NoJoinContext runs.
  h.eng.flags.NoJoin = true;
  NoJoinContext(h.eng);
  EXPECT_TRUE(h.eng.flags.NoJoin);
}

}  // namespace
}  // namespace engine::testing
