// Each toggle table, run on its own: a second press on what a row wrote
// gives back the text the row started from, apart from the exceptions named
// below. Every window a row is the first to match is tried, with the slots
// the row does not test filled by nothing (the start of the text), a letter
// or a pre-base sign.
#include <gtest/gtest.h>

#include <sstream>

#include "../core/harness.h"
#include "engine/conjunct/tables.h"

namespace engine::testing {
namespace {

using conjunct::ConjunctRule;
using conjunct::ConjunctTable;
using conjunct::Edit;

constexpr int kNone = -1;  // the slot lies before the text
const GlyphString kAfter = G({66, 67});

bool IsSign(int c) { return c == 105 || c == 101 || c == 159; }

std::string Show(const GlyphString& s) {
  std::ostringstream out;
  for (std::size_t i = 0; i < s.size(); ++i) out << (i ? " " : "") << int(s[i]);
  return out.str();
}

struct Press {
  GlyphString before, after;
  const ConjunctRule* row;
};

class RoundTrip : public ::testing::TestWithParam<const ConjunctTable*> {
 protected:
  Harness h;

  // One press of the table alone on `before` | kAfter in the document box.
  Press Run(const ConjunctTable& t, const GlyphString& before, const GlyphString& after) {
    GlyphString all = before;
    all.insert(all.end(), after.begin(), after.end());
    h.eng.KeyDownCommands(BoxKind::Document, 0, 0);
    h.doc.SetText(all);
    h.doc.SetSelStart(static_cast<int>(before.size()));
    h.eng.KeyDownCommands(BoxKind::Document, 0, 0);
    rules::Ctx c(h.eng);
    const ConjunctRule* row = t.Match(c);
    t.Run(c);
    GlyphString text = h.doc.Text();
    const auto caret = static_cast<std::size_t>(h.doc.SelStart());
    return {GlyphString(text.begin(), text.begin() + caret), GlyphString(text.begin() + caret, text.end()),
            row};
  }

  // The codes to try in a slot: all a tested cell accepts, fillers for one the row does not test.
  static std::vector<int> Codes(const Cell& cell, bool farthest) {
    std::vector<int> out;
    if (cell == conjunct::Any) {
      if (farthest) out.push_back(kNone);
      out.push_back(65);
      out.push_back(105);
      return out;
    }
    for (int code = 0; code < 256; ++code)
      if (cell.Matches(code, false)) out.push_back(code);
    return out;
  }
};

TEST_P(RoundTrip, ASecondPressGivesBackTheText) {
  const ConjunctTable& t = *GetParam();
  const std::string name = t.TableName();
  int windows = 0;
  for (const ConjunctRule& r : t.Rows()) {
    if (r.edit == Edit::EndFalse) continue;
    for (int c3 : Codes(r.p3, true))
      for (int c2 : Codes(r.p2, c3 == kNone))
        for (int c1 : Codes(r.p1, false)) {
          if (c2 == kNone && c3 != kNone) continue;
          GlyphString start;
          for (int c : {c3, c2, c1})
            if (c != kNone) start.push_back(static_cast<GlyphCode>(c));
          Press first = Run(t, start, kAfter);
          if (first.row != &r) continue;  // an earlier row's window
          ++windows;
          const std::string where = name + " row " + r.id.Text() + " on " + Show(start);
          ASSERT_EQ(first.after, kAfter) << where;
          // A sign never moves in front of a boundary or before the text:
          // the row holds and the text stays.
          if (first.before == start) {
            EXPECT_TRUE(r.edit == Edit::Join && IsBoundary(start.size() == 3 ? start[0] : 32)) << where;
            continue;
          }
          Press second = Run(t, first.before, first.after);
          ASSERT_EQ(second.after, kAfter) << where;
          const GlyphString& got = second.before;
          if (got == start) continue;

          // The e-sign is always written back as 101.
          auto plainE = [](GlyphString s) {
            for (GlyphCode& g : s)
              if (g == 159) g = 101;
            return s;
          };
          const GlyphString expect = plainE(start);
          if (plainE(got) == expect) continue;
          // After 152 the u-sign 153 comes back as 117.
          if (name == "n_Conj" && r.id == 15 && got.back() == 117 &&
              std::equal(got.begin(), got.end() - 1, expect.begin()))
            continue;
          // A sign the row does not test is not moved with the cluster: the
          // second press finds it next to the consonant and moves it (105 108
          // 107 gives 105 232, then 108 105 107).
          bool swapped = false;
          for (std::size_t i = 0; i + 1 < expect.size() && !swapped; ++i) {
            GlyphString moved = expect;
            std::swap(moved[i], moved[i + 1]);
            swapped = (IsSign(moved[i]) || IsSign(moved[i + 1])) && got == moved &&
                      ((i == 0 && r.p3 == conjunct::Any) || (i == 1 && r.p2 == conjunct::Any));
          }
          if (swapped) continue;
          // 230 before k, g, h or l comes back as 108, which then fuses.
          if (name == "l_Conj" && r.id == 49 &&
              (c1 == 107 || c1 == 103 || c1 == 104 || c1 == 108) && got.size() == expect.size() - 1)
            continue;
          if (name.ends_with("Phala")) {
            // A split phala after a glyph outside both classes is not joined
            // again; nor is an m whose sign would go before a boundary.
            const Edit next = second.row ? second.row->edit : Edit::EndFalse;
            if (got == first.before && (next == Edit::EndFalse || next == Edit::Join)) continue;
            // A phala glyph that is not the consonant's own comes back as its own.
            if (got.size() == start.size() &&
                std::equal(got.begin(), got.end() - 1, expect.begin()) && r.p1.Matches(got.back(), false))
              continue;
            // The m-phala split after n leaves n, sign, m: that joins as n m.
            if (name == "m_Phala" && start[1] == 110 && second.row && second.row->id <= 4) continue;
          }
          ADD_FAILURE() << where << ": gives " << Show(first.before) << ", then " << Show(got);
        }
  }
  EXPECT_GT(windows, 0) << name;
}

std::string TableName(const ::testing::TestParamInfo<const ConjunctTable*>& info) {
  return info.param->TableName();
}

INSTANTIATE_TEST_SUITE_P(Tables, RoundTrip, ::testing::ValuesIn(kToggleChain), TableName);

}  // namespace
}  // namespace engine::testing
