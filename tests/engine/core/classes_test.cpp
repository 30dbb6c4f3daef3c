// Membership edges of the glyph classes that their sizes and relations
// (checked at compile time) do not pin down.
#include "engine/core/classes.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(GlyphClasses, CodesOfSeveralKindsAndCodesOfNone) {
  struct Named {
    const char* name;
    GlyphSet set;
  } all[] = {
      {"IsVowelLetter", IsVowelLetter}, {"IsPreSign", IsPreSign}, {"IsPostSign", IsPostSign},
      {"IsUSign", IsUSign}, {"IsUSignShort", IsUSignShort}, {"IsHalfForm", IsHalfForm},
      {"IsConjunctTail", IsConjunctTail}, {"IsConjunctTailB", IsConjunctTailB},
      {"IsConjunctSet9", IsConjunctSet9}, {"IsConjunctSet13", IsConjunctSet13},
      {"IsConjunctGlyph", IsConjunctGlyph}, {"IsRPhala", IsRPhala}, {"IsRPhala2", IsRPhala2},
      {"UuKarClass3", UuKarClass3}, {"IsConsonant", IsConsonant}, {"IsBoundary", IsBoundary},
      {"IsBoundaryNoW", IsBoundaryNoW},
  };
  auto classesOf = [&](int code) {
    std::string names;
    for (const Named& n : all)
      if (n.set(code)) names += std::string(names.empty() ? "" : " ") + n.name;
    return names;
  };
  EXPECT_EQ(classesOf(32), "IsBoundary IsBoundaryNoW");
  EXPECT_EQ(classesOf(10), "IsBoundary IsBoundaryNoW");
  EXPECT_EQ(classesOf(13), "");
  EXPECT_EQ(classesOf(0), "");
  EXPECT_EQ(classesOf(39), "IsBoundary");
  EXPECT_EQ(classesOf(87), "IsVowelLetter IsConsonant IsBoundary");
  EXPECT_EQ(classesOf(224), "IsConjunctSet13 IsConjunctGlyph");
  EXPECT_EQ(classesOf(250), "IsConjunctTailB IsConjunctGlyph IsBoundary IsBoundaryNoW");
  EXPECT_EQ(classesOf(155), "IsPostSign IsUSign IsConsonant");
  EXPECT_EQ(classesOf(188), "IsPostSign IsConjunctTail IsConjunctSet9 IsConjunctGlyph");
  EXPECT_EQ(classesOf(114), "UuKarClass3 IsConsonant");
  EXPECT_EQ(classesOf(82), "IsConsonant");
  EXPECT_EQ(classesOf(118), "IsVowelLetter IsConsonant");
  EXPECT_EQ(classesOf(119), "IsVowelLetter");
  EXPECT_EQ(classesOf(120), "IsConsonant");
}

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
