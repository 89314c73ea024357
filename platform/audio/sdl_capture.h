// The desktop's microphone through SDL's audio capture: 16-bit mono, the device opened for a take
// and closed after it, so nothing listens between takes.
#pragma once

#include <cstdint>

#include "engine/capture.h"

namespace sdlaudio {

class SdlCapture final : public eng::Capture {
public:
    ~SdlCapture() override;
    bool start() override;
    void stop() override;
    void poll(double seconds) override;

private:
    void close();
    uint32_t device_ = 0;
};

}  // namespace sdlaudio
