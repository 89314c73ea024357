// Thousands of random events over fixed seeds, from the splash into every scene the menu
// reaches: taps on the scenes' buttons and anywhere, drags, the back key, the background,
// volume notifications, and the app closed at any moment followed by more events. Whatever
// happens, a scene that leaves is still, a scene is replaced once per transition, the volume sent
// to the Java side stays within 0 … 1, no music plays in the background or with music switched
// off, and nothing at all happens after a close. A failing seed prints the script that replays it
// in storybook-headless.
#include <functional>
#include <random>
#include <set>
#include <sstream>

#include "app/volume.h"
#include "book_fixture.h"
#include "engine/transition.h"

using namespace booktest;
using eng::Json;

namespace {

// Where the scenes keep their buttons: the menu's three, its pickers' starts and previews, the
// pages' five, the games' home and arrows, the results' two, the dialogs' close buttons.
constexpr eng::Vec2 kHotspots[] = {
    {582, 330}, {832, 330}, {960, 64},  {116, 680}, {375, 680}, {634, 680}, {116, 520}, {375, 360},
    {905, 437}, {905, 244}, {905, 629}, {153, 385}, {390, 385}, {627, 385}, {864, 385}, {970, 714},
    {281, 360}, {312, 210}, {47, 710},  {50, 50},   {974, 50},  {870, 590}, {970, 590}, {870, 710},
    {70, 708},  {50, 718},  {65, 80},   {960, 80},  {512, 384}, {300, 300}, {700, 300}, {200, 120},
};

// Every step of a run as a line of a headless script, so a failure can be replayed.
class RandomRun {
public:
    RandomRun(std::function<book::BookHost&()> launch, unsigned seed)
        : launch_(std::move(launch)), book_(&launch_()), rng_(seed) {}

    void step() {
        // The goodbye ends the app: the child starts the book again.
        if (eng::Scene* s = book_->currentScene(); s && s->name() == "SceneBye") {
            book_->host().advanceTo(book_->host().now() + 3.0);
            check();
            book_ = &launch_();
            now_ = 0;
            // The replay starts at this launch; the settings store carries over from the last one.
            script_ = "# a new launch of the book (the settings store carries over)\n";
        }
        if (eng::Scene* s = book_->currentScene()) visited_.insert(s->name());
        now_ += std::uniform_real_distribution<double>(0.02, 1.2)(rng_);
        book_->host().advanceTo(now_);
        check();
        // The activity may end the app at any moment, a transition included; whatever arrives
        // after that must reach nothing.
        if (pick(eng::director().isTransitionRunning() ? 25 : 300) == 0) {
            closeAndKeepSending();
            return;
        }
        const int kind = pick(100);
        const eng::Vec2 p = kind < 55 ? kHotspots[pick(int(std::size(kHotspots)))] : randomPoint();
        std::ostringstream line;
        line.setf(std::ios::fixed);
        line.precision(3);
        line << now_ << ' ';
        if (kind < 70) {
            book_->host().tap(p);
            line << "tap " << p.x << ' ' << p.y;
        } else if (kind < 80) {
            const eng::Vec2 q = randomPoint();
            book_->host().down(p);
            book_->host().move(q);
            book_->host().up(q);
            line << "down " << p.x << ' ' << p.y << "\n"
                 << now_ << " move " << q.x << ' ' << q.y << "\n"
                 << now_ << " up " << q.x << ' ' << q.y;
        } else if (kind < 88) {
            book_->host().back();
            line << "back";
        } else if (kind < 92) {
            book_->background();
            line << "background";
            background_ = true;
            check();
            // A touch or the back key can still arrive while the book is away.
            if (pick(2) == 0) {
                const eng::Vec2 q = kHotspots[pick(int(std::size(kHotspots)))];
                book_->host().tap(q);
                line << "\n" << now_ << " tap " << q.x << ' ' << q.y;
            } else {
                book_->host().back();
                line << "\n" << now_ << " back";
            }
            check();
            now_ += std::uniform_real_distribution<double>(0.1, 3.0)(rng_);
            book_->host().advanceTo(now_);
            check();
            book_->foreground();
            background_ = false;
            line << "\n" << now_ << " foreground";
        } else if (kind < 96) {
            const float v = float(pick(120) - 10) / 100.0f;
            book_->volume(v);
            line << "volume " << v;
        } else {
            // A longer look: let a page read or a game play on, now and then to its end and the
            // results.
            now_ += pick(8) == 0 ? 190.0 : std::uniform_real_distribution<double>(2.0, 20.0)(rng_);
            line << "# wait";
        }
        script_ += line.str() + "\n";
        check();
    }

