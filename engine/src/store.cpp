#include "engine/store.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/director.h"

namespace eng {

// The file holds one "key=value" line per entry under a header line; anything else makes the
// whole file read as empty (it is rewritten on the next set).
static constexpr const char* kHeader = "storybook-store 1";

void KeyValueStore::open(std::string path) {
    path_ = std::move(path);
    values_.clear();
    load();
}

void KeyValueStore::load() {
    if (path_.empty()) return;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return;
    std::map<std::string, std::string> parsed;
    while (std::getline(in, line)) {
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
    return save();
}

bool KeyValueStore::save() const {
    if (path_.empty()) return true;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path_);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp = path_ + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    std::ostringstream body;
    body << kHeader << '\n';
    for (auto& [k, v] : values_) body << k << '=' << v << '\n';
    std::string text = body.str();
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    // The rename is the commit point: before it the old file stands untouched.
    if (!ok || std::rename(tmp.c_str(), path_.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
