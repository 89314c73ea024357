// The programs' command lines, read one argument at a time. An option's value follows it as the
// next argument ("--assets DIR") or after an equals sign ("--assets=DIR"); both forms mean the
// same for every option that takes one. The checks of what an option needs are the programs'
// own; the few they share are here.
#pragma once

#include <string>
#include <vector>

namespace options {

class OptionReader {
public:
    explicit OptionReader(const std::vector<std::string>& args) : args_(args) {}

    // Moves to the next argument; false when there is none.
    bool next();
    // The argument without its "=value": "--assets" of "--assets=DIR"; anything else as it is.
    const std::string& name() const { return name_; }
    // "-h", "--help", "--assets=DIR": not a plain argument such as a file name ("-" is one).
    bool isOption() const { return name_.size() > 1 && name_[0] == '-'; }

    // Takes the option's value, after '=' or as the next argument. False with `error` set when
    // it has none (an empty value after '=' is a value; the program judges it).
    bool value(std::string& out, std::string& error);
    // An option that takes no value was written with one ("--help=x"): false with `error` set.
    bool noValue(std::string& error) const;

private:
    const std::vector<std::string>& args_;
    size_t next_ = 0;
    std::string name_, inline_;
    bool hasInline_ = false;
};

// WIDTHxHEIGHT, two whole numbers: false for anything else.
bool parseSize(const std::string& text, int& width, int& height);

// --density D: view pixels per dp, from kMinDensity to kMaxDensity; false for anything else.
inline constexpr float kMinDensity = 0.5f, kMaxDensity = 8;
bool parseDensity(const std::string& text, float& density);
inline constexpr const char* kDensityWanted =
    "view pixels per dp, from 0.5 to 8 (e.g. 3 for a phone of 1170 pixels across 390 dp)";

// Why the settings file given on the command line cannot be kept ("" when it can), to follow the
// path in a message: its folder must be there already (only the default location's folders are
// ever made), and the path must not be a folder itself.
std::string settingsFileProblem(const std::string& file);

// Why the WAV file given as the microphone cannot stand in for one ("" when it can): it must be a
// regular file that reads as a WAV file of sound.
std::string microphoneFileProblem(const std::string& file);

}  // namespace options
