/*
 * Turns the desktop program's arguments into an Options value and answers where the pictures and
 * the aligner script are. The parser walks the arguments once, checks each value as it is read,
 * and stops at the first bad one with a message in `error`. Options not given keep the struct's
 * defaults, where an empty string stands for "not given". The paths come from STORYBOOK_
 * constants, not from a search at run time.
 */
#include "desktop_options.h"

#include <cstdlib>
#include <filesystem>

#include "common/option_reader.h"
#include "usage_text.h"

namespace desktop {

std::string usage() { return kUsageText; }

std::string defaultAssets() {
    // The error_code overload reports a missing or unreadable folder as false instead of throwing,
    // so the answer is then the pack.
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::path(STORYBOOK_REAL_ASSETS) / "gfx", ec))
        return STORYBOOK_REAL_ASSETS;
    return STORYBOOK_PACK_ASSETS;
}

std::string alignScript() { return STORYBOOK_ALIGN_SCRIPT; }

namespace {

constexpr int kMinWidth = 64, kMinHeight = 48, kMaxSide = 16384;

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    options::OptionReader reader(args);
    while (reader.next()) {
        const std::string& arg = reader.name();
        // Reads the option's value into `out` and refuses an empty one, since an empty string in
        // Options already means the option was not given.
        auto value = [&](std::string& out) {
            if (!reader.value(out, error)) return false;
            if (out.empty()) {
                error = arg + " needs a value";
                return false;
            }
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            if (!reader.noValue(error)) return std::nullopt;
            // Parsing goes on after --help, so a bad option later on the line is still reported
            // instead of the help.
            o.help = true;
        } else if (arg == "--assets") {
            if (!value(o.assets)) return std::nullopt;
        } else if (arg == "--store") {
            if (!value(o.store)) return std::nullopt;
            if (const std::string why = options::settingsFileProblem(o.store); !why.empty()) {
                error = "--store \"" + o.store + "\": " + why;
                return std::nullopt;
            }
        } else if (arg == "--check-assets") {
            if (!value(o.checkAssets)) return std::nullopt;
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            int w = 0, h = 0;
            // The parse comes first, so the range is tested only on numbers that were really read:
            // 1280x720 passes, 1280x40 fails on the height.
            if (!options::parseSize(v, w, h) || w < kMinWidth || h < kMinHeight || w > kMaxSide || h > kMaxSide) {
                error = "--size wants WIDTHxHEIGHT in pixels, from " + std::to_string(kMinWidth) + "x" +
                        std::to_string(kMinHeight) + " to " + std::to_string(kMaxSide) + "x" +
                        std::to_string(kMaxSide) + ", e.g. 1280x720 (got \"" + v + "\")";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (arg == "--density") {
            if (!value(v)) return std::nullopt;
            if (!options::parseDensity(v, o.density)) {
                error = std::string("--density wants ") + options::kDensityWanted + " (got \"" + v + "\")";
                return std::nullopt;
            }
        } else if (arg == "--parental-gate") {
            if (!value(v)) return std::nullopt;
            if (v != "on" && v != "off") {
                error = "--parental-gate wants on or off (got \"" + v + "\")";
                return std::nullopt;
            }
            o.parentalGate = v == "on";
        } else if (arg == "--microphone") {
            if (!value(v)) return std::nullopt;
            if (const std::string why = options::microphoneFileProblem(v); !why.empty()) {
                error = "--microphone \"" + v + "\": " + why;
                return std::nullopt;
            }
            o.microphone = v;
        } else if (arg == "--trace") {
            if (!value(o.trace)) return std::nullopt;
            if (const std::string why = options::settingsFileProblem(o.trace); !why.empty()) {
                error = "--trace \"" + o.trace + "\": " + why;
                return std::nullopt;
            }
        } else if (arg == "--quit-after") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            const double s = std::strtod(v.c_str(), &end);
            // The whole text must be a number: "2.5s" leaves `end` at the "s" and is refused.
            // Written as !(s >= 0), the test also turns away NaN, which s < 0 would let through.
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
