// The Zemvik key's alternate-form stage (document box): the last one to
// three glyphs before the caret become their next alternate form. Single
// consonants and two-glyph conjunct forms cycle, the u-signs step through
// their forms, the fused u-sign glyphs split and rebuild, a trailing a-sign
// is dropped, and a just-typed e or i, or a pending o, is typed again as E,
// I or O by those keys' own handlers.
//
// The rows run on the window the first stage read, also after the cluster
// stage edited; a row that goes on names the row it continues with (GoTo),
// and the later rows still test that window. The blocks of rows that the find
// boxes' list holds too are written once here, under these numbers.
#include "engine/core/handlers.h"
#include "engine/vowels/pre_base.h"
#include "engine/zemvik/zemvik.h"

namespace engine {

using namespace rules;

namespace {

// The blocks of rows below are built when a table first takes them, and the
// find boxes' list (another file) takes them while it is built at start-up:
// the conditions they share are made by functions, not held as objects of
// this file, which might not be made yet then.
Cond NJ() { return Off(Flag::NoJoin); }
Cond NoJoinSet() { return On(Flag::NoJoin); }

Steps One(CodeList codes) { return {Replace(1, 1, std::move(codes))}; }
Steps Two(CodeList codes) { return {Replace(2, 2, std::move(codes))}; }

// The sign k places back goes, the caret returns behind the cluster, and the
// key is typed again from a fresh window with NoJoin clear.
Steps Retype(int k, Step typeAgain) {
  return {Replace(k, 1, {}), CaretMove(k - 1), Clear(Flag::NoJoin), Refill(), std::move(typeAgain)};
}
// The E key writes nothing on some clusters (one that ends in a half form):
// there the e-sign stays where it is and the key ends, rather than losing it.
Steps RetypeAsE(int k) { return Retype(k, CallWriting([](Ctx& c) { KeyShiftE(c.e); })); }
Steps RetypeAsI(int k) { return Retype(k, Call([](Ctx& c) { KeyShiftI(c.e); })); }

// A sign (the e-sign forms, or the i-sign 105) in front of a cluster of one
// glyph and 89, or of a cluster with a conjunct glyph and 89. The second
// glyph of the longer cluster is left open by the test, so it must not be a
// boundary: the sign in front of it belongs to the previous word.
Cond SignBeforeYa(const GlyphSet& sign) {
  const Cond conj = P2.in(IsConjunctGlyph) || P3.in(IsConjunctGlyph);
  return P1 == 89 && NoJoinSet() &&
         ((conj && P4.in(sign) && vowels::ClusterInWord(3)) ||
          (!conj && P2.in(IsConsonant) && P3.in(sign)));
}
Steps RetypeBeforeYa(Steps (*retype)(int)) {
  const Cond conj = P2.in(IsConjunctGlyph) || P3.in(IsConjunctGlyph);
  return {If(conj, retype(4), retype(3))};
}
// A sign in front of a two-glyph cluster with a conjunct glyph; either glyph
// may be the open one.
Cond SignBeforePair(const GlyphSet& sign) {
  return NoJoinSet() && (P1.in(IsConjunctGlyph) || P2.in(IsConjunctGlyph)) && P3.in(sign) &&
         vowels::ClusterInWord(2);
}

// The rows that hand over to the E, I or O key write a vowel for the
// cluster; none runs after a row of this key has signed the cluster already.
Cond Unsigned() { return !zemvik::Signed(); }

constexpr GlyphSet kESign = Glyphs(101, 159);
constexpr GlyphSet kISign = Glyphs(105);

}  // namespace

namespace zemvik {

const std::vector<Rule>& AltRows1To2() {
  static const std::vector<Rule> rows{
      Row(1, P3 == 133 && P2 == 151 && P1.in({153, 117}), One({154})),
      Row(2, P5.in(IsBoundary) && Ends({105, 100, 110, 103}), Two({132})),
  };
  return rows;
}

const std::vector<Rule>& AltRows6To14() {
  static const std::vector<Rule> rows{
      Row(6, P1 == 197 && NJ(), One({100, 82})),
      Row(7, P1 == 210 && NJ(), One({80, 82})),
      Row(8, P1 == 217 && NJ(), One({66, 82})),
      Row(9, P1 == 186 && NJ(), One({116, 82})),
      Row(10, P2 == 186 && P1 == 161 && NJ(), Two({107, 82})),
      Row(11, P2 == 72 && P1 == 156, One({226})),
      Row(12, P2 == 72 && P1 == 226, One({156})),
      Row(13, P1 == 103 && NJ(), One({175})),
      Row(14, P2 == 72 && P1 == 109 && NJ(), Two({252})),
  };
  return rows;
}

const std::vector<Rule>& AltRows15To16() {
  static const std::vector<Rule> rows{
      Row(15, P2 == 110 && P1 == 107 && NJ(), Two({171})),
      Row(16, P2 == 108 && P1 == 108 && NJ(), Two({76})),
  };
  return rows;
}

const std::vector<Rule>& AltRows17To22() {
  static const std::vector<Rule> rows{
      Row(17, P1 == 106 && NJ(), One({90})),
      Row(18, P1 == 90 && NJ(), One({106})),
      Row(19, P2 == 110 && P1 == 77 && NJ(), Two({198, 109})),
      Row(20, P2 == 198 && P1 == 109 && NJ(), Two({110, 77})),
      Row(21, P2 == 218 && P1 == 109 && NJ(), Two({109, 77})),
      Row(22, P2 == 109 && P1 == 77 && NJ(), Two({218, 109})),
  };
  return rows;
}

// 121 after a pre-base sign: the e-sign forms become the E-sign, the i-sign
// moves behind the 121 as 73; after the E-sign nothing is written.
const std::vector<Rule>& AltRow26() {
  static const std::vector<Rule> rows{
      Row(26, P1 == 121 && P2.in(IsPreSign),
          {If(P2 == 101, {Replace(2, 1, {69}), CaretMove(1), Set(Flag::NoJoin)}),
           If(P2 == 159, {Replace(2, 1, {111}), CaretMove(1), Set(Flag::NoJoin)}),
           If(P2 == 105, {Replace(2, 1, {}), CaretMove(1), InsertAtCaret({73})})}),
  };
  return rows;
}

const std::vector<Rule>& AltRows27To31() {
  static const std::vector<Rule> rows{
      Row(27, P1 == 75 && NJ(), One({81})),
      Row(28, P1 == 81 && NJ(), One({75})),
      Row(29, P1 == 132, One({150})),
      Row(30, Ends({98, 89, 116}), One({97, 70})),
      Row(31, Ends({98, 89, 97, 115}), Two({120})),
  };
  return rows;
}

const std::vector<Rule>& AltRows37To42() {
  static const std::vector<Rule> rows{
      // A lone glyph that ends a word (IsBoundary: a space, a digit, a tab,
      // 250, and 39 as well) is no letter to take the sign: it would stand
      // in front of it, at the text start. The later rows have the o then.
      Row(37, Len == 1 && P1.notIn(IsVowelLetter) && P1.notIn(IsBoundary) && On(Flag::OPending),
          {InsertBeforeCluster(1, {159}, {97})}),
      Row(38, P1 == 139, One({119}) + Steps{Set(Flag::OPending)}),
      Row(39, On(Flag::OPending),
          {If(P1 == 119, One({139}), {If(Unsigned(), {Call([](Ctx& c) { KeyShiftO(c.e); })})})}),
      Row(40, SignBeforeYa(kESign) && Unsigned(), RetypeBeforeYa(RetypeAsE)),
      Row(41, SignBeforePair(kESign) && Unsigned(), RetypeAsE(3)),
      Row(42, NoJoinSet() && P1.in(IsConsonant) && P2.in(kESign) && Unsigned(), RetypeAsE(2)),
  };
  return rows;
}

// The u-sign after the consonant it belongs to: 85 or 154 by the consonant's
// class; after 131 or an r-phala the class of the glyph before that.
const std::vector<Rule>& AltRows45To51() {
  static const std::vector<Rule> rows{
      Row(45, SignBeforeYa(kISign) && Unsigned(), RetypeBeforeYa(RetypeAsI)),
      Row(46, SignBeforePair(kISign) && Unsigned(), RetypeAsI(3)),
      Row(47, NoJoinSet() && P1.in(IsConsonant) && P2 == 105 && Unsigned(), RetypeAsI(2)),
      Row(48, P1 == 137, One({121})),
      Row(49, P1.in({153, 117}),
          {Replace(1, 1, {}),
           If(P2 == 131 || P2.in(IsRPhalaTail),
              {InsertAtCaret({ByClass(P3, {{UuKarClass85, 85}, {UuKarClass154, 154}})})},
              {InsertAtCaret({ByClass(
                  P2, {{UuKarClass156, 85}, {Glyphs(210), 85}, {UuKarClass85, 85}, {UuKarClass154, 154}})})})}),
      Row(50, P2 == 117 && P1 == 89, Two({85, 89})),
      Row(51, P2 == 153 && P1 == 89, Two({154, 89})),
  };
  return rows;
}

const std::vector<Rule>& AltRows60To67() {
  static const std::vector<Rule> rows{
      Row(60, P1 == 86 && (P2.in(IsBoundary) || P2.in(IsVowelLetter)),
          One({65}) + Steps{Clear(Flag::ADropped)}),
      // The next vowel key learns from ADropped that its a-sign was dropped.
      Row(61, P1 == 97 && Off(Flag::OFormPending),
          {Replace(1, 1, {}), Set(Flag::ADropped), Set(Flag::NoJoin)}),
      Row(62, P1 == 70 && NJ(),
          {If(P2 == 198, Two({207, 70}), {If(P2 == 207, Two({199, 187}), One({135}))})}),
      Row(63, P1 == 135, One({116})),
      Row(64, P1 == 237, One({235, 70})),
      Row(65, P1 == 150, One({170})),
      Row(66, P1 == 170, One({152})),
      Row(67, P1 == 152, One({132})),
  };
  return rows;
}

const std::vector<Rule>& AltRows68To79() {
  static const std::vector<Rule> rows{
      Row(68, P2 == 133 && P1 == 151, Two({110})),
      Row(69, Ends({133, 107, 116}), One({70})),
      Row(70, Ends({120, 117, 151}) && NoJoinSet(), {Replace(2, 1, {85}), CaretMove(1)}),
      Row(71, P2 == 185 && P1 == 161 && NJ(), Two({162})),
      Row(72, P2 == 238 && P1 == 187 && NJ(), Two({241})),
      Row(73, P1 == 115, One({120})),
      Row(74, P1 == 120, One({83})),
      Row(75, P1 == 83, One({115})),
      Row(76, P1 == 208, One({204, 70})),
      Row(77, P2 == 198 && P1 == 100, Two({184})),
      Row(78, P1 == 184, One({168})),
      Row(79, P1 == 168, One({198, 100})),
  };
  return rows;
}

const std::vector<Rule>& AltRows86To90() {
  static const std::vector<Rule> rows{
      Row(86, P2 == 243 && P1 == 187, Two({246})),
      Row(87, P1 == 246 && NJ(), One({241})),
      Row(88, P1 == 241 && NJ(), One({242})),
      Row(89, P1 == 242 && NJ(), One({243, 249})),
      Row(90, P2 == 243 && P1 == 249 && NJ(), One({187})),
  };
  return rows;
}

const std::vector<Rule>& AltRows93To103() {
  static const std::vector<Rule> rows{
      Row(93, P1 == 116, One({70})),
      Row(94, P1 == 84, One({102})),
      Row(95, P1 == 102, One({84})),
      Row(96, P1 == 100, One({104})),
      Row(97, P1 == 68, One({122})),
      Row(98, P1 == 104, One({122})),
      Row(99, P1 == 122, One({68})),
      Row(100, P1 == 114, One({82})),
      Row(101, P1 == 82, One({149})),
      Row(102, P1 == 149, One({114})),
      Row(103, P1 == 110, One({78})),
  };
  return rows;
}

}  // namespace zemvik

namespace {

using namespace zemvik;

const Cond kUSignContext =
    P2.in(UuKarClass156) || (P2.in(IsRPhalaTail) && P3.in(kUKarToggle));

const RuleTable kZemvikAltRules{
    "ZemvikAltRules",
    {
        Rows{AltRows1To2},
        Row(3, P1.in(IsRPhalaTail) && P2.in(IsConsonant) && P3.in(IsHalfForm) && P4.in(IsOESign),
            {}),
        Row(4, P1.in(IsRPhalaTail) && P3.in(IsOESign), {}),
        Row(5, P1.in(IsRPhalaTail) && P3.notIn(IsHalfForm) && NJ(), One({82})),
        Rows{AltRows6To14},
        Rows{AltRows15To16},
        Rows{AltRows17To22},
        Row(23, P2 == 115 && P1 == 77 && NJ(), Two({253, 109}) + Steps{GoTo(26)}),
        Row(24, P2 == 253 && P1 == 109 && NJ(), Two({238, 109}) + Steps{GoTo(26)}),
        Row(25, P2 == 238 && P1 == 109 && NJ(), Two({115, 120})),
        Rows{AltRow26},
        Rows{AltRows27To31},
        Row(32, P1 == 251, One({72, 85}) + Steps{Set(Flag::NoJoin)}),
        Row(33, P1 == 236, One({83, 85}) + Steps{Set(Flag::NoJoin)}),
        Row(34, P1 == 167, One({103, 85}) + Steps{Set(Flag::NoJoin)}),
        Row(35, P1 == 85 && P2.in(kHogosho), One({117})),
        Row(36, P1 == 117 && P2.in(kHogosho),
            Two({ByClass(P2, {{Glyphs(72), 251}, {Glyphs(103), 167}, {Glyphs(83), 236}})})),
        Rows{AltRows37To42},
        Row(43, P1 == 133, One({138}) + Steps{GoTo(45)}),
        Row(44, P1 == 138, One({133})),
        Rows{AltRows45To51},
        Row(52, P1.in({155, 156, 85}) && kUSignContext,
            One({ByClass(P1, {{Glyphs(155), 156}, {Glyphs(156), 117}, {Glyphs(85), 155}})})),
        Row(53, P2 == 72 && P1 == 161 && NJ(), One({254}) + Steps{GoTo(55)}),
        Row(54, P2 == 72 && P1 == 254 && NJ(), One({161})),
        Row(55, P1 == 171 && NJ(), One({170, 107}) + Steps{GoTo(57)}),
        Row(56, P2 == 170 && P1 == 107 && NJ(), Two({171})),
        Row(57, P1 == 136, One({140}) + Steps{GoTo(59)}),
        Row(58, P1 == 140, One({136})),
        Row(59, P1 == 188, One({187, 85})),
        Rows{AltRows60To67},
        Rows{AltRows68To79},
        Row(80, P2 == 199 && P1 == 249, Two({203}) + Steps{GoTo(85)}),
        Row(81, P1 == 203, One({165}) + Steps{GoTo(85)}),
        Row(82, P1 == 165, One({199, 249}) + Steps{GoTo(85)}),
        Row(83, P1 == 201, One({207, 122}) + Steps{GoTo(85)}),
        Row(84, P2 == 207 && P1 == 122, Two({168})),
        Row(85, P2 == 238 && P1 == 187, Two({241})),
        Rows{AltRows86To90},
        Row(91, P2 == 243 && P1 == 189 && NJ(), Two({246, 228})),
        Row(92, P2 == 230 && P1 == 100, Two({234})),
        Rows{AltRows93To103},
        // 78 becomes 133 151; then, on the window read again, a 99 before it
        // (inside a word) becomes 172, 106 133 151 becomes 175, and after 120
        // the 133 goes.
        Row(104, P1 == 78,
            {Replace(1, 1, {133, 151}), Refill(),
             If(P3 == 99, {If(P4.notIn(IsBoundary) && P4 != 65, {Replace(3, 1, {172}), CaretMove(2)})},
                {If(P3 == 106, {Replace(3, 3, {175})},
                    {If(P3 == 120, {Replace(2, 1, {}), CaretMove(1)})})})}),
        Row(105, P2 == 199 && P1 == 187, Two({198, 70})),
    }};

}  // namespace

void ZemvikAltRules(Ctx& key) { Run(kZemvikAltRules, key); }

}  // namespace engine
