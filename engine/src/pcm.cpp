/*
 * Reads WAV bytes into mono 16-bit samples, measures, trims and levels them, and writes them back
 * as WAV. Decoding goes through doubles in -1 … 1: sampleAt() brings a stored format into that
 * range, parseWav() averages the channels there, and toSample() takes the result back to 16 bits.
 * Loudness is a root mean square on the same scale, so thresholds and targets are fractions of
 * full scale. Nothing is shared between calls but the Pcm the caller passes.
 */
#include "engine/pcm.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

// WAV numbers are little-endian, lowest byte first. The top byte is widened to unsigned before its
// shift, as 0x80 << 24 does not fit a signed int.
uint32_t u32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t u16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

void put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((unsigned char)(v >> (8 * i)));
}
void put16(std::vector<unsigned char>& out, uint16_t v) {
    out.push_back((unsigned char)v);
    out.push_back((unsigned char)(v >> 8));
}
void putTag(std::vector<unsigned char>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back((unsigned char)tag[i]);
}

// One sample of the given format, -1 … 1.
double sampleAt(const unsigned char* p, int bits, bool isFloat) {
    // The bits are copied rather than the pointer cast, since p may be unaligned. NaN and infinity
    // become silence, so one bad sample cannot spoil the channel average.
    if (isFloat) {
        float f;
        uint32_t v = u32(p);
        std::memcpy(&f, &v, 4);
        return std::isfinite(f) ? std::clamp(double(f), -1.0, 1.0) : 0.0;
    }
    switch (bits) {
        // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
        // about 0.992. The wider formats are signed.
        case 8:
            return (p[0] - 128) / 128.0;
        case 16:
            return int16_t(u16(p)) / 32768.0;
        case 24:
            // The three bytes go into the top of a 32-bit word, so that their sign bit lands on
            // bit 31 and the 32-bit divisor fits.
            return int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) / 2147483648.0;
        default:
            return int32_t(u32(p)) / 2147483648.0;
    }
}

// The upper bound is one step below 1: 1.0 would scale to 32768, which does not fit int16_t, so it
// ends as 32767.
int16_t toSample(double v) { return int16_t(std::lround(std::clamp(v, -1.0, 32767.0 / 32768.0) * 32768.0)); }

}  // namespace

// Walks the chunks until the first "data" and returns its samples; `error` is set only when
// nothing is returned. The "fmt " chunk must come before the data, and chunks of other kinds are
// skipped. A data chunk of no bytes gives an empty Pcm, not an error.
std::optional<Pcm> parseWav(const std::vector<unsigned char>& bytes, std::string& error) {
    const unsigned char* b = bytes.data();
    if (bytes.size() < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return std::nullopt;
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = u32(b + at + 4);
        const size_t body = at + 8;
        const size_t room = bytes.size() - body;
        if (std::memcmp(b + at, "fmt ", 4) == 0) {
            if (size < 16 || room < 16) break;
            format = u16(b + body);
            channels = u16(b + body + 2);
            rate = int(u32(b + body + 4));
            bits = u16(b + body + 14);
            // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format's first two bytes.
            if (format == 0xFFFE && size >= 26 && room >= 26) format = u16(b + body + 24);
            haveFormat = true;
        } else if (std::memcmp(b + at, "data", 4) == 0) {
            if (!haveFormat) break;
            const bool isFloat = format == 3 && bits == 32;
            if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat) {
                error = "a WAV file of a sample format other than integer PCM or 32-bit float";
                return std::nullopt;
            }
            // With a channel and at least 8 bits assured, frameBytes below cannot be zero. A rate
            // too large for int turns negative and is refused here too.
            if (channels < 1 || rate < 1000 || rate > 384000) {
                error = "a WAV file with " + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz";
                return std::nullopt;
            }
            const size_t frameBytes = size_t(channels) * size_t(bits / 8);
            // A file whose length was never filled in (a recorder that was stopped) holds what it holds.
            const size_t dataBytes = std::min<size_t>(size, room);
            Pcm pcm;
            pcm.rate = rate;
            pcm.samples.reserve(dataBytes / frameBytes);
            // An incomplete frame at the end is dropped: 10 bytes of 16-bit stereo give two frames
            // of 4, and the last 2 bytes are ignored.
            for (size_t f = body; f + frameBytes <= body + dataBytes; f += frameBytes) {
                double sum = 0;
                for (int c = 0; c < channels; ++c) sum += sampleAt(b + f + size_t(c) * (bits / 8), bits, isFloat);
                pcm.samples.push_back(toSample(sum / channels));
            }
            return pcm;
        }
        // Checked before moving on, so `at` passes the end by no more than the padding byte.
        // Chunks start at even offsets: one of 5 bytes is followed by one byte of padding.
        if (size > room) break;
        at = body + size + (size & 1);
    }
    error = haveFormat ? "a WAV file without sound data" : "a WAV file without its format";
    return std::nullopt;
}

