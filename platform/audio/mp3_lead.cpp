#include "audio/mp3_lead.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace sdlaudio {

namespace {
constexpr int kDecoderDelaySamples = 529;
constexpr size_t kLook = 200;  // the first frame's head, where a Xing/Info tag would stand

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

bool hasTag(const std::vector<unsigned char>& frame) {
    for (size_t i = 0; i + 4 <= frame.size(); ++i)
        if (!std::memcmp(&frame[i], "Xing", 4) || !std::memcmp(&frame[i], "Info", 4)) return true;
    return false;
}
}  // namespace

double mp3DecoderLead(const std::string& path) {
    // <cstdio>, not a file stream: the web build would otherwise link iostreams' locales in whole.
    std::unique_ptr<FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) return 0;
    unsigned char id3[10] = {};
    long start = 0;
    if (std::fread(id3, 1, 10, f.get()) == 10 && !std::memcmp(id3, "ID3", 3)) {
        // A syncsafe size (7 bits a byte), then a footer of 10 when the flags say so.
        const long size = (long(id3[6] & 0x7f) << 21) | (long(id3[7] & 0x7f) << 14) | (long(id3[8] & 0x7f) << 7) |
                          long(id3[9] & 0x7f);
        start = 10 + size + ((id3[5] & 0x10) ? 10 : 0);
    }
    std::vector<unsigned char> head(kLook);
    if (std::fseek(f.get(), start, SEEK_SET) != 0) return 0;
    head.resize(std::fread(head.data(), 1, head.size(), f.get()));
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
