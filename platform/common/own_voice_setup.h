// Where a platform keeps a grown-up's own recordings and what it records them with.
#pragma once

#include <memory>
#include <string>

#include "engine/capture.h"
#include "engine/recordings.h"

namespace book {

// The folder of the recordings beside a settings file: "recordings" in the settings' folder, so
// they stay with the settings across updates of the book.
std::string recordingsFolderBeside(const std::string& settingsFile);
// Recordings beside the settings file, or in memory when there is none.
std::unique_ptr<eng::RecordingStore> recordingsBeside(const std::string& settingsFile);
// Hands the director its recordings (beside `settingsFile`) and, when `microphoneWav` is given,
// that file as its microphone (otherwise the director keeps the one it has).
void setUpOwnVoice(const std::string& settingsFile, const std::string& microphoneWav);

}  // namespace book
