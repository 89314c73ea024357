// A build without a GL renderer: --render is refused with a clear message.
#include "headless/render_backend.h"

namespace headless {

std::unique_ptr<RenderBackend> makeRenderBackend() { return nullptr; }

}  // namespace headless
