// PNG decoding: every picture of the asset pack with libpng and with stb_image; and building a
// scene as the book builds it against decoding the same pictures with stb_image alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <stb_image.h>

#include "gles/png_image.h"
#include "render_bench.h"

namespace bench {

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

double millisecondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

std::vector<std::string> picturesOf(const std::string& folder) {
    std::vector<std::string> out;
    const std::string prefix = std::string(STORYBOOK_DEFAULT_ASSETS) + "/gfx/" + folder + "/";
    for (const auto& f : pictures())
        if (f.rfind(prefix, 0) == 0) out.push_back(f);
    return out;
}

// Decodes the files as the worker does (each kept until the list is done) and returns the time.
double decodeAll(const std::vector<std::string>& files, std::vector<gles::Image>& kept) {
    kept.clear();
    kept.resize(files.size());
    const auto t0 = std::chrono::steady_clock::now();
    for (size_t i = 0; i < files.size(); ++i) gles::decodePng(files[i], kept[i]);
    return millisecondsSince(t0);
}

// A scene's pictures decoded three ways in the same iteration: as the engine decodes them while
// the book runs (the previous page's pictures decoded and released first); the same files again
// at once, on a heap that has just held exactly them (the warm heap); and, on glibc, with the
// heap's default policy, which hands picture-sized blocks back to the kernel when they go.
void sceneDecode(benchmark::State& state, std::string scene, std::string previous) {
    const auto files = picturesOf(scene), before = picturesOf(previous);
    std::vector<gles::Image> kept, other;
    double engine = 0, warm = 0, handedBack = 0;
    for (auto _ : state) {
        decodeAll(before, other);
        other.clear();
        engine += decodeAll(files, kept);
        kept.clear();
        warm += decodeAll(files, kept);
        kept.clear();
#if defined(__GLIBC__)
        mallopt(M_MMAP_THRESHOLD, 128 << 10);
        mallopt(M_TRIM_THRESHOLD, 128 << 10);
        malloc_trim(0);
        decodeAll(before, other);
        other.clear();
        handedBack += decodeAll(files, kept);
        kept.clear();
        // Back to what the engine asks for.
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    }
    const double n = double(state.iterations());
    state.counters["pictures"] = double(files.size());
    state.counters["decode_ms"] = engine / n;
    state.counters["warm_heap_ms"] = warm / n;
    state.counters["ratio_to_warm"] = warm > 0 ? engine / warm : 0;
    if (handedBack > 0) {
        state.counters["pages_handed_back_ms"] = handedBack / n;
        state.counters["pages_handed_back_ratio_to_warm"] = handedBack / warm;
    }
}

// How much of decoding ahead a build finds done.
enum class Ahead {
    // The best case: `before` was shown until the worker had decoded every picture it asked for.
    AllDone,
    // A quick tap: the build starts half a second after `before` appeared, whatever is done.
    QuickTap,
    // The texture cache holds nothing ahead (a budget of 0).
    Nothing,
};

// The scene is built from `before`, as the book leaves one for the other: the factory, the
// switch and its first frame, drawn and waited for. Then, untimed, the pictures that build loaded
// are decoded again by stb_image alone (into RGBA, as ours asks), the decoder's own speed.
// `before` has asked for the pictures of the scenes it leads to, decoded while it is shown.
void sceneBuild(benchmark::State& state, rt::BookScene before, rt::BookScene scene, Ahead ahead) {
    const bool nothingAhead = ahead == Ahead::Nothing;
    auto& s = stages();
    s.sdl.release();
    auto& host = s.book.book().host();
    auto& cache = eng::director().textureCache();
    const size_t budget = cache.prefetchBudget();
    cache.setPrefetchBudget(nothingAhead ? 0 : budget);
    double build = 0, made = 0, raw = 0;
    size_t files = 0, pixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto shown = std::chrono::steady_clock::now();
        s.book.show(before.second, 0.5);
        if (ahead == Ahead::AllDone) cache.waitForPrefetch();
        // The child's half second is real time: the worker has had no more.
        if (ahead == Ahead::QuickTap) std::this_thread::sleep_until(shown + std::chrono::milliseconds(500));
        s.book.finish();
        host.clearEvents();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        eng::Ref<eng::Scene> next = scene.second();
        made += millisecondsSince(t0);
        eng::director().replaceScene(next);
        next = nullptr;
        host.frame();
        s.book.finish();
        build += millisecondsSince(t0);
        state.PauseTiming();
        std::vector<std::string> loaded;
        for (const eng::Json& e : host.find("texture", eng::Json::object().set("op", "add")))
            loaded.push_back(eng::director().files().pathOnDisk(e["file"].asString()));
        const auto t1 = std::chrono::steady_clock::now();
        pixels = 0;
        for (const std::string& f : loaded) {
            int w = 0, h = 0, n = 0;
            unsigned char* px = stbi_load(f.c_str(), &w, &h, &n, 4);
            benchmark::DoNotOptimize(px);
            pixels += size_t(w) * size_t(h);
            stbi_image_free(px);
        }
        raw += millisecondsSince(t1);
        files = loaded.size();
        state.ResumeTiming();
    }
    cache.setPrefetchBudget(budget);
    const double n = double(state.iterations());
    state.counters["build_ms"] = build / n;
    state.counters["made_ms"] = made / n;  // the factory alone, before the first frame
    state.counters["raw_decode_ms"] = raw / n;
    state.counters["ratio_to_raw"] = raw > 0 ? build / raw : 0;
    state.counters["pictures"] = double(files);
    state.counters["megapixels"] = double(pixels) / 1e6;
}

}  // namespace