    // The close, then one event of every kind and frames: the trace shows the end and nothing
    // after it, and then the child starts the book again.
    void closeAndKeepSending() {
        std::ostringstream line;
        line.setf(std::ios::fixed);
        line.precision(3);
        line << now_ << " close\n";
        book_->close();
        const std::vector<Json> byClose = book_->host().events();
        if (byClose.empty() || byClose.front()["ev"].asString() != "audio")
            fail("the close did not begin with the audio's end");
        if (!book_->host().first("director", Json::object().set("op", "end")))
            fail("the close did not end the director");
        if (eng::director().notificationCenter().observerCount(app::kVolumeChanged) != 0)
            fail("an observer outlived the close");
        book_->host().clearEvents();
        const size_t javaCalls = book_->java().calls().size();
        const eng::Vec2 p = kHotspots[pick(int(std::size(kHotspots)))], q = randomPoint();
        book_->host().tap(p);
        book_->host().down(p);
        book_->host().move(q);
        book_->host().up(q);
        book_->host().back();
        book_->volume(0.5f);
        book_->background();
        book_->contextLost();
        book_->foreground();
        book_->close();
        line << now_ << " tap " << p.x << ' ' << p.y << "\n"
             << now_ << " down " << p.x << ' ' << p.y << "\n"
             << now_ << " move " << q.x << ' ' << q.y << "\n"
             << now_ << " up " << q.x << ' ' << q.y << "\n"
             << now_ << " back\n"
             << now_ << " volume 0.5\n"
             << now_ << " background\n"
             << now_ << " context-lost\n"
             << now_ << " foreground\n"
             << now_ << " close\n";
        now_ += 1.0;
        book_->host().advanceTo(now_);
        for (const Json& e : book_->host().events()) fail("after the close: " + e.dump());
        if (book_->java().calls().size() != javaCalls) fail("the Java side was called after the close");
        book_->host().clearEvents();
        script_ += line.str();
        ++closes_;
        if (!failures_.empty()) return;  // the script so far replays the failure
        book_ = &launch_();
        now_ = 0;
        background_ = false;
        inTransition_ = false;
        script_ = "# a new launch of the book (the settings store carries over)\n";
    }

    int closes() const { return closes_; }
    std::string failures() const { return failures_; }
    const std::set<std::string>& visited() const { return visited_; }
    const std::string& script() const { return script_; }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    eng::Vec2 randomPoint() {
        return {float(std::uniform_int_distribution<int>(0, 1023)(rng_)),
                float(std::uniform_int_distribution<int>(0, 767)(rng_))};
    }

    static int runningActions(const eng::Node* node) {
        int n = node->numberOfRunningActions();
        for (const auto& child : node->children()) n += runningActions(child.get());
        return n;
    }

    void fail(const std::string& what) {
        if (failures_.size() < 2000) failures_ += "t=" + std::to_string(book_->host().now()) + ": " + what + "\n";
    }

    // The invariants, on the events since the last check and on the tree as it stands.
    void check() {
        for (const Json& e : book_->host().events()) {
            const std::string ev = e["ev"].asString();
            if (ev == "replace") {
                if (inTransition_) fail("a second replacement during a transition: " + e.dump());
                inTransition_ = e["transition"].asString() != "none";
            } else if (ev == "scene") {
                inTransition_ = false;
            } else if (ev == "java" && e["method"].asString() == "setVolume") {
                const double v = e["args"][0].asNumber();
                if (!(v >= 0.0 && v <= 1.0)) fail("setVolume outside 0 … 1: " + e.dump());
            } else if (ev == "music" && (e["op"].asString() == "play" || e["op"].asString() == "resume")) {
                if (background_) fail("music in the background: " + e.dump());
                // The ending's closing words are its music track, and they are narration.
                if (!GlobalVar::isMusicEnable() && e["file"].asString() != "sfx/tamat.mp3")
                    fail("music while music is off: " + e.dump());
            }
        }
        book_->host().clearEvents();
        if (auto* t = dynamic_cast<eng::TransitionScene*>(eng::director().runningScene())) {
            if (const eng::Scene* out = t->outgoing(); out && runningActions(out) > 0)
                fail("the scene that left still runs " + std::to_string(runningActions(out)) + " actions");
        }
    }

    std::function<book::BookHost&()> launch_;
    book::BookHost* book_;
    std::set<std::string> visited_;
    std::mt19937 rng_;
    double now_ = 0;
    bool background_ = false;
    bool inTransition_ = false;
    std::string script_;
    std::string failures_;
    int closes_ = 0;
};

class RandomEvents : public BookTest {};

TEST_F(RandomEvents, EveryInvariantHoldsOverFixedSeeds) {
    constexpr int kEventsPerSeed = 2500;
    std::set<std::string> seen;
    int closes = 0;
    for (unsigned seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomRun run([this]() -> book::BookHost& { return start(); }, seed);
        for (int i = 0; i < kEventsPerSeed && run.failures().empty(); ++i) run.step();
        EXPECT_EQ(run.failures(), "") << "replay with storybook-headless --epoch 1700000000:\n" << run.script();
        for (const std::string& s : run.visited()) seen.insert(s);
        closes += run.closes();
    }
    EXPECT_GE(closes, 8) << "the runs closed the app too seldom to tell";
    // The runs reach the book's scenes, not only the menu.
    std::string all;
    for (const std::string& s : seen) all += s + " ";
    RecordProperty("scenes", all);
    RecordProperty("closes", closes);
    EXPECT_GE(seen.size(), 6u) << all;
}

}  // namespace
