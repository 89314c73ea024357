/*
 * Stores, finds and deletes one WAV per page and line in the director's recording store, with a
 * timings file named from the same two numbers. keepOwnRecording replaces a line's take, drops the
 * timings of the old one and hands the new file to the aligner if there is one. The replaced
 * timings stay in memory so that saveRefusedLater can put them back, and the refusal it notes
 * waits in a single slot until takeLateRefusal empties it.
 */
#include "app/own_voice.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>
#include <utility>

#include "engine/director.h"
#include "engine/log.h"
#include "story_text.h"

#include "app/choices.h"

namespace app {

namespace {

// Built on first use, so setAligner works whichever file's start-up code runs first. It stays
// empty until then, which is why keepOwnRecording tests it before the call.
Aligner& aligner() {
    static Aligner a;
    return a;
}
std::function<void()>& alignerPreparation() {
    static std::function<void()> prepare;
    return prepare;
}

eng::RecordingStore& recordings() { return eng::director().recordings(); }

constexpr const char* kTakeName = "take.wav";

// A player keeps what it opened by its path: a file written again under the same name must be
// opened afresh.
void forgetOpened(const std::string& path) { eng::audio().backend().unloadEffect(path); }

// The timings a kept take replaced, by its recording's name, for a store that refuses the take
// only later; and the refusal the screen has yet to tell of.
std::map<std::string, std::string>& replacedTimings() {
    static std::map<std::string, std::string> timings;
    return timings;
}
std::optional<LateRefusal>& lateRefusal() {
    static std::optional<LateRefusal> refusal;
    return refusal;
}

}  // namespace

std::string ownRecordingName(int page, int line) { return std::to_string(page) + "_" + std::to_string(line) + ".wav"; }

std::string ownTimingsName(int page, int line) {
    return std::to_string(page) + "_" + std::to_string(line) + ".words.txt";
}

std::optional<OwnRecording> ownRecording(int page, int line) {
    const std::string name = ownRecordingName(page, line);
    // A line without a recording is ordinary and gives no warning; only a file that exists but
    // cannot be used is logged.
    if (!recordings().has(name)) return std::nullopt;
    std::optional<std::string> bytes = recordings().load(name);
    // The reason that stands when load() returns nothing. parseWav is handed the same string, and
    // a WAV without samples overwrites it.
    std::string why = "it cannot be read";
    if (bytes) {
        std::optional<eng::Pcm> pcm = eng::parseWav(eng::FileBytes(bytes->begin(), bytes->end()), why);
        // The timings path depends only on the store being on disk; whether the timings file
        // exists is not checked here.
        if (pcm && !pcm->samples.empty())
            return OwnRecording{recordings().pathOf(name), pcm->seconds(),
                                recordings().onDisk() ? recordings().pathOf(ownTimingsName(page, line)) : ""};
        if (pcm) why = "it is empty";
    }
    eng::logFormat(eng::LogLevel::Warning, "the recording \"%s\" is not used: %s", recordings().pathOf(name).c_str(),
                   why.c_str());
    return std::nullopt;
}

std::optional<OwnRecording> ownVoiceFor(int page, int line) {
    if (!isOn(kOwnVoice)) return std::nullopt;
    return ownRecording(page, line);
}

bool hasOwnRecording(int page, int line) { return recordings().has(ownRecordingName(page, line)); }

eng::Pcm preparedTake(eng::Pcm take) {
    // Trimmed first because kNarrationRms is measured without silent ends: silence left in the
    // take would lower its RMS and skew the levelling.
    eng::trimSilence(take);
    eng::levelTo(take, kNarrationRms);
    return take;
}

int keepOwnRecording(int page, int line, const eng::Pcm& take) {
    // An empty take is turned away before anything is touched, so the recording and timings
    // already kept survive.
    if (take.samples.empty()) return EINVAL;
    const std::vector<unsigned char> wav = eng::encodeWav(take);
    const std::string name = ownRecordingName(page, line);
    // The old timings belong to the old take: they go first, so a crash leaves the line lit
    // whole rather than by another take's words. A save that fails (a full device) keeps the old
    // take, so its timings are put back beside it.
    const std::string timings = ownTimingsName(page, line);
    // Loaded before the remove, since this copy is what both a failed save and a later refusal
    // restore from.
    const std::optional<std::string> oldTimings = recordings().load(timings);
    recordings().remove(timings);
    if (const int error =
            recordings().save(name, std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()))) {
        if (oldTimings) recordings().save(timings, *oldTimings);
        return error;
    }
    // When there were no old timings, an entry left by an earlier take must go, or a later refusal
    // would restore words belonging to a recording two takes back.
    if (oldTimings)
        replacedTimings()[name] = *oldTimings;
    else
        replacedTimings().erase(name);
    forgetOpened(recordings().pathOf(name));
    traceVoice("recorded", page, line, "own");
    // The aligner works on paths, so a store that is not on disk skips it. It may finish after
    // this function has returned 0.
    if (aligner() && recordings().onDisk())
        aligner()(recordings().pathOf(name), std::string(manifest::pageLine(page, line)),
                  recordings().pathOf(ownTimingsName(page, line)));
    return 0;
}

