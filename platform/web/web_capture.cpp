/*
 * Runs a recording by polling the page's Module.storybookCapture object. start() clears the
 * previous take and asks the page to begin; while capturing, poll() reads the page's state and
 * either appends the samples that arrived or ends the take with an error; stop() gathers what is
 * left and closes the capture.
 */
#include "web_capture.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace web {

// clang-format off
EM_JS(int, storybook_capture_start, (), { return Module.storybookCapture.start(); });
EM_JS(void, storybook_capture_stop, (), { Module.storybookCapture.stop(); });
EM_JS(int, storybook_capture_state, (), { return Module.storybookCapture.state(); });
EM_JS(int, storybook_capture_rate, (), { return Module.storybookCapture.rate(); });
EM_JS(int, storybook_capture_available, (), { return Module.storybookCapture.available(); });
EM_JS(void, storybook_capture_drain, (int16_t* out, int count), { Module.storybookCapture.drain(out, count); });
// The text is copied to the module's heap with its terminating zero, and the caller must free it.
EM_JS(char*, storybook_capture_detail, (), {
    var text = Module.storybookCapture.detail();
    var size = lengthBytesUTF8(text) + 1, out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

namespace {

// As web_capture.js numbers them.
enum State { Asking = 0, Running = 1, Refused = 2, NoMicrophone = 3, Failed = 4, Stopped = 5 };

std::string browserDetail() {
    char* text = storybook_capture_detail();
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

}  // namespace

bool WebCapture::start() {
    taken_ = {};
    error_ = eng::CaptureError::None;
    detail_.clear();
    if (!storybook_capture_start()) return fail(eng::CaptureError::NoMicrophone, browserDetail());
    capturing_ = true;
    return true;
}

void WebCapture::collect() {
    if (const int rate = storybook_capture_rate(); rate > 0) taken_.rate = rate;
    const int count = storybook_capture_available();
    // Without a known rate the samples stay with the page for a later call.
    if (count <= 0 || taken_.rate <= 0) return;
    const size_t at = taken_.samples.size();
    taken_.samples.resize(at + size_t(count));
    // The pointer is taken after the resize, which may move the buffer: with 1000 samples held and
    // 256 arriving, writing starts at index 1000 of 1256.
    storybook_capture_drain(taken_.samples.data() + at, count);
}

void WebCapture::poll(double) {
    if (!capturing_) return;
    switch (storybook_capture_state()) {
        case Refused:
            storybook_capture_stop();
            fail(eng::CaptureError::Refused, browserDetail());
            return;
        case NoMicrophone:
            storybook_capture_stop();
            fail(eng::CaptureError::NoMicrophone, browserDetail());
            return;
        case Failed:
            storybook_capture_stop();
            fail(eng::CaptureError::Failed, browserDetail());
            return;
        default:
            collect();
    }
}

void WebCapture::stop() {
    // Fetches the samples that came since the last poll() before the page is told to stop.
    if (capturing_ && storybook_capture_state() == Running) collect();
    storybook_capture_stop();
    capturing_ = false;
}

}  // namespace web
