#include "sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "picture.h"
#include "process.h"
#include "speech.h"

namespace manifest::gen {
namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

std::string fmt(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

// Writes the low byte first whatever the host's byte order: 22050 (0x5622) in four bytes goes out
// as 22 56 00 00.
void putLe(std::ofstream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

bool writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int rate = kRate) {
    std::ofstream out(file, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    putLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, 1, 2);  // mono
    putLe(out, static_cast<std::uint32_t>(rate), 4);
    putLe(out, static_cast<std::uint32_t>(rate) * 2, 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    out.write("data", 4);
    putLe(out, dataBytes, 4);
    for (std::int16_t s : samples) putLe(out, static_cast<std::uint16_t>(s), 2);
    return static_cast<bool>(out);
}

// Seconds of sound in a PCM WAV file, from its fmt and data chunks.
double wavSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto le32 = [&](std::size_t i) {
        return static_cast<std::uint32_t>(b[i] | (b[i + 1] << 8) | (b[i + 2] << 16) | (b[i + 3] << 24));
    };
    std::uint32_t byteRate = 0;
    // Chunks start after the 12-byte RIFF header, and each has an 8-byte header of its own. The
    // fmt chunk must come before data, or the byte rate is still zero and the result is 0.0.
    for (std::size_t i = 12; i + 8 <= b.size();) {
        const std::string id(b.begin() + static_cast<long>(i), b.begin() + static_cast<long>(i) + 4);
        std::uint32_t size = le32(i + 4);
        if (id == "fmt " && i + 20 <= b.size()) byteRate = le32(i + 16);
        if (id == "data") {
            // A declared size beyond the end of the file is cut to the bytes really present. At
            // 44100 bytes per second, 88200 bytes give 2.0 seconds.
            size = std::min<std::uint32_t>(size, static_cast<std::uint32_t>(b.size() - i - 8));
            return byteRate ? static_cast<double>(size) / byteRate : 0.0;
        }
        // RIFF pads odd-sized chunks to an even length, and the pad byte is not counted in size.
        i += 8 + size + (size & 1);
    }
    return 0.0;
}

// A cheerful little loop: a pentatonic tune over a bass, different for every track.
std::vector<std::int16_t> musicLoop(const Asset& asset, double seconds) {
    // The generator below is a xorshift, which would stay at zero for ever from a zero seed;
    // setting the low bit rules that out.
    std::uint64_t state = hashOf(asset.path) | 1;
    auto next = [&] {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        return state;
    };
    static const int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    // Raises the 196 Hz root by 0 to 4 semitones. This draw comes before the note draws, so moving
    // it would change every tune.
    const double root = 196.0 * std::pow(2.0, static_cast<double>(next() % 5) / 12.0);
    const double beat = 0.25;
    const auto total = static_cast<std::size_t>(seconds * kRate);
    std::vector<double> mix(total, 0.0);
    // Only whole beats get a note: 4 seconds hold 16, and any remainder stays silent.
    const auto notes = static_cast<std::size_t>(seconds / beat);
    for (std::size_t n = 0; n < notes; ++n) {
        const double f = root * std::pow(2.0, kScale[next() % 8] / 12.0);
        // The bass sits an octave below the root for four notes, then a fifth (7 semitones) above
        // that for the next four.
        const double bass = root / 2 * std::pow(2.0, (n / 4 % 2 ? 7 : 0) / 12.0);
        const auto start = static_cast<std::size_t>(static_cast<double>(n) * beat * kRate);
        for (std::size_t i = 0; i < static_cast<std::size_t>(beat * kRate) && start + i < total; ++i) {
            const double t = static_cast<double>(i) / kRate;
            // By the end of a beat the tune has faded to about a tenth and the bass to about a
            // third, which softens the step to the next note.
            const double env = std::exp(-t * 9.0);
            mix[start + i] += 0.35 * env * (std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t));
            mix[start + i] += 0.25 * std::exp(-t * 4.0) * std::sin(2 * kPi * bass * t);
        }
    }
    std::vector<std::int16_t> out(total);
    // Clamping comes before the cast, as a value outside the 16-bit range would not convert
    // properly. Full scale maps to 30000, a little under the 32767 limit.
    for (std::size_t i = 0; i < total; ++i) out[i] = static_cast<std::int16_t>(std::clamp(mix[i], -1.0, 1.0) * 30000);
    return out;
}

// MPEG-1 layer III frames (44.1 kHz, 128 kbit/s, mono) whose empty side information decodes
// to silence: a valid stand-in when lame is not installed.
bool writeSilentMp3(const std::filesystem::path& out, double seconds) {
    std::ofstream f(out, std::ios::binary);
    // A frame holds 1152 samples, so the length rounds up to whole frames: 1.0 second needs 39.
    // Even a zero length gets one.
    const int frames = std::max(1, static_cast<int>(std::ceil(seconds * 44100.0 / 1152.0)));
    // 144 * 128000 / 44100 rounded down gives the 417 bytes of an unpadded frame.
    std::vector<char> frame(417, 0);
    frame[0] = static_cast<char>(0xff), frame[1] = static_cast<char>(0xfb);
    frame[2] = static_cast<char>(0x90), frame[3] = static_cast<char>(0xc4);
    for (int i = 0; i < frames; ++i) f.write(frame.data(), static_cast<std::streamsize>(frame.size()));
    return static_cast<bool>(f);
}

bool encode(const std::filesystem::path& wav, const std::filesystem::path& mp3) {
    return runTool({"lame", "--quiet", "--noreplaygain", "-b", "48", wav.string(), mp3.string()});
}

// A child's pace: a little slower than the voice's own, as long as the line still fits its slot.
constexpr double kChildPace = 1.25;

// Speaks an asset's words at a child's pace, a narration clip fitted inside its target length
// (quicker than the voice's own pace where the line would not fit).
Speech spokenAt(const Asset& asset, double target) {
    Speech speech = speak(asset.speech, kChildPace);
    if (asset.kind != Kind::Narration) return speech;
    double stretch = kChildPace;
    for (int tries = 0; tries < 4 && speech.seconds() > target - 0.1 && speech.seconds() > 0; ++tries) {
        stretch *= (target - 0.15) / speech.seconds();
        speech = speak(asset.speech, stretch);
    }
    return speech;
}

}  // namespace

