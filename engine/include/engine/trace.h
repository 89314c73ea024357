// The trace: one JSON object per event (scene switches, audio, store writes, notifications, ...).
#pragma once

#include "engine/json.h"

namespace eng {

class TraceSink {
public:
    virtual ~TraceSink() = default;
    // `event` is an object whose first member is "ev".
    virtual void emit(const Json& event) = 0;
};

}  // namespace eng
