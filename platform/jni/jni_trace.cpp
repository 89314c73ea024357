#include "jni_trace.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/director.h"
#include "engine/trace.h"
#include "jni_log.h"

namespace jni {
namespace {

class FileTrace : public eng::TraceSink {
public:
    explicit FileTrace(std::FILE* out) : out_(out) {}
    void emit(const eng::Json& event) override {
        std::string line = event.dump();
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), out_);
        std::fflush(out_);
    }

private:
    std::FILE* out_;
};

}  // namespace

void installTraceFromEnvironment() {
    const char* path = std::getenv("STORYBOOK_TRACE");
    if (!path || !*path) return;
    std::FILE* out = std::fopen(path, "w");
    if (!out) {
        logLine("cannot write the trace to %s: %s", path, std::strerror(errno));
        return;
    }
    // Never destroyed: the director may trace while the library's statics go away, and every
    // line is already flushed.
    static FileTrace* sink = new FileTrace(out);
    eng::director().setTraceSink(sink);
}

}  // namespace jni
