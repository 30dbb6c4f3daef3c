/*
 * Without Qt, MakeQtDriver returns null, so main reports no such box.
 */
#include "driver.h"

namespace typecases {
std::unique_ptr<Driver> MakeQtDriver() { return nullptr; }
}  // namespace typecases
