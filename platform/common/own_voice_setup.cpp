/*
 * Derives the recordings' place from the settings path and installs the store, with a microphone
 * if one is named, in the current director; a new director needs setUpOwnVoice again.
 */
#include "common/own_voice_setup.h"

#include <filesystem>

#include "engine/director.h"

namespace book {

std::string recordingsFolderBeside(const std::string& settingsFile) {
    std::filesystem::path folder = std::filesystem::path(settingsFile).parent_path();
    // A bare "settings.json" has no parent, so its recordings go to "./recordings".
    if (folder.empty()) folder = ".";
    return (folder / "recordings").string();
}

std::unique_ptr<eng::RecordingStore> recordingsBeside(const std::string& settingsFile) {
    if (settingsFile.empty()) return std::make_unique<eng::MemoryRecordings>();
    return std::make_unique<eng::FolderRecordings>(recordingsFolderBeside(settingsFile));
}

void setUpOwnVoice(const std::string& settingsFile, const std::string& microphoneWav) {
    eng::Director& d = eng::director();
    d.setRecordings(recordingsBeside(settingsFile));
    if (!microphoneWav.empty()) d.setCapture(std::make_unique<eng::WavFileCapture>(microphoneWav));
}

}  // namespace book
