// The glyph classes every rule tests. Each set is written from its own member
// list; the static_asserts below restate the sizes and the relations between
// the lists, so a mistyped member fails the build instead of a key rule.
#pragma once
#include "engine/core/glyph.h"

namespace engine {

// Letters, signs, cluster parts, consonants and word boundaries.
inline constexpr GlyphSet IsVowelLetter = Glyphs(65, 86, 87, 118, 119, 133, 134, To(136, 140));
inline constexpr GlyphSet IsPreSign = Glyphs(69, 101, 105, 111, 159);
inline constexpr GlyphSet IsOESign = Glyphs(69, 111);
inline constexpr GlyphSet IsOIESign = Glyphs(69, 105, 111);
inline constexpr GlyphSet IsPostSign = Glyphs(73, 79, 85, 97, 117, To(153, 156), 167, 188, 236, 251);
inline constexpr GlyphSet IsUSign = Glyphs(85, 117, To(153, 156));
inline constexpr GlyphSet IsUSignShort = Glyphs(85, 117, 153, 154);
inline constexpr GlyphSet IsHalfForm =
    Glyphs(166, 170, 172, 194, 198, 199, 204, 205, 207, 218, 230, 235, 238, 243, 253);
inline constexpr GlyphSet IsConjunctTail =
    Glyphs(77, 161, To(187, 189), 200, To(211, 213), To(227, 229), 231, 249, 254, 255);
// The tails that close the cluster of the consonant before them: a consonant
// after one starts a cluster of its own. The shape tests of the pre-base signs
// ask it; the two-part tails 187 to 189 and 249 are left to IsTwoPartConjunct.
inline constexpr GlyphSet IsClosingTail =
    Glyphs(77, 131, 151, 161, 200, To(211, 213), To(227, 229), 231, 250, 254, 255);
// The glyphs of the conjuncts written as a half form and a tail (199 187,
// 243 187, 199 249 and the like): the shape tests of the pre-base signs take
// two of them in a row as one cluster.
inline constexpr GlyphSet IsTwoPartConjunct = Glyphs(170, To(187, 189), 199, 238, 243, 249, 253);
// The half forms that pull the consonant after them into their cluster, and
// the joiner 224. 199, 243 and 253 pair with a tail instead (IsTwoPartConjunct);
// the rows that join 243 or 253 to a consonant name them beside this class.
inline constexpr GlyphSet IsJoiningHalfForm =
    Glyphs(166, 170, 172, 194, 198, 204, 205, 207, 218, 224, 230, 235, 238);
inline constexpr GlyphSet IsConjunctGlyph =
    Glyphs(77, 131, 151, 161, 166, 170, 172, To(187, 189), 194, To(198, 200), 204, 205, 207,
           To(211, 213), 218, 224, To(227, 231), 235, 238, 243, 249, 250, To(253, 255));
// The separate r-phala marks, which a second r writes in place of the tails below.
inline constexpr GlyphSet IsRPhala = Glyphs(225, 226);
// The r-phala forms written straight after a consonant, as a tail of its cluster.
inline constexpr GlyphSet IsRPhalaTail = Glyphs(227, 228);
// The consonants after which the key U writes the U-sign 156 (its own rows
// add exceptions).
inline constexpr GlyphSet UuKarClass156 = Glyphs(114, 186, 197, 217);
inline constexpr GlyphSet IsPlainConsonant =
    Glyphs(To(66, 68), To(70, 72), To(74, 76), 78, To(80, 84), 87, 90, To(98, 100), 102, 103,
           To(106, 110), To(112, 116), 120, 121, 132, 133, 135, 148, 158, 173);
inline constexpr GlyphSet IsConjunctConsonant =
    Glyphs(104, 118, 122, 130, 147, To(149, 152), 155, 156, To(162, 165), To(167, 169), 171,
           To(173, 181), To(184, 186), To(190, 193), To(195, 197), To(201, 203), To(208, 210),
           To(214, 217), To(219, 223), 225, 226, To(232, 234), 236, 237, To(239, 242),
           To(244, 248), 251, 252);
inline constexpr GlyphSet IsConsonant = IsPlainConsonant | IsConjunctConsonant;
// Two sets of glyphs that end a word. IsBoundary is every glyph that is no
// letter; the guards that keep a key's edit inside the current word test it.
// IsBoundaryNoW leaves out 39 and 87, which stand inside a word as well: the
// rules that choose a word-start form (159 or 101 for the e-sign) test it,
// and so does the guard built on them (vowels::ClusterInWord).
inline constexpr GlyphSet IsBoundary =
    Glyphs(9, 10, To(32, 64), 87, 88, To(91, 95), To(123, 126), 145, 146, 206, 250);
inline constexpr GlyphSet IsBoundaryNoW =
    Glyphs(9, 10, To(32, 38), To(40, 64), 88, To(91, 95), To(123, 126), 145, 146, 206, 250);

// Consonant classes that choose a sign's or a phala's glyph. Each is named
// after the form it selects: after a member of UKarClass117 the u-sign is 117.
// A class is asked about whatever glyph ends the cluster, so some also hold
// phala forms and conjunct parts. The classes of one sign are disjoint.

// Followed by an r-phala 227 or 228, these take the u-sign 155 and the U-sign 156.
inline constexpr GlyphSet UKarClass155 = Glyphs(68, 83, 98, 103, 112, 115);
// The u-sign 117 follows these. The list is written in two parts, the codes
// up to 148 (A) and the conjunct glyphs from 147 on (B), which the checks
// below compare with the two parts of UuKarClass85.
inline constexpr GlyphSet UKarClass117A =
    Glyphs(66, 67, 68, 70, 71, 72, 75, 76, 78, 82, 83, 84, 90, 98, 99, 100, 102, 103, 104, 106,
           108, 109, 110, 112, 115, 116, 120, 121, 122, 148);
inline constexpr GlyphSet UKarClass117B =
    Glyphs(147, 163, 164, 165, 168, 176, 177, 178, 180, 181, 184, 185, 192, 194, 195, 196, 202,
           209, 211, 213, 214, 215, 220, 221, 222, 223, 229, 231, 233, 234, 237, 241, 242, 245,
           247, 248, 254, 255);
inline constexpr GlyphSet UKarClass117 = UKarClass117A | UKarClass117B;
inline constexpr GlyphSet UKarClass153 =
    Glyphs(74, 80, 81, 107, 113, 130, 161, 169, 171, 174, 175, 191, 193, 201, 216, 219, 232, 240,
           244, 246, 249, 252);
// The U-sign 85 follows these; its parts A and B are those of UKarClass117
// but for the few glyphs the checks below name.
inline constexpr GlyphSet UuKarClass85A =
    Glyphs(66, 67, 68, 70, 71, 72, 75, 76, 78, 82, 83, 84, 90, 98, 99, 100, 102, 103, 104, 106,
           108, 109, 110, 112, 115, 116, 120, 121, 122, 148);
inline constexpr GlyphSet UuKarClass85B =
    Glyphs(147, 149, 163, 164, 165, 168, 176, 177, 178, 180, 181, 184, 185, 192, 194, 195, 196,
           202, 209, 211, 213, 214, 215, 219, 221, 222, 223, 229, 231, 233, 234, 237, 241, 242,
           247, 248, 254, 255);
inline constexpr GlyphSet UuKarClass85 = UuKarClass85A | UuKarClass85B;
inline constexpr GlyphSet UuKarClass154 =
    Glyphs(74, 80, 81, 107, 113, 130, 161, 169, 171, 174, 175, 191, 193, 201, 210, 216, 220, 232,
           240, 244, 245, 246, 249, 252);
inline constexpr GlyphSet RPhalaClass225 = Glyphs(74, 80, 81, 107, 113, 130, 161, 163, 169, 171,
                                                  175, 177, 201, 216, 219, 232, 239, 244, 252);
inline constexpr GlyphSet RPhalaClass226A =
    Glyphs(66, 67, 68, 70, 71, 72, 75, 76, 78, 82, 83, 84, 90, 98, 99, 100, 102, 103, 104, 106,
           108, 109, 110, 112, 115, 116, 120, 122, 165, 203);
inline constexpr GlyphSet RPhalaClass226B =
    Glyphs(147, 148, 164, 168, 174, 176, 178, 181, 184, 185, 187, 191, 192, 193, 195, 196, 202,
           209, 214, 215, 220, 221, 223, 229, 231, 233, 234, 237, 241, 242, 246, 247, 248, 249);
inline constexpr GlyphSet RPhalaClass226 = RPhalaClass226A | RPhalaClass226B;
inline constexpr GlyphSet RPhalaClass227 =
    Glyphs(68, 71, 75, 78, 83, 84, 98, 103, 108, 109, 110, 112, 115, 148);
inline constexpr GlyphSet RPhalaClass228 = Glyphs(67, 70, 72, 74, 90, 99, 102, 104, 106, 122,
                                                  147, 162, 168, 184, 193, 201, 241, 246);
// The r-ligatures: each stands for a consonant and an r-phala (197 for
// 100 226), which the key r spells out.
inline constexpr GlyphSet IsRLigature = Glyphs(173, 186, 197, 210, 217, 222, 240);
// The b-phala a consonant takes: 211, 212 or 255.
inline constexpr GlyphSet BPhalaClass211 = Glyphs(68, 71, 75, 84, 90, 109, 110, 120);
inline constexpr GlyphSet BPhalaClass212 =
    Glyphs(66, 67, 70, 74, 76, 80, 99, 102, 104, 106, 107, 116, 122, 176, 177, 185);
inline constexpr GlyphSet BPhalaClass255 = Glyphs(78, 83, 103, 108, 112, 115);
// The three b-phala forms: a shape test of the cluster measurement.
inline constexpr GlyphSet IsClusterEnd = Glyphs(211, 212, 255);
// The n-phala a consonant takes: 200 or 254.
inline constexpr GlyphSet NPhalaClass200 =
    Glyphs(68, 71, 75, 78, 83, 84, 90, 98, 100, 103, 108, 109, 112, 114, 115, 120);
inline constexpr GlyphSet NPhalaClass254 =
    Glyphs(66, 67, 70, 72, 74, 80, 82, 99, 102, 104, 106, 107, 116, 122);
// The l-phala a consonant takes: 229 or 231.
inline constexpr GlyphSet LPhalaClass229 =
    Glyphs(68, 71, 75, 78, 83, 84, 90, 98, 100, 103, 110, 112, 115, 120);
inline constexpr GlyphSet LPhalaClass231 =
    Glyphs(66, 67, 70, 72, 74, 80, 99, 102, 104, 106, 116, 122);

// The dispatcher's repaint set for the find boxes.
inline constexpr GlyphSet NeedsRepaint = Glyphs(79, 85, 117, 131, 153, 154, 187, 188, 189, 200,
                                                211, 212, 225, 226, 227, 228, 229, 231, 249,
                                                250, 254, 255);

// Every class above by its name, for the glyph chart (engine/GLYPHS.md). A
// class split into parts A and B is named once, as the union. A class added
// above belongs here too; a test holds the list to the file.
struct NamedClass {
  const char* name;
  GlyphSet set;
};
inline constexpr NamedClass kNamedClasses[] = {
    {"IsVowelLetter", IsVowelLetter}, {"IsPreSign", IsPreSign}, {"IsOESign", IsOESign},
    {"IsOIESign", IsOIESign}, {"IsPostSign", IsPostSign}, {"IsUSign", IsUSign},
    {"IsUSignShort", IsUSignShort}, {"IsHalfForm", IsHalfForm}, {"IsConjunctTail", IsConjunctTail},
    {"IsClosingTail", IsClosingTail}, {"IsTwoPartConjunct", IsTwoPartConjunct},
    {"IsJoiningHalfForm", IsJoiningHalfForm}, {"IsConjunctGlyph", IsConjunctGlyph},
    {"IsRPhala", IsRPhala}, {"IsRPhalaTail", IsRPhalaTail}, {"UuKarClass156", UuKarClass156},
    {"IsPlainConsonant", IsPlainConsonant}, {"IsConjunctConsonant", IsConjunctConsonant},
    {"IsConsonant", IsConsonant}, {"IsBoundary", IsBoundary}, {"IsBoundaryNoW", IsBoundaryNoW},
    {"UKarClass155", UKarClass155}, {"UKarClass117", UKarClass117}, {"UKarClass153", UKarClass153},
    {"UuKarClass85", UuKarClass85}, {"UuKarClass154", UuKarClass154},
    {"RPhalaClass225", RPhalaClass225}, {"RPhalaClass226", RPhalaClass226},
    {"RPhalaClass227", RPhalaClass227}, {"RPhalaClass228", RPhalaClass228},
    {"IsRLigature", IsRLigature}, {"BPhalaClass211", BPhalaClass211},
    {"BPhalaClass212", BPhalaClass212}, {"BPhalaClass255", BPhalaClass255},
    {"IsClusterEnd", IsClusterEnd}, {"NPhalaClass200", NPhalaClass200},
    {"NPhalaClass254", NPhalaClass254}, {"LPhalaClass229", LPhalaClass229},
    {"LPhalaClass231", LPhalaClass231}, {"NeedsRepaint", NeedsRepaint},
};

namespace classes_check {
// Sizes as stated.
static_assert(IsVowelLetter.size() == 12);
static_assert(IsPreSign.size() == 5 && IsOESign.size() == 2 && IsOIESign.size() == 3);
static_assert(IsPostSign.size() == 13 && IsUSign.size() == 6 && IsUSignShort.size() == 4);
static_assert(IsHalfForm.size() == 15 && IsConjunctTail.size() == 16);
static_assert(IsClosingTail.size() == 15 && IsTwoPartConjunct.size() == 9);
static_assert(IsJoiningHalfForm.size() == 13 && IsConjunctGlyph.size() == 35);
static_assert(IsRPhala.size() == 2 && IsRPhalaTail.size() == 2 && UuKarClass156.size() == 4);
static_assert(IsPlainConsonant.size() == 40 && IsConjunctConsonant.size() == 71);
static_assert(IsConsonant.size() == 110);
static_assert(IsBoundary.size() == 50 && IsBoundaryNoW.size() == 48);
static_assert(UKarClass155.size() == 6);
static_assert(UKarClass117A.size() == 30 && UKarClass117B.size() == 38);
static_assert(UKarClass117.size() == 68);
static_assert(UKarClass153.size() == 22);
static_assert(UuKarClass85A.size() == 30 && UuKarClass85B.size() == 38);
static_assert(UuKarClass85.size() == 68);
static_assert(UuKarClass154.size() == 24);
static_assert(RPhalaClass225.size() == 19);
static_assert(RPhalaClass226A.size() == 30 && RPhalaClass226B.size() == 34);
static_assert(RPhalaClass226.size() == 64);
static_assert(RPhalaClass227.size() == 14 && RPhalaClass228.size() == 18);
static_assert(IsRLigature.size() == 7);
static_assert(BPhalaClass211.size() == 8 && BPhalaClass212.size() == 16);
static_assert(BPhalaClass255.size() == 6);
static_assert(IsClusterEnd.size() == 3);
static_assert(NPhalaClass200.size() == 16 && NPhalaClass254.size() == 14);
static_assert(LPhalaClass229.size() == 14 && LPhalaClass231.size() == 12);
static_assert(NeedsRepaint.size() == 22);

// Relations between the letter and cluster lists.
static_assert(IsOESign.within(IsPreSign) && IsOIESign.within(IsPreSign));
static_assert(IsUSignShort == IsUSign - Glyphs(155, 156) && IsUSign.within(IsPostSign));
static_assert(IsJoiningHalfForm == ((IsHalfForm - Glyphs(199, 243, 253)) | Glyphs(224)));
static_assert(IsClosingTail ==
              ((IsConjunctTail - Glyphs(187, 188, 189, 249)) | Glyphs(131, 151, 250)));
static_assert(IsTwoPartConjunct.within(IsHalfForm | IsConjunctTail));
static_assert(IsConjunctGlyph == (IsHalfForm | IsConjunctTail | IsClosingTail | Glyphs(224)));
static_assert((IsPlainConsonant & IsConjunctConsonant) == Glyphs(173));
static_assert(IsBoundaryNoW == IsBoundary - Glyphs(39, 87));
static_assert(IsRPhala.within(IsConsonant) && IsRPhala.disjoint(IsConjunctTail));
static_assert(IsRPhalaTail.within(IsConjunctTail));
static_assert(!IsJoiningHalfForm.disjoint(Glyphs(224)) && !IsConsonant(224) && !IsHalfForm(224));
static_assert(IsVowelLetter(87) && IsPlainConsonant(87) && IsBoundary(87));
static_assert(IsBoundary(250) && IsClosingTail(250) && IsConjunctGlyph(250));
static_assert(IsPostSign(188) && IsConjunctTail(188) && IsTwoPartConjunct(188));

// Relations between the sign and phala classes.
static_assert(UKarClass117A.disjoint(UKarClass117B) && UuKarClass85A.disjoint(UuKarClass85B));
static_assert(RPhalaClass226A.disjoint(RPhalaClass226B));
static_assert(UKarClass117.disjoint(UKarClass153));
static_assert(UuKarClass85.disjoint(UuKarClass154) && UuKarClass85.disjoint(UuKarClass156) &&
              UuKarClass154.disjoint(UuKarClass156));
static_assert(RPhalaClass225.disjoint(RPhalaClass226) && RPhalaClass227.disjoint(RPhalaClass228));
static_assert(BPhalaClass211.disjoint(BPhalaClass212) && BPhalaClass211.disjoint(BPhalaClass255) &&
              BPhalaClass212.disjoint(BPhalaClass255));
static_assert(NPhalaClass200.disjoint(NPhalaClass254) && LPhalaClass229.disjoint(LPhalaClass231));
static_assert(UuKarClass85A == UKarClass117A);
static_assert(UuKarClass85B == ((UKarClass117B - Glyphs(220, 245)) | Glyphs(149, 219)));
static_assert(UuKarClass154 == ((UKarClass153 - Glyphs(219)) | Glyphs(210, 220, 245)));
static_assert((UKarClass117 | UKarClass153).size() == 90);
static_assert((UuKarClass85 | UuKarClass154).size() == 92);
static_assert((UKarClass117 | UKarClass153).within(UuKarClass85 | UuKarClass154));
static_assert(RPhalaClass227.within(RPhalaClass226));
static_assert((RPhalaClass228 & RPhalaClass225) == Glyphs(74, 201));
static_assert((RPhalaClass228 - RPhalaClass225 - RPhalaClass226) == Glyphs(162));
static_assert((RPhalaClass228 & RPhalaClass226).size() == 15);
static_assert(UKarClass155.within(RPhalaClass227) && UKarClass155.within(UKarClass117A));
static_assert(NPhalaClass254 == (LPhalaClass231 | Glyphs(82, 107)));
static_assert(NPhalaClass200 == ((LPhalaClass229 - Glyphs(110)) | Glyphs(108, 109, 114)));
static_assert(IsClusterEnd == Glyphs(211, 212, 255));
}  // namespace classes_check

}  // namespace engine
