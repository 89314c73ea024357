/*
 * Sends the page the running scene's mirror text, keeping the last one sent in g_told so that an
 * unchanged scene costs no call into the page.
 */
#include "web_mirror.h"

#include <emscripten.h>

#include "common/reader_mirror.h"
#include "engine/engine.h"

namespace web {
namespace {

// clang-format off
EM_JS(void, storybook_page_mirror, (const char* json), { Module.storybookPage.mirror(UTF8ToString(json)); });
// clang-format on

std::string g_told;

}  // namespace

void updateMirror() {
    std::string now = book::mirrorOf(eng::director().currentScene());
    if (now == g_told) return;
    g_told = std::move(now);
    storybook_page_mirror(g_told.c_str());
}

bool pressButton(const std::string& name) { return book::pressReaderButton(name); }

}  // namespace web