std::vector<unsigned char> encodeWav(const Pcm& pcm) {
    const uint32_t dataBytes = uint32_t(pcm.samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, uint32_t(pcm.rate));
    // Bytes per second, then bytes per frame (2) and bits per sample (16), for one channel.
    put32(out, uint32_t(pcm.rate) * 2);
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (int16_t s : pcm.samples) put16(out, uint16_t(s));
    return out;
}

double rmsOf(const Pcm& pcm) {
    if (pcm.samples.empty()) return 0;
    double sum = 0;
    for (int16_t s : pcm.samples) sum += double(s) * s;
    return std::sqrt(sum / double(pcm.samples.size())) / 32768.0;
}

// Cuts the quiet ends and leaves `margin` seconds around the sound; pauses inside stay. A
// recording with no window above `threshold` becomes empty.
void trimSilence(Pcm& pcm, double threshold, double margin) {
    if (pcm.rate <= 0 || pcm.samples.empty()) return;
    // 10 ms windows: a click of one sample does not count as sound, a soft syllable does.
    const size_t window = std::max<size_t>(1, size_t(pcm.rate) / 100);
    // Rounded up so that a short last window counts: at 16000 Hz a window is 160 samples, and 400
    // samples make three, the last of 80.
    const size_t windows = (pcm.samples.size() + window - 1) / window;
    auto loud = [&](size_t w) {
        const size_t from = w * window, to = std::min(pcm.samples.size(), from + window);
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += double(pcm.samples[i]) * pcm.samples[i];
        return std::sqrt(sum / double(to - from)) / 32768.0 > threshold;
    };
    size_t first = 0;
    while (first < windows && !loud(first)) ++first;
    if (first == windows) {
        pcm.samples.clear();
        return;
    }
    // Needs no lower bound: window `first` is loud, so the walk stops there at the latest.
    size_t last = windows - 1;
    while (!loud(last)) --last;
    const size_t keep = size_t(margin * pcm.rate);
    // Compared before subtracting, because size_t would wrap below zero.
    const size_t from = first * window > keep ? first * window - keep : 0;
    const size_t to = std::min(pcm.samples.size(), (last + 1) * window + keep);
    // The tail goes first, while `to` still counts from the old beginning.
    pcm.samples.resize(to);
    pcm.samples.erase(pcm.samples.begin(), pcm.samples.begin() + long(from));
}

// Scales towards `targetRms`, but never so far that the loudest sample passes 32000. With an rms
// of 0.05, a target of 0.1 and a peak of 20000, the wanted gain of 2 is held to 1.6. Silence has
// no level to scale and stays as it is.
void levelTo(Pcm& pcm, double targetRms) {
    const double rms = rmsOf(pcm);
    if (rms <= 0 || targetRms <= 0) return;
    int peak = 1;
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(int(s)));
    const double gain = std::min(targetRms / rms, 32000.0 / peak);
    for (int16_t& s : pcm.samples) s = toSample(s * gain / 32768.0);
}

}  // namespace eng
