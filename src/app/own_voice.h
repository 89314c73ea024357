// A grown-up's own voice: the lines they recorded, kept in the device's recordings (the
// director's RecordingStore) as "P_L.wav" with their word timings "P_L.words.txt" beside them.
// A take is trimmed of its silent ends and levelled to the book's narration before it is heard
// back, so what the grown-up hears is what the child will hear.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/capture.h"
#include "engine/pcm.h"

namespace app {

// The loudness of the book's own narration, RMS of full scale over its clips without their
// silent ends (scripts/narration_loudness.sh measures it).
inline constexpr double kNarrationRms = 0.091;
// A take stops by itself after this long.
inline constexpr double kMaxTakeSeconds = 20;

std::string ownRecordingName(int page, int line);
// The word timings' name beside it: "1_3.words.txt" beside "1_3.wav".
std::string ownTimingsName(int page, int line);

struct OwnRecording {
    std::string path;  // what the player opens (a path on disk beside its .words.txt, or a memory name)
    double seconds = 0;
    std::string timings;  // the word timings beside it on disk; "" where there are none
};

// The line's recording when one is kept and sound (a damaged file is warned about and is none).
std::optional<OwnRecording> ownRecording(int page, int line);
// The recording the narration reads the line in: as above while "read in my voice" is on.
std::optional<OwnRecording> ownVoiceFor(int page, int line);
bool hasOwnRecording(int page, int line);

// The take as it will be kept: silent ends cut away, levelled to the narration.
eng::Pcm preparedTake(eng::Pcm take);

// Keeps a prepared take as the line's recording (atomically: a crash keeps the old one or the
// new one). 0 when kept, else an errno; the trace says "recorded". On a device with a word
// aligner the timings are made beside it afterwards.
int keepOwnRecording(int page, int line, const eng::Pcm& take);
// A store that keeps a file for good only after save() has answered (a browser's database) may
// still refuse it: it has then put back the copy kept before and tells of it here. A line's
// recording refused so gets its old timings back; the trace says "refused".
void saveRefusedLater(const std::string& name, int error);
// The latest line's recording refused later and not yet told to the grown-up.
struct LateRefusal {
    int page = 0, line = 0, error = 0;
};
std::optional<LateRefusal> takeLateRefusal();
// 0 when gone, else an errno; the trace says "deleted" for a line that had one.
int deleteOwnRecording(int page, int line);
// Every recorded line of the book; the first errno, 0 when all went.
int deleteEveryOwnRecording();

// The take heard back before it is kept, as a scratch file of the recordings; its path, or ""
// with `error` set.
std::string writeTakeToHear(const eng::Pcm& take, int& error);

// What to tell the grown-up, in their words, when a save or a microphone fails.
std::string saveProblem(int error);
std::string microphoneProblem(eng::CaptureError error);

// The platform's word aligner: writes the timings of `text` spoken in the WAV at `clip` to `out`
// (it may run after the call returns). None by default: the line alone is lit.
using Aligner = std::function<void(const std::string& clip, const std::string& text, const std::string& out)>;
void setAligner(Aligner aligner);
// What readies the platform's aligner ahead of the first take (it may fetch what the aligner
// needs); the recording screen calls it as it opens. Nothing by default.
void setAlignerPreparation(std::function<void()> prepare);
void prepareAligner();

// {"ev":"voice","op":op,"page":P,"line":L,"source":source}
void traceVoice(const char* op, int page, int line, const char* source);

}  // namespace app
