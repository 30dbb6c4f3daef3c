/*
 * Row lists that the k and t key tables both splice in, for words in which the key goes in plain.
 * Each list is a function-local static built on the first call and returned by reference, so both
 * tables read one copy. None of its rows carries steps of its own.
 */
#include "engine/consonants/kt_words.h"

namespace engine::consonants {

using namespace rules;

// The ids are the block's own; the tables renumber the rows.
const std::vector<Rule>& KtPlainWords() {
  // Built once, on the first call; the returned reference stays valid for the rest of the program.
  static const std::vector<Rule> rows{
      Row(1, Ends({109, 97, 110, IsPostSign, 120}), {}),
      Row(2, Ends({105, 106, 105, 110, 115}), {}),
      Row(3, Ends({109, 106, 105, 108, 115}), {}),
      Row(4, Ends({134, 101, 185, 80, 97, 107}), {}),
      Row(5, Word({98, 97, 110, 97, 110}), {}),
      Row(6, Ends({115, 218, 109, 97, 110}), {}),
      Row(7, Ends({65, 112, 109, 97, 110}), {}),
      Row(8, Ends({AnyOf(106, 176), 73, 98, 110}), {}),
      Row(9, Word({136, 100, 97, 72, 114, 110}), {}),
      Row(10, Word({114, 72, 109, 97, 110}), {}),
  };
  return rows;
}

const std::vector<Rule>& KtPlainAfterTyaK() {
  static const std::vector<Rule> rows{Row(1, Ends({112, 227, 101, 116, 89, 107}), {})};
  return rows;
}

const std::vector<Rule>& KtPlainAfterAenK() {
  static const std::vector<Rule> rows{Row(1, Word({65, 101, 110, 107}), {})};
  return rows;
}

}  // namespace engine::consonants
