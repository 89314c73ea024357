#include "web_mirror.h"

#include <emscripten.h>

#include "common/book_entry.h"
#include "common/reader_mirror.h"
#include "engine/engine.h"

namespace web {
namespace {

// clang-format off
EM_JS(void, storybook_page_mirror, (const char* json), { Module.storybookPage.mirror(UTF8ToString(json)); });
// clang-format on

// The touch id of a press from the page's buttons, apart from the mouse's 0 and the fingers'.
constexpr int kReaderTouch = 0x20000;

std::string g_told;

}  // namespace

void updateMirror() {
    std::string now = book::mirrorOf(eng::director().currentScene());
    if (now == g_told) return;
    g_told = std::move(now);
    storybook_page_mirror(g_told.c_str());
}

bool pressButton(const std::string& name) {
    eng::Rect r;
    if (!book::readerButton(eng::director().currentScene(), name, r)) return false;
    // Design points (y up) to the view's pixels (y down), where a finger's touch lands.
    const eng::Size area = eng::director().designSize();
    const eng::Size view = eng::director().frameSize();
    const float x = (r.minX() + r.size.width / 2) / area.width * view.width;
    const float y = (1 - (r.minY() + r.size.height / 2) / area.height) * view.height;
    book::touchBegan(kReaderTouch, x, y);
    book::touchEnded(kReaderTouch, x, y);
    return true;
}

}  // namespace web