void saveRefusedLater(const std::string& name, int error) {
    // Done before the name is checked, so a refused scratch take is forgotten too, although it is
    // no line's recording.
    forgetOpened(recordings().pathOf(name));
    // The name as ownRecordingName writes it, "<page>_<line>.wav", or it is none of ours. Read with
    // strtol, not sscanf, whose scanner the web build would link for this alone.
    char* end = nullptr;
    const int page = int(std::strtol(name.c_str(), &end, 10));
    // For "12_3.wav" the first strtol gives 12 and stops at the underscore, and the second gives
    // 3. "take.wav" has no digits, so end stays on the "t" and the function returns.
    if (*end != '_') return;
    const int line = int(std::strtol(end + 1, nullptr, 10));
    if (name != ownRecordingName(page, line)) return;
    const auto old = replacedTimings().find(name);
    if (old != replacedTimings().end()) {
        recordings().save(ownTimingsName(page, line), old->second);
        replacedTimings().erase(old);
    }
    lateRefusal() = LateRefusal{page, line, error};
    traceVoice("refused", page, line, "own");
}

// Reads and clears in one step, so a refusal is handed out once and the next call gets nullopt.
std::optional<LateRefusal> takeLateRefusal() { return std::exchange(lateRefusal(), std::nullopt); }

int deleteOwnRecording(int page, int line) {
    const std::string name = ownRecordingName(page, line);
    // Asked before the remove, because afterwards a line that had a recording looks like one that
    // never did.
    const bool had = recordings().has(name);
    // If the recording cannot be removed, its timings and its remembered entry stay with it.
    if (const int error = recordings().remove(name)) return error;
    recordings().remove(ownTimingsName(page, line));
    replacedTimings().erase(name);
    if (had) traceVoice("deleted", page, line, "own");
    return 0;
}

int deleteEveryOwnRecording() {
    int first = 0;
    // Goes on past a failure, so one stuck file does not keep the others; the earliest errno is
    // the one returned. Pages and lines count from 1.
    for (int page = 1; page <= manifest::pageCount(); ++page)
        for (int line = 1; line <= manifest::pageLineCount(page); ++line)
            if (const int error = deleteOwnRecording(page, line); error && !first) first = error;
    recordings().remove(kTakeName);
    return first;
}

std::string writeTakeToHear(const eng::Pcm& take, int& error) {
    const std::vector<unsigned char> wav = eng::encodeWav(take);
    error = recordings().save(kTakeName, std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()));
    if (error) return "";
    const std::string path = recordings().pathOf(kTakeName);
    // Takes share one scratch name, so without this the second take could be heard as the first.
    forgetOpened(path);
    return path;
}

std::string saveProblem(int error) {
    switch (error) {
        case 0:
            return "";
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "There is no room left on this device, so the recording was not kept. Free some space "
                   "and record the line again. Your other recordings are safe.";
        case EACCES:
        case EPERM:
        case EROFS:
            return "The recording could not be kept: the book may not write to its folder on this device. "
                   "Your other recordings are safe.";
        // EINVAL, which keepOwnRecording returns for an empty take, ends up here.
        default:
            return std::string("The recording could not be kept (") + std::strerror(error) +
                   "). Your other recordings are safe.";
    }
}

std::string microphoneProblem(eng::CaptureError error) {
    switch (error) {
        case eng::CaptureError::None:
            return "";
        case eng::CaptureError::NoMicrophone:
            return "No microphone was found. Connect one, then press record again.";
        case eng::CaptureError::Refused:
            return "The book may not use the microphone. Allow it in the device's settings, then press "
                   "record again.";
        case eng::CaptureError::Failed:
            return "The microphone stopped during the recording, so this take was not kept. Press record "
                   "to try again.";
    }
    // The switch has no default, so a compiler that checks enum switches can point out a new
    // CaptureError.
    return "";
}

void setAligner(Aligner a) { aligner() = std::move(a); }

void setAlignerPreparation(std::function<void()> prepare) { alignerPreparation() = std::move(prepare); }

void prepareAligner() {
    // Calling an empty std::function throws, so an unset preparation is skipped.
    if (alignerPreparation()) alignerPreparation()();
}

void traceVoice(const char* op, int page, int line, const char* source) {
    eng::Director& d = eng::director();
    // Tested first so that no JSON is built while tracing is off.
    if (d.tracing())
        d.trace(eng::Json::object()
                    .set("ev", "voice")
                    .set("op", op)
                    .set("page", page)
                    .set("line", line)
                    .set("source", source));
}

}  // namespace app
