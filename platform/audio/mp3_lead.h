// What an MP3 decoder puts before a clip's first sample.
#pragma once

#include <string>

namespace sdlaudio {

// Seconds of a layer III file's decoded sound that come before the clip's own first sample: the
// decoder's delay (529 samples at the file's rate), which a decoder without a gapless tag to go
// by plays as leading silence. 0 for anything else: a file that is not layer III, one whose first
// frame is a Xing/Info tag (its decoder may skip the delay itself), or one that cannot be read.
double mp3DecoderLead(const std::string& path);

}  // namespace sdlaudio
