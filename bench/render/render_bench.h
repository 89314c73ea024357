// The rendering benchmarks share one book on the headless GL context and one SDL2 renderer.
#pragma once

#include "book_stage.h"
#include "sdl_quads.h"

namespace bench {

struct Stages {
    BookStage book{1024, 768};
    SdlStage sdl{1024, 768};
};
Stages& stages();

void registerFrameBenchmarks();
void registerDecodeBenchmarks();

}  // namespace bench
