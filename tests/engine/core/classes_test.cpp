// Membership edges of the sign-choice classes that their sizes and relations
// (checked at compile time) do not pin down.
#include "engine/core/classes.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(GlyphClasses, SignChoicesForTheCodesThatDiffer) {
  EXPECT_TRUE(ConsClassL13(110));
  EXPECT_TRUE(UuKarClass1(149) && !UKarClass1(149) && !UKarClass2(149));
  EXPECT_TRUE(UKarClass2(219) && UuKarClass1(219));
  EXPECT_TRUE(UKarClass1(220) && UuKarClass2(220) && UKarClass1(245) && UuKarClass2(245));
  EXPECT_TRUE(RPhalaClass228(74) && RPhalaClass225(74) && RPhalaClass228(201) && RPhalaClass225(201));
  EXPECT_TRUE(RPhalaClass228(162) && !RPhalaClass225(162) && !RPhalaClass226(162));
}

}  // namespace
}  // namespace engine
