// A phone's system fonts: there is no font search, so every family name is answered with the
// system's sans-serif face, the first of these files that exists. Android's come first; the
// Debian ones serve the phone-like build on Linux.
#include <filesystem>

#include "text_raster.h"

namespace gles {

std::string systemFontFile(const std::string& /*family*/) {
    static const char* const kSansSerif[] = {
        "/system/fonts/Roboto-Regular.ttf",
        "/system/fonts/NotoSans-Regular.ttf",
        "/system/fonts/DroidSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const char* file : kSansSerif) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

}  // namespace gles
