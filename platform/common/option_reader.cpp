/*
 * Steps through a program's arguments and checks values that programs share. A caller loops on
 * next, looks at the name, then asks value or noValue about what came with it; value may consume
 * the following argument and so moves the loop on. The parse functions answer true or false, the
 * file checks with a reason that is empty when the file will do.
 */
#include "common/option_reader.h"

#include "engine/files.h"
#include "engine/pcm.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace options {

bool OptionReader::next() {
    if (next_ >= args_.size()) return false;
    name_ = args_[next_++];
    inline_.clear();
    hasInline_ = false;
    // Only a double dash splits, at the first '=': "--assets=a=b" gives "--assets" and "a=b",
    // while a file named "a=b" stays whole.
    if (name_.rfind("--", 0) == 0) {
        if (const size_t eq = name_.find('='); eq != std::string::npos) {
            inline_ = name_.substr(eq + 1);
            name_.resize(eq);
            hasInline_ = true;
        }
    }
    return true;
}

bool OptionReader::value(std::string& out, std::string& error) {
    if (hasInline_) {
        out = inline_;
        return true;
    }
    if (next_ >= args_.size()) {
        error = name_ + " needs a value";
        return false;
    }
    // Taken as it stands, even with a leading dash: "--assets --help" makes "--help" the value.
    out = args_[next_++];
    return true;
}

bool OptionReader::noValue(std::string& error) const {
    if (!hasInline_) return true;
    error = name_ + " takes no value";
    return false;
}

namespace {

// The end test refuses leftovers, so "12a" fails, as do " 12" and "+12"; a minus sign passes.
bool wholeNumber(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const std::string_view all(text);
    // "800x600x2" fails because the second part is "600x2"; width may already be changed by then.
    return wholeNumber(all.substr(0, x), width) && wholeNumber(all.substr(x + 1), height);
}

bool parseDensity(const std::string& text, float& density) {
    // strtof: the phone's and the web's C++ libraries have no from_chars for floating point.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
    char* end = nullptr;
    const float d = std::strtof(text.c_str(), &end);
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (end != text.c_str() + text.size() || !(d >= kMinDensity && d <= kMaxDensity)) return false;
    density = d;
    return true;
}

std::string settingsFileProblem(const std::string& file) {
    namespace fs = std::filesystem;
    if (file.empty()) return "no file name given";
    std::error_code ec;
    if (fs::is_directory(file, ec)) return "it is a folder, not a file";
    const fs::path folder = fs::path(file).parent_path();
    if (folder.empty()) return {};
    const fs::file_status status = fs::status(folder, ec);
    // Tested before ec, which a missing folder can also set.
    if (status.type() == fs::file_type::not_found) return "its folder does not exist";
    if (ec) return "its folder cannot be looked at: " + ec.message();
    if (status.type() != fs::file_type::directory) return "what should be its folder is not a folder";
    return {};
}

std::string microphoneFileProblem(const std::string& file) {
    if (file.empty()) return "no file name given";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return "it is not a file";
    eng::FileBytes bytes;
    if (!eng::readPlainFile(file, bytes)) return "it cannot be read";
    std::string why;
    if (!eng::parseWav(bytes, why)) return "it is " + why;
    return {};
}

}  // namespace options
