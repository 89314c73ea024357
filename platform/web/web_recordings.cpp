#include "web_recordings.h"

#include <emscripten.h>

#include <cerrno>

#include "app/own_voice.h"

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

int WebRecordings::save(const std::string& name, std::string_view bytes) {
    if (bytes.size() > kMaxFileBytes) return EFBIG;
    // The room the browser last said the page has left: a take that cannot fit is refused now, and
    // what was kept stays as it was.
    const double room = storybook_recordings_room();
    if (room >= 0 && double(bytes.size()) > room) return ENOSPC;
    if (const int error = FolderRecordings::save(name, bytes)) return error;
    // Kept in one transaction; should the browser's storage turn out full after all, the page
    // puts back the copy it still holds and says so.
    storybook_recordings_keep(name.c_str(), bytes.data(), int(bytes.size()));
    return 0;
}

int WebRecordings::remove(const std::string& name) {
    const bool had = has(name);
    if (const int error = FolderRecordings::remove(name)) return error;
    if (had) storybook_recordings_forget(name.c_str());
    return 0;
}

}  // namespace web

// The browser refused to keep the recording `name` after save() had answered (`full`: its storage
// is full); the file system holds the copy kept before again.
extern "C" EMSCRIPTEN_KEEPALIVE void storybook_web_recording_refused(const char* name, int full) {
    if (name) app::saveRefusedLater(name, full ? ENOSPC : EIO);
}
