#include "web_store.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/store.h"

namespace web {

// clang-format off
// A page whose local storage is off (or full) keeps its settings until it is closed, with a warning.
EM_JS(char*, storybook_storage_get, (const char* key), {
    var text = null;
    try { text = window.localStorage.getItem(UTF8ToString(key)); } catch (e) {
        console.warn("storybook: local storage cannot be read (" + e + "); the settings start afresh");
    }
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(int, storybook_storage_set, (const char* key, const char* text), {
    try { window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text)); return 1; } catch (e) {
        console.warn("storybook: local storage cannot be written (" + e + "); the settings hold until the page closes");
        return 0;
    }
});
// clang-format on

namespace {

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

}  // namespace

void LocalStorageFile::restore() {
    char* text = storybook_storage_get(key_.c_str());
    if (!text) return;
    saved_ = text;
    std::free(text);
    // The store reads no more than this; a larger text was never written by it.
    if (saved_.size() > eng::KeyValueStore::kMaxFileBytes) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    std::ofstream(path_, std::ios::binary) << saved_;
}

void LocalStorageFile::persist() {
    std::string text;
    if (!readFile(path_, text) || text == saved_) return;
    // A failed write is warned about once per change, not on every frame after it.
    storybook_storage_set(key_.c_str(), text.c_str());
    saved_ = std::move(text);
}

}  // namespace web
