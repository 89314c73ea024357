#include "app/ways.h"

#include "app/motion.h"
#include "app/scene_files.h"
#include "app/scene_kit.h"
#include "engine/log.h"

namespace app {

namespace {

using T = eng::TransitionKind;

// clang-format off
constexpr Way kWays[] = {
    // from            to                  transition             seconds  depth test
    {kSplash,          kMenu,              T::Fade,               1.0,     DepthTest::Unchanged},
    {kMenu,            page(kEvery),       T::Fade,               1.0,     DepthTest::Unchanged},
    {kMenu,            game(1),            T::Fade,               2.0,     DepthTest::Unchanged},
    {kMenu,            game(2),            T::Fade,               1.0,     DepthTest::Unchanged},
    {kMenu,            game(3),            T::Fade,               1.0,     DepthTest::Unchanged},
    {kMenu,            game(4),            T::Fade,               1.0,     DepthTest::Unchanged},
    {kMenu,            kBye,               T::None,               0.0,     DepthTest::Unchanged},
    {page(kEvery),     page(kEarlier),     T::PageTurnBackward,   1.0,     DepthTest::On},
    {page(kEvery),     page(kLater),       T::PageTurnForward,    1.0,     DepthTest::On},
    {page(kEvery),     kMenu,              T::Fade,               1.0,     DepthTest::Off},
    {page(kEvery),     kEnding,            T::Fade,               1.0,     DepthTest::Off},
    {game(1),          kResults,           T::FadeTR,             1.0,     DepthTest::Unchanged},
    {game(1),          kMenu,              T::Fade,               1.0,     DepthTest::Unchanged},
    {game(2),          kResults,           T::FadeBL,             0.5,     DepthTest::Unchanged},
    {game(2),          kMenu,              T::Fade,               0.5,     DepthTest::Unchanged},
    {game(3),          kResults,           T::FadeUp,             0.5,     DepthTest::Unchanged},
    {game(3),          kMenu,              T::Fade,               0.5,     DepthTest::Unchanged},
    {game(4),          kResults,           T::FadeTR,             1.0,     DepthTest::Unchanged},
    {game(4),          kMenu,              T::Fade,               1.0,     DepthTest::Unchanged},
    {kResults,         game(kEvery),       T::Fade,               1.0,     DepthTest::Unchanged},
    {kResults,         kMenu,              T::Fade,               1.0,     DepthTest::Unchanged},
    {kEnding,          kMenu,              T::Fade,               1.0,     DepthTest::Unchanged},
};
// clang-format on

// Whether a row's stop covers the scene `stop`; `from` is the scene that is left, for the pages
// counted from it.
bool covers(Stop pattern, Stop stop, Stop from) {
    // Leaving page 5 for page 3 passes over the menu's rows, then matches page(kEvery) with 5 and
    // page(kEarlier) with 3, since 3 < 5: the backward turn. Page 5 to page 5 is neither earlier
    // nor later and finds no row.
    if (pattern.place != stop.place) return false;
    switch (pattern.number) {
        case kEvery:
            return true;
        case kEarlier:
            // Numbers are compared only within one place; a menu's number says nothing about the
            // order of pages.
            return from.place == stop.place && stop.number < from.number;
        case kLater:
            return from.place == stop.place && stop.number > from.number;
        default:
            return pattern.number == stop.number;
    }
}

// The destination built and handed to the director through the row's transition, the depth test
// set as the row says once the scene is there. A scene that cannot be built changes nothing: one
// warning, and `failed` gives the running scene back.
bool go(const Way& way, Stop from, Stop to, const std::function<void()>& failed) {
    eng::Ref<eng::Scene> target = sceneFor(to);
    if (!target) {
        eng::logFormat(eng::LogLevel::Warning, "%s could not be built; %s stays", sceneName(to).c_str(),
                       sceneName(from).c_str());
        if (failed) failed();
        return false;
    }
    // The scene that leaves goes for good: what it held still for the leave stops now.
    if (eng::Scene* leaving = eng::director().runningScene()) letGoOfHeld(leaving);
    if (way.depthTest != DepthTest::Unchanged) eng::director().setDepthTest(way.depthTest == DepthTest::On);
    // Reduced motion is chosen here, for every way at once: the row keeps the book's own transition.
    const eng::TransitionKind transition = withMotion(way.transition);
    if (transition == eng::TransitionKind::None)
        eng::director().replaceScene(std::move(target));
    else
        eng::director().replaceScene(eng::TransitionScene::create(transition, way.seconds, std::move(target)));
    return true;
}

}  // namespace

std::span<const Way> ways() { return kWays; }

const Way* wayBetween(Stop from, Stop to) {
    // The first match wins, so a row for one number must stand above a wider one that also covers
    // it. The pointer leads into the constant table and stays valid for the whole run, which lets
    // leave keep it in a delayed build.
    for (const Way& way : kWays)
        if (covers(way.from, from, from) && covers(way.to, to, from)) return &way;
    return nullptr;
}

bool canLeave(Stop from, Stop to) { return wayBetween(from, to) && isInBook(to); }

bool leave(Stop from, Stop to, std::function<void()> failed) {
    const Way* way = wayBetween(from, to);
    if (!way || !isInBook(to)) {
        if (failed) failed();
        return false;
    }
    if (filesReady(to)) return go(*way, from, to, failed);
    // Built, exactly so, once its files are in.
    whenFilesReady(
        to, [way, from, to, failed] { go(*way, from, to, failed); }, failed);
    return true;
}

}  // namespace app
