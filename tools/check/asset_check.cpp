/*
 * Checks a folder of files against the manifest and turns the result into text. checkAssets()
 * takes the assets in manifest order, and each passes through the same gates: present, then right
 * type by its first bytes, then length for narration or pixel size for sheets. Word timings branch
 * off early to checkTimings(), as they are text without a signature. Findings gather in a
 * CheckReport, which formatReport() only reads. An asset that fails a gate skips the later ones,
 * so it gets one finding at most.
 */
#include "asset_check.h"
#include "engine/renderer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "engine/renderer.h"
#include "manifest.h"
#include "mp3_length.h"
#include "word_timings.h"

namespace manifest {
namespace {

// Gives at most n bytes: fewer for a shorter file, none for one that cannot be opened.
std::vector<unsigned char> readHead(const std::filesystem::path& file, std::size_t n) {
    std::vector<unsigned char> bytes(n);
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(n));
    // Drops the zeros that were never overwritten, so the size tests in the functions below see
    // how much was really read.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

bool isPng(const std::vector<unsigned char>& b) {
    static const std::array<unsigned char, 8> sig{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return b.size() >= 8 && std::equal(sig.begin(), sig.end(), b.begin());
}

// Takes either an ID3 tag or a bare frame header. For the bytes ff fb, fb & e0 is e0 and fb & 06
// is 02, so they pass; ff f1 has layer bits of zero and is refused.
bool isMp3(const std::vector<unsigned char>& b) {
    if (b.size() >= 3 && b[0] == 'I' && b[1] == 'D' && b[2] == '3') return true;
    // Frame sync: eleven set bits, then a valid layer.
    return b.size() >= 2 && b[0] == 0xff && (b[1] & 0xe0) == 0xe0 && (b[1] & 0x06) != 0;
}

bool isFont(const std::vector<unsigned char>& b) {
    // The tag comparison and the indexing below read four bytes without checking again.
    if (b.size() < 4) return false;
    auto tag = [&](const char* t) {
        return std::equal(t, t + 4, b.begin(),
                          [](char c, unsigned char u) { return static_cast<unsigned char>(c) == u; });
    };
    return (b[0] == 0 && b[1] == 1 && b[2] == 0 && b[3] == 0) || tag("true") || tag("OTTO") || tag("ttcf");
}

// These words must match those of typeOf() letter for letter, since checkAssets() compares the two
// strings. "word timings" has no counterpart there; that kind is handled before the comparison.
std::string expectedType(Kind kind) {
    if (kind == Kind::WordTimings) return "word timings";
    if (isPicture(kind)) return "PNG";
    if (isSound(kind)) return "MP3";
    return "font";
}

// The signatures differ in their first byte, so the order of these tests does not affect the
// answer. Empty input falls through to "unknown".
std::string typeOf(const std::vector<unsigned char>& b) {
    if (isPng(b)) return "PNG";
    if (isMp3(b)) return "MP3";
    if (isFont(b)) return "font";
    return "unknown";
}

std::string seconds(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s", v);
    return buf;
}

// A clip's timings against its words and the clip's own length.
void checkTimings(const Asset& asset, const std::filesystem::path& dir, CheckReport& report) {
    const std::string path(asset.path);
    std::ifstream in(dir / path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const std::vector<TimedWord> words = parseWordTimings(text, error);
    // Words from a file that did not parse are not compared with the speech; the parse error is
    // the only finding.
    if (!error.empty()) {
        report.badTimings.push_back({path, error});
        return;
    }
    const std::optional<double> clip = mp3Seconds(dir / timingsClip(path));
    if (!clip) return;  // the clip itself is reported
    // An empty string means that words and times fit the clip.
    const std::string wrong = checkWordTimings(words, asset.speech, *clip);
    if (!wrong.empty()) report.badTimings.push_back({path, wrong});
}

}  // namespace

// The longest signature above is eight bytes, so 32 are plenty.
std::string sniffFileType(const std::filesystem::path& file) { return typeOf(readHead(file, 32)); }

CheckReport checkAssets(const std::filesystem::path& dir) {
    CheckReport report;
    report.assetCount = allAssets().size();
    for (const Asset& asset : allAssets()) {
        const std::string path(asset.path);
        const std::filesystem::path file = dir / path;
        std::error_code ec;
        // The error_code form returns false instead of throwing, so a path that cannot be examined
        // counts as missing, as does a folder of that name.
        if (!std::filesystem::is_regular_file(file, ec)) {
            report.missing.push_back(path);
            continue;
        }
        // Must come before the type check, where a text file would be reported as the wrong kind.
        if (asset.kind == Kind::WordTimings) {
            checkTimings(asset, dir, report);
            continue;
        }
        const std::vector<unsigned char> head = readHead(file, 32);
        const std::string want = expectedType(asset.kind);
        const std::string found = typeOf(head);
        if (found != want) {
            report.wrongKind.push_back({path, "expected " + want + " (" + std::string(kindName(asset.kind)) +
                                                  "), found " + (head.empty() ? "an empty file" : found)});
            continue;
        }
        if (asset.kind == Kind::Narration) {
            // An ID3 tag alone satisfies isMp3(), so a file can get this far and still hold no
            // frame to measure.
            const std::optional<double> length = mp3Seconds(file);
            if (!length) {
                report.wrongKind.push_back({path, "MP3 without a readable frame"});
            } else if (*length > asset.seconds) {
                // Only a longer clip is reported; one that exactly fills its time passes. A clip
                // of 4.2 seconds with 4 to fill reads "4.20 s, its line is given 4.00 s before the
                // next one starts".
                report.tooLong.push_back({path, seconds(*length) + ", its line is given " + seconds(asset.seconds) +
                                                    " before the next one starts"});
            }
        }
        if (asset.kind == Kind::Sheet) {
            // The smallest sheet that holds all frames: two frames 196 wide, at x 0 and 196, need
            // 392. A larger sheet is accepted.
            int needW = 0, needH = 0;
            for (const Frame& f : asset.frames) {
                needW = std::max(needW, f.x + f.width);
                needH = std::max(needH, f.y + f.height);
            }
            int w = 0, h = 0;
            if (!eng::readPngSize(file.string(), w, h)) {
                report.wrongKind.push_back({path, "PNG without a readable IHDR"});
            } else if (w < needW || h < needH) {
                std::ostringstream detail;
                detail << w << " x " << h << " pixels, its frames need " << needW << " x " << needH;
                report.tooSmall.push_back({path, detail.str()});
            }
        }
    }
    return report;
}

std::string formatReport(const CheckReport& report, const std::filesystem::path& dir) {
    std::ostringstream out;
    out << "Asset folder " << dir.string() << " against the manifest of " << report.assetCount << " assets\n";
    // Findings are grouped by problem and keep manifest order within each group.
    for (const std::string& p : report.missing) out << "missing:    " << p << '\n';
    for (const Finding& f : report.wrongKind) out << "wrong kind: " << f.path << ": " << f.detail << '\n';
    for (const Finding& f : report.tooSmall) out << "too small:  " << f.path << ": " << f.detail << '\n';
    for (const Finding& f : report.tooLong) out << "too long:   " << f.path << ": " << f.detail << '\n';
    for (const Finding& f : report.badTimings) out << "timings:    " << f.path << ": " << f.detail << '\n';
    if (report.complete()) {
        out << "complete: all " << report.assetCount << " assets present\n";
    } else {
        out << "incomplete: " << report.missing.size() << " missing, " << report.wrongKind.size()
            << " of the wrong kind, " << report.tooSmall.size() << " sheets too small, " << report.tooLong.size()
            << " clips too long, " << report.badTimings.size() << " word timings wrong\n";
    }
    return out.str();
}

}  // namespace manifest
