#include "web_store.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/atomic_file.h"
#include "engine/files.h"
#include "engine/log.h"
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
    eng::FileBytes bytes;
    if (!eng::readPlainFile(path, bytes)) return false;
    out.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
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
    if (const int error = eng::writeFileAtomically(path_, saved_))
        eng::logFormat(eng::LogLevel::Warning, "the kept settings cannot be put back: %s", std::strerror(error));
}

void LocalStorageFile::persist() {
    std::string text;
    if (!readFile(path_, text) || text == saved_) return;
    // A failed write is warned about once per change, not on every frame after it.
    storybook_storage_set(key_.c_str(), text.c_str());
    saved_ = std::move(text);
}

}  // namespace web
