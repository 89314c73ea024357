#include "engine/store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/director.h"

namespace eng {

// The file holds one "key=value" line per entry under a header line; anything else makes the
// whole file read as empty (it is rewritten on the next set).
static constexpr const char* kHeader = "storybook-store 1";

namespace {

std::string tempPath(const std::string& path) { return path + ".tmp"; }

// Makes the rename itself durable: without this a power cut can bring back the old file.
void syncFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void KeyValueStore::open(std::string path) {
    path_ = std::move(path);
    values_.clear();
    load();
}

void KeyValueStore::load() {
    if (path_.empty()) return;
    // A temporary file is only ever left by a write that never reached its rename.
    std::error_code ec;
    std::filesystem::remove(tempPath(path_), ec);

    std::ifstream in(path_, std::ios::binary);
    if (!in) return;
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    if (text.size() > kMaxFileBytes) {
        std::fprintf(stderr,
                     "warning: the settings file \"%s\" is larger than the %zu bytes the store ever writes; "
                     "it is not read and the defaults are used\n",
                     path_.c_str(), kMaxFileBytes);
        return;
    }
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader) return;
    std::map<std::string, std::string> parsed;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        auto eq = line.find('=');
        if (eq == std::string::npos || eq == 0) return;
        parsed[line.substr(0, eq)] = line.substr(eq + 1);
    }
    values_ = std::move(parsed);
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
    std::fprintf(stderr, "warning: cannot save the settings to \"%s\": %s; the new value holds until the app ends\n",
                 path_.c_str(), why.c_str());
    return false;
}

std::string KeyValueStore::save() const {
    if (path_.empty()) return {};
    namespace fs = std::filesystem;
    std::ostringstream body;
    body << kHeader << '\n';
    for (auto& [k, v] : values_) body << k << '=' << v << '\n';
    const std::string text = body.str();
    if (text.size() > kMaxFileBytes) return "the settings are larger than " + std::to_string(kMaxFileBytes) + " bytes";

    std::error_code ec;
    fs::path target(path_);
    if (target.has_parent_path() && !fs::is_directory(target.parent_path(), ec)) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return "cannot create its folder: " + ec.message();
    }
    const std::string tmp = tempPath(path_);
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return std::strerror(errno);
    int error = 0;
    auto step = [&error](bool ok) {
        if (!ok && !error) error = errno ? errno : EIO;
    };
    step(std::fwrite(text.data(), 1, text.size(), f) == text.size());
    step(std::fflush(f) == 0);
    step(::fsync(fileno(f)) == 0);
    step(std::fclose(f) == 0);
    // The rename is the commit point: before it the old file stands untouched.
    if (!error) step(std::rename(tmp.c_str(), path_.c_str()) == 0);
    if (error) {
        std::remove(tmp.c_str());
        return std::strerror(error);
    }
    syncFolderOf(path_);
    return {};
}

}  // namespace eng
