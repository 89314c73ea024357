#include "audio/mp3_lead.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace sdlaudio {

namespace {
constexpr int kDecoderDelaySamples = 529;
constexpr size_t kLook = 200;  // the first frame's head, where a Xing/Info tag would stand

bool hasTag(const std::vector<unsigned char>& frame) {
    for (size_t i = 0; i + 4 <= frame.size(); ++i)
        if (!std::memcmp(&frame[i], "Xing", 4) || !std::memcmp(&frame[i], "Info", 4)) return true;
    return false;
}
}  // namespace

double mp3DecoderLead(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return 0;
    unsigned char id3[10] = {};
    std::uint64_t start = 0;
    if (f.read(reinterpret_cast<char*>(id3), 10) && !std::memcmp(id3, "ID3", 3)) {
        // A syncsafe size (7 bits a byte), then a footer of 10 when the flags say so.
        const std::uint64_t size = (std::uint64_t(id3[6] & 0x7f) << 21) | (std::uint64_t(id3[7] & 0x7f) << 14) |
                                   (std::uint64_t(id3[8] & 0x7f) << 7) | std::uint64_t(id3[9] & 0x7f);
        start = 10 + size + ((id3[5] & 0x10) ? 10 : 0);
    }
    f.clear();
    f.seekg(std::streamoff(start));
    std::vector<unsigned char> head(kLook);
    f.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    head.resize(size_t(f.gcount()));
    // The first frame right after the tag (a WAV or anything else has none there).
    if (head.size() < 4 || head[0] != 0xff || (head[1] & 0xe0) != 0xe0) return 0;
    const int version = (head[1] >> 3) & 3, layer = (head[1] >> 1) & 3;
    const int bitrate = head[2] >> 4, rateIndex = (head[2] >> 2) & 3;
    if (version == 1 || layer != 1 || bitrate == 15 || rateIndex == 3) return 0;
    static constexpr int kRates[] = {44100, 48000, 32000};
    const int rate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    head.resize(std::min(head.size(), size_t(200)));
    return hasTag(head) ? 0 : double(kDecoderDelaySamples) / rate;
    return 0;
}

}  // namespace sdlaudio