void registerDecodeBenchmarks() {
    stages();  // the book is launched: its destinations are known from here on
    benchmark::RegisterBenchmark("decode pack/libpng", decodePack, gles::PngDecoder::Libpng)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("decode pack/stb_image", decodePack, gles::PngDecoder::Stb)
        ->Unit(benchmark::kMillisecond);
    gles::keepPictureMemory();
    for (const auto& [scene, previous] : std::vector<std::pair<std::string, std::string>>{
             {"SceneRead01", "SceneRead02"}, {"SceneRead07", "SceneRead06"}, {"SceneGame02", "SceneGame01"}})
        benchmark::RegisterBenchmark(("decode scene/" + scene + " after " + previous).c_str(), sceneDecode, scene,
                                     previous)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    // Each scene built from the one the book most often leaves for it.
    const auto scenes = rt::bookScenes();
    auto named = [&](const std::string& name) {
        for (const auto& s : scenes)
            if (s.first == name) return s;
        return rt::BookScene{"", nullptr};
    };
    std::vector<std::pair<std::string, std::string>> builds = {{"SceneSplash", "SceneMenu"}};
    for (const auto& s : scenes) {
        if (s.first == "SceneRead01")
            builds.push_back({"SceneMenu", s.first});
        else if (s.first.rfind("SceneRead", 0) == 0)
            builds.push_back({"", s.first});
        else if (s.first.rfind("SceneGame", 0) == 0)
            builds.push_back({"SceneMenu", s.first});
    }
    if (named("SceneResult").second && named("SceneGame01").second) builds.push_back({"SceneGame01", "SceneResult"});
    std::string previousPage;
    for (auto& [from, to] : builds) {
        if (from.empty()) from = previousPage;
        if (to.rfind("SceneRead", 0) == 0) previousPage = to;
        const auto before = named(from), scene = named(to);
        if (!before.second || !scene.second) continue;
        for (const auto& [ahead, label] : {std::pair{Ahead::AllDone, "/best case: all decoded ahead"},
                                           std::pair{Ahead::QuickTap, "/a quick tap: 0.5 s after it appeared"},
                                           std::pair{Ahead::Nothing, "/nothing decoded ahead"}})
            benchmark::RegisterBenchmark(("build/" + to + " from " + from + label).c_str(), sceneBuild, before, scene,
                                         ahead)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(20);
    }
}

}  // namespace bench
