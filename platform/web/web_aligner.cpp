#include "web_aligner.h"

#include <emscripten.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "engine/director.h"

namespace web {

// clang-format off
EM_JS(void, storybook_aligner_align, (const char* clip, const char* text, const char* out), {
    Module.storybookAligner.align(UTF8ToString(clip), UTF8ToString(text), UTF8ToString(out));
});
EM_JS(void, storybook_aligner_prepare, (), { Module.storybookAligner.prepare(); });
// clang-format on

app::Aligner wordAligner() {
    return [](const std::string& clip, const std::string& text, const std::string& out) {
        storybook_aligner_align(clip.c_str(), text.c_str(), out.c_str());
    };
}

void prepareWordAligner() { storybook_aligner_prepare(); }

}  // namespace web

// The aligner's timings for the recording store's file `name`, kept as a take is (the store
// refuses a name that reaches outside it). 0 when kept, else an errno.
extern "C" EMSCRIPTEN_KEEPALIVE int storybook_web_timings_made(const char* name, const char* labels) {
    if (!name || !labels) return EINVAL;
    const std::string_view text(labels);
    if (!std::string_view(name).ends_with(".words.txt")) return EINVAL;
    return eng::director().recordings().save(name, text);
}
