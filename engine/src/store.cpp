#include "engine/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/atomic_file.h"
#include "engine/director.h"
#include "engine/log.h"

namespace eng {

// The file holds one "key=value" line per entry under a header line. A line that is not an entry
// (or was cut short) is skipped and the others are kept. A file without the header was written by
// hand: it is read when it is plain text with at least one entry, its last line with or without
// a line break; the next write puts the header in.
static constexpr const char* kHeader = "storybook-store 1";

void KeyValueStore::open(std::string path) {
    path_ = std::move(path);
    filePath_ = path_;
    heldBack_.clear();
    warnEachSet_ = false;
    values_.clear();
    load();
}

namespace {

// What kind of thing other than a regular file is at a path, for the warning.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

// Tabs, line breaks and printable characters (UTF-8 included): what a text editor writes.
bool isPlainText(const std::string& text) {
    for (const unsigned char c : text)
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) return false;
    return true;
}

}  // namespace

bool KeyValueStore::followLinks() {
    struct stat link {};
    if (::lstat(path_.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return true;
    if (char* real = ::realpath(path_.c_str(), nullptr)) {
        filePath_ = real;
        std::free(real);
        return true;
    }
    const int error = errno;
    if (error == ENOENT) {
        std::error_code ec;
        heldBack_ =
            "it is a link to nothing (it points to \"" + std::filesystem::read_symlink(path_, ec).string() + "\")";
    } else if (error == ELOOP) {
        heldBack_ = std::string("its links go round in a loop (") + std::strerror(error) + ")";
    } else {
        heldBack_ = std::string("its link cannot be followed: ") + std::strerror(error);
    }
    logFormat(LogLevel::Warning,
              "the settings file \"%s\" is not read or written: %s; the defaults are used and changes hold "
              "until the app ends",
              path_.c_str(), heldBack_.c_str());
    return false;
}

void KeyValueStore::holdUnreadable(int error) {
    heldBack_ = std::strerror(error);
    logFormat(LogLevel::Warning,
              "cannot read the settings file \"%s\": %s; the defaults are used, it is not written over and "
              "changes hold until the app ends",
              path_.c_str(), heldBack_.c_str());
}

void KeyValueStore::load() {
    if (path_.empty() || !followLinks()) return;
    // A temporary file is only ever left by a write that never reached its rename.
    std::error_code ec;
    std::filesystem::remove(atomicTempPath(filePath_), ec);

    // Opened without waiting (a FIFO would block until a writer came) and looked at once open, so
    // what is read is what was checked.
    const int fd = ::open(filePath_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat there {};
        // A file that is there holds settings of its own, which a write would lose.
        if (::stat(filePath_.c_str(), &there) == 0)
            holdUnreadable(error);
        else if (error != ENOENT)
            logFormat(LogLevel::Warning, "cannot read the settings file \"%s\": %s; the defaults are used",
                      path_.c_str(), std::strerror(error));
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        heldBack_ = kindOf(info.st_mode);
        warnEachSet_ = true;
        ::close(fd);
        logFormat(LogLevel::Warning,
                  "the settings file \"%s\" is not read or written: %s; the defaults are used and "
                  "changes hold until the app ends",
                  path_.c_str(), heldBack_.c_str());
        return;
    }
    std::string text;
    char buffer[4096];
    int error = 0;
    while (text.size() <= kMaxFileBytes) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        text.append(buffer, size_t(n));
    }
    ::close(fd);
    if (error) {
        holdUnreadable(error);
        return;
    }
    if (text.size() > kMaxFileBytes) {
        logFormat(LogLevel::Warning,
                  "the settings file \"%s\" is larger than the %zu bytes the store ever writes; "
                  "it is not read and the defaults are used",
                  path_.c_str(), kMaxFileBytes);
        return;
    }
    parse(text);
}

void KeyValueStore::parse(const std::string& text) {
    const size_t firstEnd = text.find('\n');
    const bool headed = firstEnd != std::string::npos && text.compare(0, firstEnd, kHeader) == 0;
    auto notSettings = [&] {
        logFormat(LogLevel::Warning, "the settings file \"%s\" is %s; the defaults are used", path_.c_str(),
                  text.empty() ? "empty" : "not a settings file");
    };
    if (!headed && !isPlainText(text)) return notSettings();
    int skipped = 0;
    size_t from = headed ? firstEnd + 1 : 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) {
            // Every line the store writes ends with a line break: one without was cut short.
            if (headed) {
                ++skipped;
                break;
            }
            end = text.size();
        }
        const std::string line = text.substr(from, end - from);
        from = end + 1;
        if (line.empty()) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) {
            ++skipped;
            continue;
        }
        values_[line.substr(0, eq)] = line.substr(eq + 1);
    }
    if (!headed && values_.empty()) return notSettings();
    if (skipped)
        logFormat(LogLevel::Warning, "%d line%s of the settings file \"%s\" could not be read and %s skipped", skipped,
                  skipped == 1 ? "" : "s", path_.c_str(), skipped == 1 ? "is" : "are");
}

bool KeyValueStore::getBool(const std::string& key, bool def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (it->second == "true") return true;
    if (it->second == "false") return false;
    return def;
}

std::optional<std::string> KeyValueStore::getRaw(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool KeyValueStore::setBool(const std::string& key, bool value) {
    values_[key] = value ? "true" : "false";
    auto& d = Director::instance();
    if (d.tracing()) d.trace(Json::object().set("ev", "store").set("key", key).set("value", value));
    std::string why = save();
    if (why.empty()) return true;
    if (!heldBack_.empty() && !warnEachSet_) return false;
    logFormat(LogLevel::Warning, "cannot save the settings to \"%s\": %s; the new value holds until the app ends",
              path_.c_str(), why.c_str());
    return false;
}

std::string KeyValueStore::save() const {
    if (path_.empty()) return {};
    // Whatever stands at the path is left alone: a rename would put a file in its place.
    if (!heldBack_.empty()) return heldBack_;
    namespace fs = std::filesystem;
    std::string text = std::string(kHeader) + '\n';
    for (auto& [k, v] : values_) text += k + '=' + v + '\n';
    if (text.size() > kMaxFileBytes) return "the settings are larger than " + std::to_string(kMaxFileBytes) + " bytes";

    std::error_code ec;
    fs::path target(filePath_);
    if (target.has_parent_path() && !fs::is_directory(target.parent_path(), ec)) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return "cannot create its folder: " + ec.message();
    }
    if (const int error = writeFileAtomically(filePath_, text)) return std::strerror(error);
    return {};
}

}  // namespace eng
