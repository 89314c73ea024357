// Sound taken from a microphone, one take at a time. A platform supplies the backend: the
// desktop's audio capture, a WAV file standing in for the microphone (scripted runs and tests),
// or none at all. The book moves a take on from its frame loop with poll(), so a backend whose
// sound arrives on another thread hands it over there, and a file plays in the book's own time.
#pragma once

#include <memory>
#include <string>

#include "engine/pcm.h"

namespace eng {

enum class CaptureError {
    None,
    NoMicrophone,  // the device has none, or it cannot be opened
    Refused,       // the user (or the system) did not allow it
    Failed,        // it stopped working during a take
};

class Capture {
public:
    virtual ~Capture() = default;
    // Starts a new take, empty; false with error() set when no sound can be taken.
    virtual bool start() = 0;
    // Ends the take; what was taken stays in taken() until the next start().
    virtual void stop() = 0;
    // Collects what arrived since the last call; `seconds` is the time the book moved on by.
    virtual void poll(double seconds) = 0;
    bool capturing() const { return capturing_; }
    const Pcm& taken() const { return taken_; }
    // The last start's or take's fault; None while all is well.
    CaptureError error() const { return error_; }
    // For the log: what the backend was told went wrong.
    const std::string& detail() const { return detail_; }

protected:
    bool fail(CaptureError error, std::string detail) {
        error_ = error;
        detail_ = std::move(detail);
        capturing_ = false;
        return false;
    }
    Pcm taken_;
    bool capturing_ = false;
    CaptureError error_ = CaptureError::None;
    std::string detail_;
};

// No microphone: every start fails with NoMicrophone.
class NullCapture final : public Capture {
public:
    bool start() override;
    void stop() override {}
    void poll(double) override {}
};

// A WAV file as the microphone: each take hears the file from its beginning, as fast as the
// book's clock runs, then silence. A file that cannot be read is no microphone (with the reason).
class WavFileCapture final : public Capture {
public:
    explicit WavFileCapture(std::string path) : path_(std::move(path)) {}
    bool start() override;
    void stop() override;
    void poll(double seconds) override;

private:
    std::string path_;
    Pcm file_;
    double heard_ = 0;  // seconds of the take so far
};

}  // namespace eng
