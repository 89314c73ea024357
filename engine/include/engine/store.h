// A small file-backed key-value store. Writes are atomic (temporary file, flush, rename, then the
// folder is synced): a crash leaves the old or the new value, never a broken file. A path that is
// a link is read and written through to the file it leads to (the temporary file is made beside
// that file), so the link stays; a link to nothing or a loop of links is reported and left alone.
// Only a regular file is opened: a FIFO, a device or a folder at the path is refused at once,
// never read or replaced. A file that is there but cannot be read is reported once and never
// written over; in each of these cases the values hold in memory until the app ends. A file that
// is not a settings file is reported and reads as empty (it is rewritten on the next set); in a
// partly damaged one the good lines are kept. A write that fails is reported in the log with the
// path and the reason; the value is kept in memory all the same.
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
    // Points filePath_ at the file a link at the path leads to; false (reported, held back) when
    // it leads nowhere.
    bool followLinks();
    // The file is there but could not be read: it is reported and never written over.
    void holdUnreadable(int error);
    void parse(const std::string& text);
    // "" when written, else why not.
    std::string save() const;

    std::string path_;
    // The file written: the path itself, or the file its links lead to.
    std::string filePath_;
    // Why the file is not written to ("" when it is): something other than a regular file is
    // there, a link that leads nowhere, or a file that could not be read.
    std::string heldBack_;
    // Whether each set says again that it was not saved (opening has said why already).
    bool warnEachSet_ = false;
    std::map<std::string, std::string> values_;
};

}  // namespace eng
