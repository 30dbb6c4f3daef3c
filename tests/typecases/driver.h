// A box the case runner types into: the in-memory box, or the Qt box.
#pragma once
#include <memory>
#include <string>

#include "case_file.h"

namespace typecases {

struct Outcome {
  engine::GlyphString before, after;  // around the caret
  engine::GlyphString selected;       // should be empty
};

class Driver {
 public:
  virtual ~Driver() = default;
  // Runs one case from program start: fresh engine, flags, window and boxes.
  virtual Outcome Run(const Case& c) = 0;
};

std::unique_ptr<Driver> MakeMemoryDriver();
// The real Qt typing box, driven by Qt key events.
std::unique_ptr<Driver> MakeQtDriver();

}  // namespace typecases
