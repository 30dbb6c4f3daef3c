// The engine's active box: which box the rules write to, and whether they
// write for real.
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include "harness.h"

namespace engine::testing {
namespace {

using As = Engine::ActiveBox::As;

TEST(ActiveBox, MakesABoxActiveAndTheOneBeforeAgainOnEveryWayOutCountingOnlyARehearsal) {
  Harness h;
  std::int16_t esc = 27;
  h.eng.KeyPressDispatch(BoxKind::Document, esc);  // makes the document box the active one
  MemoryBox scratch, view;

  // An early return from inside a view inside a rehearsal unwinds both.
  auto nested = [&]() -> bool {
    const Engine::ActiveBox rehearsal(h.eng, scratch, As::Rehearsal);
    const Engine::ActiveBox through(h.eng, view, As::View);
    if (&h.eng.Box() == &view) return h.eng.Rehearsing();
    return false;
  };
  EXPECT_TRUE(nested());
  EXPECT_EQ(&h.eng.Box(), &h.doc);
  EXPECT_FALSE(h.eng.Rehearsing());

  {
    const Engine::ActiveBox through(h.eng, view, As::View);
    EXPECT_EQ(&h.eng.Box(), &view);
    EXPECT_FALSE(h.eng.Rehearsing());  // a view's writes are the real ones
    {
      const Engine::ActiveBox rehearsal(h.eng, scratch, As::Rehearsal);
      EXPECT_EQ(&h.eng.Box(), &scratch);
      EXPECT_TRUE(h.eng.Rehearsing());
    }
    EXPECT_EQ(&h.eng.Box(), &view);
    EXPECT_FALSE(h.eng.Rehearsing());
  }
  EXPECT_EQ(&h.eng.Box(), &h.doc);
}

TEST(Rehearse, RunsOnACopyAndPutsBackTheFlagsTheWindowAndTheRowsFired) {
  Harness h;
  h.Type(" k");
  const EngineFlags flags = h.eng.flags;
  const CharWindow win = h.eng.win;
  const std::size_t fired = h.eng.FiredRows().size();
  const int result = h.eng.Rehearse(h.doc, [&](ScratchBox& scratch) {
    EXPECT_EQ(&h.eng.Box(), &scratch);
    EXPECT_TRUE(h.eng.Rehearsing());
    const GlyphCode sign[] = {97};
    scratch.SetSelText(sign);
    EXPECT_EQ(h.eng.win.CaretPos, h.doc.Len() + 1);  // the copy's caret, kept current
    h.eng.flags.OPending = true;
    h.eng.NoteFired("t", rules::RowId(1), 0);
    return scratch.Writes();
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(h.doc.Text(), G({32, 107}));
  EXPECT_EQ(&h.eng.Box(), &h.doc);
  EXPECT_FALSE(h.eng.Rehearsing());
  EXPECT_EQ(h.eng.flags, flags);
  EXPECT_EQ(h.eng.win.CaretPos, win.CaretPos);
  EXPECT_EQ(h.eng.win.Prev, win.Prev);
  EXPECT_EQ(h.eng.FiredRows().size(), fired);
}

}  // namespace
}  // namespace engine::testing