Speech narrationSpeech(const Asset& asset) { return spokenAt(asset, targetSeconds(asset)); }

namespace {

// LAME starts its MP3 576 samples after the sound it was given (its encoder delay, which the
// book's decoders play, having no gapless tag to skip it by): the clip is heard that much later
// than Flite spoke it.
constexpr double kEncoderDelaySeconds = 576.0 / kRate;

// Audacity's label track: start, end and label, tab-separated, a line per word, in the clip's time.
std::string labelTrack(const std::vector<SpokenWord>& words) {
    std::string out;
    for (const SpokenWord& w : words)
        out += fmt(w.start + kEncoderDelaySeconds) + '\t' + fmt(w.end + kEncoderDelaySeconds) + '\t' + w.text + '\n';
    return out;
}

}  // namespace

bool makeWordTimings(const Asset& asset, const std::filesystem::path& out, std::string& note) {
    const Asset* clip = findAsset(timingsClip(asset.path));
    std::string text;
    if (!clip) {
        note = "no clip for these timings";
        return false;
    }
    if (canSpeak()) {
        const Speech speech = narrationSpeech(*clip);
        if (speech.words.empty()) {
            note = "the voice gave no word timings";
            return false;
        }
        text = labelTrack(speech.words);
    } else {
        note = "no word timings (Flite missing)";  // an empty file: the line alone is lit
    }
    std::ofstream file(out, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

SoundTools SoundTools::find() {
    SoundTools t;
    t.flite = canSpeak();
    t.espeak = !findTool("espeak-ng").empty();
    t.sox = !findTool("sox").empty();
    t.lame = !findTool("lame").empty();
    return t;
}

double targetSeconds(const Asset& asset) {
    switch (asset.kind) {
        case Kind::Narration:
            // Narration ends 0.15 s before its slot does but never aims below 0.6 s, which also
            // keeps the tempo divisor in makeSound above zero.
            return std::max(0.6, asset.seconds - 0.15);
        case Kind::Music:
            return asset.seconds > 0 ? asset.seconds : 4.0;
        default:
            // With no length given, the hash picks one of six from 0.3 to 0.8 s.
            return asset.seconds > 0 ? asset.seconds : 0.3 + static_cast<double>(hashOf(asset.path) % 6) / 10.0;
    }
}

bool makeSound(const Asset& asset, const SoundTools& tools, const std::filesystem::path& out,
               const std::filesystem::path& work, std::string& note) {
    const double target = targetSeconds(asset);
    const bool spoken = !asset.speech.empty();
    const bool canDo =
        tools.lame && (asset.kind == Kind::Music || (spoken ? (tools.flite || tools.espeak) && tools.sox : tools.sox));
    if (!canDo) {
        note = "silent stand-in (Flite or espeak-ng, sox or lame missing)";
        return writeSilentMp3(out, spoken && asset.kind != Kind::Narration ? 1.0 : target);
    }
    const std::filesystem::path raw = work.string() + ".raw.wav";
    const std::filesystem::path wav = work.string() + ".wav";
    bool ok = false;
    if (asset.kind == Kind::Music) {
        ok = writeWav(wav, musicLoop(asset, target));
    } else if (!spoken) {
        // A chirp whose wave, pitch and sweep come from the path's hash.
        const std::uint64_t h = hashOf(asset.path);
        static const char* kWaves[] = {"sine", "triangle", "square", "sawtooth"};
        const int f1 = 220 + static_cast<int>(h % 900), f2 = 220 + static_cast<int>((h >> 16) % 1400);
        ok = runTool({"sox",
                      "-R",
                      "-n",
                      "-r",
                      std::to_string(kRate),
                      "-c",
                      "1",
                      "-b",
                      "16",
                      wav.string(),
                      "synth",
                      fmt(target),
                      kWaves[(h >> 8) % 4],
                      std::to_string(f1) + "-" + std::to_string(f2),
                      "fade",
                      "q",
                      "0.005",
                      fmt(target),
                      fmt(std::min(0.08, target / 3)),
                      "vol",
                      "0.5"});
    } else if (tools.flite) {
        // Flite's own timeline is kept as it is: resampled and padded at the end only, so the word
        // timings written beside the clip hold for the clip.
        const Speech speech = spokenAt(asset, target);
        ok = !speech.samples.empty() && writeWav(raw, speech.samples, speech.rate);
        if (ok) {
            std::vector<std::string> cmd{"sox", "-R", raw.string(), "-r", std::to_string(kRate), wav.string()};
            if (asset.kind == Kind::Narration) {
                ok = speech.seconds() <= target;
                if (!ok) note = "the line does not fit its slot";
                cmd.insert(cmd.end(), {"pad", "0", fmt(target), "trim", "0", fmt(target)});
            }
            ok = ok && runTool(cmd);
        }
    } else {
        const std::string words(asset.speech);
        const bool narration = asset.kind == Kind::Narration;
        ok = runTool({"espeak-ng", "-v", "en-us", "-s", narration ? "150" : "165", "-p", narration ? "45" : "65", "-w",
                      raw.string(), words});
        if (ok && narration) {
            // Fit the clip to its slot: speed it up when the words are too long, pad with quiet.
            const double spokenSeconds = wavSeconds(raw);
            std::vector<std::string> cmd{"sox", "-R", raw.string(), "-r", std::to_string(kRate), wav.string()};
            if (spokenSeconds > target - 0.05) {
                cmd.insert(cmd.end(), {"tempo", "-s", fmt(std::min(2.5, spokenSeconds / (target - 0.1)))});
            }
            cmd.insert(cmd.end(), {"pad", "0", fmt(target), "trim", "0", fmt(target)});
            ok = runTool(cmd);
        } else if (ok) {
            std::error_code ec;
            std::filesystem::rename(raw, wav, ec);
            ok = !ec;
        }
    }
    ok = ok && encode(wav, out);
    std::error_code ec;
    std::filesystem::remove(raw, ec);
    std::filesystem::remove(wav, ec);
    if (!ok && note.empty()) note = "tool failed";
    return ok;
}

}  // namespace manifest::gen
