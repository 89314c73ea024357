#include "web_recordings.h"

#include <emscripten.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "app/own_voice.h"
#include "engine/files.h"

namespace web {

// clang-format off
EM_JS(double, storybook_recordings_room, (), { return Module.storybookRecordings.room(); });
EM_JS(void, storybook_recordings_keep, (const char* name, const char* bytes, int size), {
    Module.storybookRecordings.keep(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, storybook_recordings_forget, (const char* name), {
    Module.storybookRecordings.forget(UTF8ToString(name));
});
// clang-format on

namespace {

namespace fs = std::filesystem;

// A plain file name, as the book makes them: nothing that reaches outside the folder.
bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

constexpr const char* kPartSuffix = ".part";

}  // namespace

std::string WebRecordings::pathOf(const std::string& name) const { return std::string(kFolder) + "/" + name; }

int WebRecordings::save(const std::string& name, std::string_view bytes) {
    if (!plainName(name)) return EINVAL;
    if (bytes.size() > eng::FolderRecordings::kMaxFileBytes) return EFBIG;
    // The room the browser last said the page has left: a take that cannot fit is refused now, and
    // what was kept stays as it was.
    const double room = storybook_recordings_room();
    if (room >= 0 && double(bytes.size()) > room) return ENOSPC;
    std::error_code ec;
    fs::create_directories(kFolder, ec);
    const std::string path = pathOf(name), part = path + kPartSuffix;
    // <cstdio> here and in load(), not file streams: those would link iostreams' locales in whole,
    // bytes the page's first frame would wait for.
    FILE* out = std::fopen(part.c_str(), "wb");
    if (!out) return EIO;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !written) {
        fs::remove(part, ec);
        return EIO;
    }
    fs::rename(part, path, ec);
    if (ec) {
        fs::remove(part, ec);
        return EIO;
    }
    // Kept in one transaction; should the browser's storage turn out full after all, the page
    // puts back the copy it still holds and says so.
    storybook_recordings_keep(name.c_str(), bytes.data(), int(bytes.size()));
    return 0;
}

std::optional<std::string> WebRecordings::load(const std::string& name) const {
    if (!plainName(name)) return std::nullopt;
    std::error_code ec;
    const std::string path = pathOf(name);
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > eng::FolderRecordings::kMaxFileBytes)
        return std::nullopt;
    eng::FileBytes bytes;
    if (!eng::readPlainFile(path, bytes, eng::FolderRecordings::kMaxFileBytes)) return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
}

bool WebRecordings::has(const std::string& name) const {
    std::error_code ec;
    return plainName(name) && fs::is_regular_file(pathOf(name), ec);
}

int WebRecordings::remove(const std::string& name) {
    if (!plainName(name)) return EINVAL;
    std::error_code ec;
    const bool had = fs::remove(pathOf(name), ec);
    if (ec) return EIO;
    if (had) storybook_recordings_forget(name.c_str());
    return 0;
}

std::vector<std::string> WebRecordings::names() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kFolder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && !name.ends_with(kPartSuffix)) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace web

// The browser refused to keep the recording `name` after save() had answered (`full`: its storage
// is full); the file system holds the copy kept before again.
extern "C" EMSCRIPTEN_KEEPALIVE void storybook_web_recording_refused(const char* name, int full) {
    if (name) app::saveRefusedLater(name, full ? ENOSPC : EIO);
}
