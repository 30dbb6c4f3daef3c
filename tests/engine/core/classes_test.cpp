// Membership edges of the sign-choice classes that their sizes and relations
// (checked at compile time) do not pin down.
#include "engine/core/classes.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(GlyphClasses, SignChoicesForTheCodesThatDiffer) {
  EXPECT_TRUE(LPhalaClass229(110));
  EXPECT_TRUE(UuKarClass85(149) && !UKarClass117(149) && !UKarClass153(149));
  EXPECT_TRUE(UKarClass153(219) && UuKarClass85(219));
  EXPECT_TRUE(UKarClass117(220) && UuKarClass154(220) && UKarClass117(245) && UuKarClass154(245));
  EXPECT_TRUE(RPhalaClass228(74) && RPhalaClass225(74) && RPhalaClass228(201) && RPhalaClass225(201));
  EXPECT_TRUE(RPhalaClass228(162) && !RPhalaClass225(162) && !RPhalaClass226(162));
}

}  // namespace
}  // namespace engine
