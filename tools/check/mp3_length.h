// The length of an MP3 file's sound, read from its frame headers (and, when the encoder wrote one,
// its LAME tag's delay and padding), without decoding it.
#pragma once

#include <filesystem>
#include <optional>

namespace manifest {

// Seconds of sound, or nothing when the file holds no MPEG audio frame.
std::optional<double> mp3Seconds(const std::filesystem::path& file);

}  // namespace manifest
