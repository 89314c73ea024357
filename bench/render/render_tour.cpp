// render_tour: every scene of the book in turn through the GL ES 2 renderer, with the pictures
// each holds in GPU memory, and the peak resident memory of the whole tour.
#include <sys/resource.h>

#include <cstdio>

#include "book_stage.h"

int main() {
    bench::BookStage stage(1024, 768);
    size_t largest = 0;
    std::string largestName;
    std::printf("%-14s %9s %12s %10s %8s\n", "scene", "textures", "texture MB", "draw calls", "quads");
    for (const auto& [name, factory] : rt::bookScenes()) {
        stage.show(factory, 3.0);
        stage.drawAndWait();
        const size_t bytes = stage.renderer().textureBytes();
        std::printf("%-14s %9d %12.1f %10d %8d\n", name.c_str(), stage.renderer().liveTextures(), double(bytes) / 1e6,
                    stage.renderer().lastFrame().drawCalls, stage.renderer().lastFrame().triangles / 2);
        if (bytes > largest) largest = bytes, largestName = name;
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("largest scene textures: %s, %.1f MB\n", largestName.c_str(), double(largest) / 1e6);
    std::printf("peak resident memory of the tour: %.1f MB\n", double(u.ru_maxrss) / 1024.0);
    return 0;
}
