// The tests' route past Checked: lists whose rows hold slips on purpose, or
// were made while the test runs, for the run-time checks to find them. Only
// the tests define this friend of CheckedRows.
#pragma once
#include <cstddef>
#include <span>

#include "engine/core/plain_rows.h"

namespace engine::rules {

struct UncheckedRowsForTests {
  template <typename Row, std::size_t N>
  static CheckedRows<Row> Of(const Row (&rows)[N]) {
    return CheckedRows<Row>(std::span<const Row>(rows));
  }
};

}  // namespace engine::rules
