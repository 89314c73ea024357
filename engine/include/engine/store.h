// A small file-backed key-value store. Writes are atomic (temporary file, flush, rename): a crash
// leaves the old or the new value, never a broken file. An unreadable file reads as empty and is
// rewritten on the next set.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace eng {

class KeyValueStore {
public:
    // An empty path keeps the values in memory only.
    void open(std::string path);
    const std::string& path() const { return path_; }

    bool getBool(const std::string& key, bool defaultValue) const;
    // Returns false when the file could not be written (the value is still kept in memory).
    bool setBool(const std::string& key, bool value);
    std::optional<std::string> getRaw(const std::string& key) const;

private:
    void load();
    bool save() const;

    std::string path_;
    std::map<std::string, std::string> values_;
};

}  // namespace eng
