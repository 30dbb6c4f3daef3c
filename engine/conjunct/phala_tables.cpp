// A consonant followed by plain n, l or r and its phala form; the class of
// the consonant chooses the phala glyph. The three tables have one shape and
// come from one generator.
#include "engine/conjunct/tables.h"

namespace engine {

namespace conjunct {
namespace {

// The eleven rows of a phala table. A consonant of `classA` or `classB`
// followed by the plain consonant that `second` accepts fuses into its phala
// form, `formA` or `formB`, and splits again; a sign between the two moves:
//   rows 1-4, the i-sign 105:    split  105 C PH   ->  C 105 plain
//                                join   C 105 second  ->  105 C PH   (A, then B)
//                                any other C 105 second: no edit, the chain goes on
//   rows 5-8, the e-sign 101 or 159, the same; the rows write 101
//   rows 9-11, no sign:          split  PH  ->  plain
//                                join   C second  ->  C PH   (A, then B)
// The splits move the sign only inside the word, and the joins that move a
// sign repaint the document box. `plain` is the code `second` takes in the
// document box (110 for SecondN).
class Phala {
 public:
  static constexpr std::size_t kRows = 11;

  constexpr Phala(Cell second, GlyphSet classA, int formA, GlyphSet classB, int formB,
                  Where where = Where::current())
      : second_(second), classA_(classA), classB_(classB), formA_(formA), formB_(formB),
        where_(where) {}
  // The pair after the consonant `code` is left to another table: no join,
  // and no row that ends the table, takes that consonant as the first of the
  // pair (the splits still do).
  constexpr Phala Except(int code) const {
    Phala p = *this;
    p.first_ = Less(Any, code);
    p.classA_ = Less(classA_, code);
    p.classB_ = Less(classB_, code);
    return p;
  }

  constexpr std::array<ConjunctRule, kRows> Rows() const {
    const int plain = DocCode(second_);
    const Cell forms = AnyOf(formA_, formB_);
    std::array<ConjunctRule, kRows> rows{};
    std::size_t i = 0;
    rules::RowId id = 1;
    auto put = [&](ConjunctRule r) {
      r.id = id;
      r.where = where_;
      id = id.Next();
      rows[i++] = r;
    };
    // The sign as the rows test it, and as they write it.
    const std::pair<Cell, int> signs[] = {{105, 105}, {AnyOf(101, 159), 101}};
    for (const auto& [sign, written] : signs) {
      put(Split(0, sign, InWord, forms, written, plain));
      put(Join(0, classA_, sign, second_, written, formA_).Repaint());
      put(Join(0, classB_, sign, second_, written, formB_).Repaint());
      put(EndFalse(0, first_, sign, second_));
    }
    put(Rep(0, Any, Any, forms, 1, {plain}));
    put(Rep(0, Any, classA_, second_, 1, {formA_}));
    put(Rep(0, Any, classB_, second_, 1, {formB_}));
    return rows;
  }

 private:
  Cell second_;
  Cell first_ = Any;
  Cell classA_, classB_;
  int formA_, formB_;
  Where where_;
};

constexpr auto kLPhala = TableRows(Phala(108, LPhalaClass229, 229, LPhalaClass231, 231));
// s n is left to the s family.
constexpr auto kNPhala =
    TableRows(Phala(SecondN, NPhalaClass200, 200, NPhalaClass254, 254).Except(115));
constexpr auto kRPhala = TableRows(Phala(114, RPhalaClass227, 227, RPhalaClass228, 228));

}  // namespace
}  // namespace conjunct

const conjunct::ConjunctTable l_Phala{"l_Phala", conjunct::Checked<conjunct::kLPhala>()};
const conjunct::ConjunctTable n_Phala{"n_Phala", conjunct::Checked<conjunct::kNPhala>()};
const conjunct::ConjunctTable r_Phala{"r_Phala", conjunct::Checked<conjunct::kRPhala>()};

}  // namespace engine
