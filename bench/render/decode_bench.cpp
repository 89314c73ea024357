// Decoding every picture of the asset pack with libpng and with stb_image.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "gles/png_image.h"

namespace {

const std::vector<std::string>& pictures() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::recursive_directory_iterator(std::string(STORYBOOK_DEFAULT_ASSETS) + "/gfx"))
            if (e.is_regular_file() && e.path().extension() == ".png") out.push_back(e.path().string());
        std::sort(out.begin(), out.end());
        return out;
    }();
    return files;
}

void decodePack(benchmark::State& state, gles::PngDecoder decoder) {
    size_t pixels = 0;
    for (auto _ : state) {
        pixels = 0;
        for (const auto& f : pictures()) {
            gles::Image img;
            if (gles::decodePng(f, img, decoder)) pixels += img.rgba.size() / 4;
            benchmark::DoNotOptimize(img.rgba.data());
        }
    }
    state.counters["pictures"] = double(pictures().size());
    state.counters["megapixels"] = double(pixels) / 1e6;
}

BENCHMARK_CAPTURE(decodePack, libpng, gles::PngDecoder::Libpng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodePack, stb_image, gles::PngDecoder::Stb)->Unit(benchmark::kMillisecond);

}  // namespace
