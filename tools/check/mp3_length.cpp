#include "mp3_length.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace manifest {
namespace {

struct FrameHeader {
    int bytes = 0;      // the whole frame
    int samples = 0;    // sound samples it holds
    int rate = 0;       // samples a second
    int sideBytes = 0;  // side information after the header (where a Xing tag would follow)
};

// Layer III headers only: the book's sounds are MP3.
bool parseHeader(const unsigned char* h, FrameHeader& out) {
    if (h[0] != 0xff || (h[1] & 0xe0) != 0xe0) return false;
    const int version = (h[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (h[1] >> 1) & 3;    // 1: layer III
    const int bitrateIndex = h[2] >> 4, rateIndex = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
    const bool mono = (h[3] >> 6) == 3;
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
    static const int kBitrates1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int kBitrates2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int kRates[] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int bitrate = (mpeg1 ? kBitrates1 : kBitrates2)[bitrateIndex] * 1000;
    out.rate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    out.samples = mpeg1 ? 1152 : 576;
    out.bytes = (mpeg1 ? 144 : 72) * bitrate / out.rate + padding;
    out.sideBytes = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    return out.bytes > 4;
}

}  // namespace

std::optional<double> mp3Seconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t at = 0;
    if (b.size() >= 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3')
        at = 10 + ((b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f));
    long long samples = 0;
    int rate = 0, delay = 0, pad = 0;
    bool first = true;
    FrameHeader f;
    while (at + 4 <= b.size() && parseHeader(&b[at], f)) {
        if (at + static_cast<std::size_t>(f.bytes) > b.size()) break;  // a cut last frame
        const std::size_t tag = at + 4 + static_cast<std::size_t>(f.sideBytes);
        const bool info = first && tag + 4 <= b.size() &&
                          (std::equal(&b[tag], &b[tag] + 4, "Xing") || std::equal(&b[tag], &b[tag] + 4, "Info"));
        if (info) {
            // The LAME tag follows the Xing tag's optional fields (frames, bytes, table of
            // contents, quality, as its flags say) and carries the encoder's delay and padding
            // in 12 bits each.
            std::size_t lame = tag + 8;
            if (tag + 8 <= b.size()) {
                const unsigned flags = b[tag + 7];
                lame += (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
            }
            if (lame + 24 <= b.size() && std::equal(&b[lame], &b[lame] + 4, "LAME")) {
                delay = (b[lame + 21] << 4) | (b[lame + 22] >> 4);
                pad = ((b[lame + 22] & 0x0f) << 8) | b[lame + 23];
            }
        } else {
            samples += f.samples;
            rate = f.rate;
        }
        first = false;
        at += static_cast<std::size_t>(f.bytes);
    }
    if (rate == 0) return std::nullopt;
    return static_cast<double>(std::max(0LL, samples - delay - pad)) / rate;
}

}  // namespace manifest
