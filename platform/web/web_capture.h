// The microphone in a browser: getUserMedia, its sound handed over by Web Audio (web_capture.js).
// The browser answers the request for the microphone later than start() returns: until then the
// take is under way and empty, and a refusal or a missing microphone ends it at the next poll()
// with its error, which the recording screen shows.
#pragma once

#include "engine/capture.h"

namespace web {

class WebCapture final : public eng::Capture {
public:
    bool start() override;
    void stop() override;
    void poll(double seconds) override;

private:
    // Moves the samples that arrived into the take.
    void collect();
};

}  // namespace web
