// The document box type. The frame codes against the typing box's API; a
// build without the typing box uses the stand-in below, a plain rich-text box
// whose keys bypass the engine.
#pragma once

#ifdef TALVENOR_HAVE_TYPING_BOX
#include "platform/box/typing_box.h"
namespace app {
using DocBox = platform::TypingBox;
}
#else
#include "app/standin_box.h"
namespace app {
using DocBox = StandInBox;
}
#endif
