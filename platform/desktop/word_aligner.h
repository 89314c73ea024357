// The desktop's word aligner for a grown-up's recordings: the project's aligner on Node.js
// (tools/align/align.mjs), run after a take is kept, when node and the aligner's packages are
// there. Without them the recording's line is lit whole.
#pragma once

#include <string>

#include "app/own_voice.h"

namespace desktop {

// The aligner at `alignScript`, or none (an empty function) when node or its packages are missing.
app::Aligner wordAligner(const std::string& alignScript);

}  // namespace desktop
