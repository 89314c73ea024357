// A small file-backed key-value store. Writes are atomic (temporary file, flush, rename, then the
// folder is synced): a crash leaves the old or the new value, never a broken file. Only a regular
// file is opened: a FIFO, a device or a folder at the path is refused at once, never read or
// replaced. A file that cannot be read or is not a settings file is reported and reads as empty
// (it is rewritten on the next set); in a partly damaged one the good lines are kept. A write
// that fails is reported in the log with the path and the reason; the value is kept in memory all
// the same.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace eng {

class KeyValueStore {
public:
    // The store holds a few short settings; a file larger than this was never written by it and
    // is not read (with a warning).
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    // An empty path keeps the values in memory only.
    void open(std::string path);
    const std::string& path() const { return path_; }

    bool getBool(const std::string& key, bool defaultValue) const;
    // Returns false when the file could not be written (the value is still kept in memory).
    bool setBool(const std::string& key, bool value);
    std::optional<std::string> getRaw(const std::string& key) const;

private:
    void load();
    void parse(const std::string& text);
    // "" when written, else why not.
    std::string save() const;

    std::string path_;
    // Why the path is not written to ("" when it is): something other than a regular file is there.
    std::string notAFile_;
    std::map<std::string, std::string> values_;
};

}  // namespace eng
