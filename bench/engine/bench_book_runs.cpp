// How much faster than real time the headless host runs the book itself (the null renderer, as
// tests run it): the menu idling, the pages in auto mode, a game left to run out.
#include <benchmark/benchmark.h>

#include <string>

#include "app/GlobalVar.h"
#include "common/book_host.h"
#include "front/SceneMenu.h"
#include "games/SceneGame01.h"
#include "story/SceneRead01.h"

namespace {

// `reaches`: a scene the run must have switched to by its end, or the figure would describe a
// run that did not happen.
void run(benchmark::State& state, StoryApp::SceneFactory first, bool automatic, double seconds,
         const char* reaches = nullptr) {
    for (auto _ : state) {
        book::BookHost::Options o;
        o.assetRoot = STORYBOOK_DEFAULT_ASSETS;
        book::BookHost book(o);
        GlobalVar::autoPlay = GlobalVar::playVoice = automatic;
        book.startAt(first);
        book.host().advanceTo(seconds);
        benchmark::DoNotOptimize(book.host().events().size());
        if (reaches && !book.host().first("scene", eng::Json::object().set("scene", reaches))) {
            state.SkipWithError((std::string("the run never reached ") + reaches).c_str());
            return;
        }
    }
    // Book seconds per second of the run: how many times faster than real time.
    state.counters["x_real_time"] =
        benchmark::Counter(seconds * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Built and then left alone for a minute: the picker panels wait above the screen.
void BM_MenuIdlingFor60s(benchmark::State& state) { run(state, &SceneMenu::scene, false, 60); }
// Page 1 in auto mode reads itself and turns to the next pages, with their animations.
void BM_PagesInAutoModeFor60s(benchmark::State& state) { run(state, &SceneRead01::scene, true, 60); }
// The differences game with nobody playing: its countdown (90 steps of 2 s) runs out at 180 s
// and the results follow.
void BM_Game01LeftToRunOutIn185s(benchmark::State& state) {
    run(state, &SceneGame01::scene, false, 185, "SceneResult");
}

BENCHMARK(BM_MenuIdlingFor60s)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PagesInAutoModeFor60s)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Game01LeftToRunOutIn185s)->Unit(benchmark::kMillisecond);

}  // namespace
