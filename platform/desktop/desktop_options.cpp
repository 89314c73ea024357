/*
 * Turns the command line into an Options value and picks the default asset folder. Parsing goes
 * left to right and stops at the first bad argument, with the message in error. A repeated option
 * takes its last value, and --help does not end the parsing, so a bad argument after it still
 * fails.
 */
#include "desktop_options.h"

#include <charconv>
#include <filesystem>

#include "usage_text.h"

namespace desktop {

std::string usage() { return kUsageText; }

std::string defaultAssets() {
    // With an error code, a folder that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::path(STORYBOOK_REAL_ASSETS) / "gfx", ec))
        return STORYBOOK_REAL_ASSETS;
    return STORYBOOK_PACK_ASSETS;
}

static bool parseInt(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be the number: "720" passes, while "720p", an empty string or a value
    // too big for int fails.
    return ec == std::errc() && p == s.data() + s.size();
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            // Empty values are refused, so an empty string in Options can only mean that the
            // option was not given.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg + " needs a value";
                return false;
            }
            // Advancing i here keeps the loop from reading the value as the next option.
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--assets") {
            if (!value(o.assets)) return std::nullopt;
        } else if (arg == "--store") {
            if (!value(o.store)) return std::nullopt;
        } else if (arg == "--check-assets") {
            if (!value(o.checkAssets)) return std::nullopt;
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            const auto x = v.find('x');
            int w = 0, h = 0;
            // "1280x720" splits at the first x into 1280 and 720. "1280x720x2" fails because
            // "720x2" is not wholly a number. Width must be 64 to 16384, height 48 to 16384.
            if (x == std::string::npos || !parseInt(std::string_view(v).substr(0, x), w) ||
                !parseInt(std::string_view(v).substr(x + 1), h) || w < 64 || h < 48 || w > 16384 || h > 16384) {
                error = "--size wants WIDTHxHEIGHT in pixels, e.g. 1280x720 (got \"" + v + "\")";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (arg == "--parental-gate") {
            if (!value(v)) return std::nullopt;
            if (v != "on" && v != "off") {
                error = "--parental-gate wants on or off (got \"" + v + "\")";
                return std::nullopt;
            }
            o.parentalGate = v == "on";
        } else if (arg == "--quit-after") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            const double s = std::strtod(v.c_str(), &end);
            // Leftover text such as the "s" in "5s" is refused; writing the test as !(s >= 0)
            // refuses NaN along with negatives.
            if (!end || *end || !(s >= 0)) {
                error = "--quit-after wants seconds (got \"" + v + "\")";
                return std::nullopt;
            }
            o.quitAfter = s;
        } else {
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace desktop
