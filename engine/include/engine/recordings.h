// A user's own recordings, kept only on the device: named files of bytes (a take's WAV, its word
// timings), each saved atomically, so a crash during a save loses at most the file being saved.
// A platform supplies the backend: a folder of the file system (the desktop's data folder, beside
// a headless run's settings file), or memory only. Names are plain file names ("1_3.wav").
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class RecordingStore {
public:
    virtual ~RecordingStore() = default;
    // 0 when kept, else an errno (ENOSPC: the storage is full); what was kept before stays.
    virtual int save(const std::string& name, std::string_view bytes) = 0;
    virtual std::optional<std::string> load(const std::string& name) const = 0;
    virtual bool has(const std::string& name) const = 0;
    // 0 when gone (or never there), else an errno.
    virtual int remove(const std::string& name) = 0;
    virtual std::vector<std::string> names() const = 0;
    // Where a player opens the file by: a path on disk, or a name the memory backend knows it by.
    virtual std::string pathOf(const std::string& name) const = 0;
    // Whether pathOf() names a file on disk (others can then be written beside it).
    virtual bool onDisk() const = 0;
};

class MemoryRecordings final : public RecordingStore {
public:
    int save(const std::string& name, std::string_view bytes) override;
    std::optional<std::string> load(const std::string& name) const override;
    bool has(const std::string& name) const override { return files_.count(name) != 0; }
    int remove(const std::string& name) override;
    std::vector<std::string> names() const override;
    std::string pathOf(const std::string& name) const override { return "memory:" + name; }
    bool onDisk() const override { return false; }

private:
    std::map<std::string, std::string> files_;
};

// Files in one folder, made when the first file is saved. A temporary file left by a save that
// was cut short is cleared away when the folder is opened.
class FolderRecordings : public RecordingStore {
public:
    // Recordings larger than this were not made by the book and are not read.
    static constexpr size_t kMaxFileBytes = 32u << 20;

    explicit FolderRecordings(std::string folder);
    const std::string& folder() const { return folder_; }
    int save(const std::string& name, std::string_view bytes) override;
    std::optional<std::string> load(const std::string& name) const override;
    bool has(const std::string& name) const override;
    int remove(const std::string& name) override;
    std::vector<std::string> names() const override;
    std::string pathOf(const std::string& name) const override;
    bool onDisk() const override { return true; }

private:
    std::string folder_;
};

}  // namespace eng
