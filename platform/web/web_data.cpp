/*
 * Carries the book's questions and requests to the page's loader as UTF-8 strings, which the page
 * decodes during the call; yes-or-no answers come back as 1 or 0.
 */
#include "web_data.h"

#include <emscripten.h>

namespace web {

// clang-format off
EM_JS(void, storybook_data_ahead, (const char* lines), {
    var text = UTF8ToString(lines);
    Module.storybookData.ahead(text ? text.split('\n') : []);
});
EM_JS(int, storybook_data_ready, (const char* scene), { return Module.storybookData.ready(UTF8ToString(scene)) ? 1 : 0; });
EM_JS(void, storybook_data_want, (const char* scene), { Module.storybookData.want(UTF8ToString(scene)); });
EM_JS(void, storybook_page_waiting, (int on), { Module.storybookPage.waiting(!!on); });
EM_JS(int, storybook_data_coming, (const char* path), { return Module.storybookData.coming(UTF8ToString(path)) ? 1 : 0; });
// clang-format on

bool PackFiles::onItsWay(const std::string& assetPath) const {
    // The page is asked by full path, so pics/a.png is looked up as /assets/pics/a.png.
    return storybook_data_coming(("/assets/" + assetPath).c_str()) != 0;
}

void fetchAhead(const std::vector<std::string>& pictures) {
    std::string lines;
    for (const std::string& p : pictures) {
        // The newline goes only between entries, and the page splits on it, so a path must not
        // contain one.
        if (!lines.empty()) lines += '\n';
        lines += p;
    }
    storybook_data_ahead(lines.c_str());
}

bool sceneReady(const std::string& scene) { return storybook_data_ready(scene.c_str()) != 0; }
void fetchFirst(const std::string& scene) { storybook_data_want(scene.c_str()); }
void showWaiting(bool on) { storybook_page_waiting(on ? 1 : 0); }

}  // namespace web
