// The document box type: the typing box, which the engine types into.
#pragma once
#include "platform/box/typing_box.h"

namespace app {
using DocBox = platform::TypingBox;
}
