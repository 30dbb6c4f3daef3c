// The two word-end lists the dispatcher's word-end hook runs.
#pragma once
#include "engine/wordend/word_end_rule.h"

namespace engine::wordend {

const WordEndList& FirstList();
const WordEndList& SecondList();

}  // namespace engine::wordend
