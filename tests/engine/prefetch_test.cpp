// The texture cache decoding the pictures of the scenes to come on its worker thread.
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine_fixture.h"

using namespace eng;
using enginetest::EngineTest;

namespace {

// A renderer that "decodes" by reading the header, and remembers where and what it decoded and
// which textures came from memory.
constexpr std::pair<const char*, int> kWidths[] = {{"a", 100}, {"b", 50}, {"c", 25}, {"d", 200}};

int widthOf(const std::string& name) {
    for (auto [n, w] : kWidths)
        if (name == n) return w;
    return 0;
}

std::string nameOfWidth(int width) {
    for (auto [n, w] : kWidths)
        if (w == width) return std::string(n) + ".png";
    return "?";
}

class DecodingRenderer : public NullRenderer {
public:
    struct Log {
        std::mutex mutex;
        std::multiset<std::string> decoded;  // file names, by the worker
        std::set<std::thread::id> threads;
        std::atomic<int> delayMs{0};
        // With `hold`, each decoding waits, once it has begun, until `go`.
        std::atomic<bool> hold{false}, begun{false}, go{false};
    };
    struct Picture : DecodedPicture {
        int w = 0, h = 0;
        size_t bytes() const override { return size_t(w) * size_t(h) * 4; }
    };

    explicit DecodingRenderer(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    PictureDecoder pictureDecoder() const override {
        return [log = log_](const FileBytes& file) -> std::unique_ptr<DecodedPicture> {
            std::this_thread::sleep_for(std::chrono::milliseconds(log->delayMs.load()));
            log->begun = true;
            while (log->hold && !log->go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            auto p = std::make_unique<Picture>();
            if (!readPngSize(file, p->w, p->h)) return nullptr;
            std::lock_guard lock(log->mutex);
            log->decoded.insert(nameOfWidth(p->w));
            log->threads.insert(std::this_thread::get_id());
            return p;
        };
    }
    bool loadDecodedTexture(Texture& t, std::unique_ptr<DecodedPicture> d) override {
        auto* p = dynamic_cast<Picture*>(d.get());
        if (!p) return false;
        fromMemory.insert(t.path());
        t.setPixelSize(p->w, p->h);
        return true;
    }
    std::set<std::string> fromMemory;

private:
    std::shared_ptr<Log> log_;
};

class PrefetchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // As many pixels each, told apart by their width.
        for (const char* name : {"a", "b", "c", "d"}) {
            const int w = widthOf(name);
            enginetest::writePng(dir_ / "gfx" / (std::string(name) + ".png"), w, 100 * 50 / w);
        }
        auto r = std::make_unique<DecodingRenderer>(log_);
        renderer_ = r.get();
        director().setRenderer(std::move(r));
    }
    TextureCache& cache() { return director().textureCache(); }
    // The next scene becomes the running one; it shows the given pictures.
    void switchTo(std::vector<std::string> pictures) {
        auto scene = Scene::create();
        for (auto& p : pictures) scene->addChild(Sprite::create(p).get());
        director().replaceScene(scene);
        host_->frame();
    }
    size_t decoded(const std::string& file) {
        std::lock_guard lock(log_->mutex);
        return log_->decoded.count(file);
    }

    std::shared_ptr<DecodingRenderer::Log> log_ = std::make_shared<DecodingRenderer::Log>();
    DecodingRenderer* renderer_ = nullptr;
};

constexpr size_t kPictureBytes = 100 * 50 * 4;

TEST_F(PrefetchTest, PicturesDecodedAheadOnTheWorkerAreTakenFromMemoryWithTheSameTrace) {
    cache().prefetch({"gfx/a.png", "gfx/b.png", "gfx/missing.png"});
    cache().waitForPrefetch();
    EXPECT_EQ(cache().prefetchedCount(), 2u);
    EXPECT_EQ(cache().prefetchedBytes(), 2 * kPictureBytes);
    {
        std::lock_guard lock(log_->mutex);
        EXPECT_EQ(log_->threads.size(), 1u);
        EXPECT_FALSE(log_->threads.count(std::this_thread::get_id()));
    }
    // A file missing ahead is not asked for yet: no warning until a scene asks.
    EXPECT_TRUE(director().files().missing().empty());
    EXPECT_FALSE(director().files().requested().count("gfx/missing.png"));

    cache().prefetch({});  // the next scene leads nowhere
    switchTo({"gfx/a.png", "gfx/c.png"});
    EXPECT_EQ(renderer_->fromMemory, (std::set<std::string>{"gfx/a.png"}));
    EXPECT_EQ(director().textureCache().find("gfx/a.png")->size(), (Size{100, 50}));
    EXPECT_EQ(decoded("c.png"), 0u);
    // The trace tells of textures as it always has: added when a scene asks for them.
    auto added = host_->find("texture", Json::object().set("op", "add"));
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0]["file"].asString(), "gfx/a.png");
    // b was listed for the scene before and is not listed now: the switch let it go.
    EXPECT_EQ(cache().prefetchedCount(), 0u);
}

// A source the worker may not read (the phone's Java side): the files are read on this thread,
// within the budget, and the worker only decodes.
class ThisThreadOnly : public FileSource {
public:
    explicit ThisThreadOnly(std::string root) : plain_(std::move(root)) {}
    bool exists(const std::string& p) const override { return note(), plain_.exists(p); }
    bool read(const std::string& p, FileBytes& out) const override {
        note();
        ++reads[p];
        return plain_.read(p, out);
    }
    std::string soundName(const std::string& p) const override { return p; }
    bool readsOnAnyThread() const override { return false; }
    mutable std::set<std::thread::id> threads;
    mutable std::map<std::string, int> reads;

private:
    void note() const { threads.insert(std::this_thread::get_id()); }
    PlainFiles plain_;
};

TEST_F(PrefetchTest, ASourceOnlyThisThreadMayReadIsReadHereWithinTheBudgetAndDecodedOnTheWorker) {
    auto source = std::make_shared<ThisThreadOnly>(dir_.string());
    director().files().setSource(source);
    cache().setPrefetchBudget(2 * kPictureBytes + 10);
    cache().prefetch({"gfx/a.png", "gfx/missing.png", "gfx/b.png", "gfx/c.png"});
    cache().waitForPrefetch();
    EXPECT_EQ(cache().prefetchedCount(), 2u);
    EXPECT_EQ(decoded("a.png") + decoded("b.png"), 2u);
    EXPECT_EQ(decoded("c.png"), 0u);
    switchTo({"gfx/a.png", "gfx/b.png", "gfx/c.png"});
    EXPECT_EQ(renderer_->fromMemory, (std::set<std::string>{"gfx/a.png", "gfx/b.png"}));
    // Each file was read once, ahead: c, past the budget, was not decoded, but its bytes served its
    // scene, and the missing one is not asked for again at the switch.
    EXPECT_EQ(source->reads, (std::map<std::string, int>{
                                 {"gfx/a.png", 1}, {"gfx/b.png", 1}, {"gfx/c.png", 1}, {"gfx/missing.png", 1}}));
    EXPECT_EQ(source->threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(PrefetchTest, PicturesInTheCacheAreDecodedAheadOnlyOnceASwitchDropsThem) {
    switchTo({"gfx/a.png"});
    // The running scene shows a; the next one (b) and the one before (a again) are listed.
    cache().prefetch({"gfx/b.png", "gfx/a.png"});
    cache().waitForPrefetch();
    EXPECT_EQ(decoded("a.png"), 0u);
    EXPECT_EQ(decoded("b.png"), 1u);
    // The scene that shows b takes it from memory; a is dropped with its scene and decoded again.
    switchTo({"gfx/b.png"});
    cache().waitForPrefetch();
    EXPECT_FALSE(cache().find("gfx/a.png"));
    EXPECT_EQ(decoded("a.png"), 1u);
    EXPECT_EQ(cache().prefetchedCount(), 1u);
    switchTo({"gfx/a.png"});
    EXPECT_TRUE(renderer_->fromMemory.count("gfx/a.png"));
    EXPECT_TRUE(renderer_->fromMemory.count("gfx/b.png"));
}

TEST_F(PrefetchTest, WhatIsHeldAheadStaysWithinTheBudgetInListOrder) {
    cache().setPrefetchBudget(2 * kPictureBytes + 10);
    cache().prefetch({"gfx/c.png", "gfx/a.png", "gfx/b.png", "gfx/d.png"});
    cache().waitForPrefetch();
    EXPECT_EQ(cache().prefetchedCount(), 2u);
    EXPECT_LE(cache().prefetchedBytes(), cache().prefetchBudget());
    EXPECT_EQ(decoded("c.png") + decoded("a.png"), 2u);
    EXPECT_EQ(decoded("b.png") + decoded("d.png"), 0u);
    // Taking one makes room: the next list gets the rest.
    switchTo({"gfx/c.png"});
    cache().prefetch({"gfx/a.png", "gfx/b.png"});
    cache().waitForPrefetch();
    EXPECT_EQ(decoded("b.png"), 1u);
    EXPECT_LE(cache().prefetchedBytes(), cache().prefetchBudget());
}

TEST_F(PrefetchTest, AScenesListReplacesTheOneBeforeOnlyAtTheNextSwitch) {
    cache().prefetch({"gfx/a.png", "gfx/b.png"});
    cache().waitForPrefetch();
    // The next scene gives its own list before it has made its pictures: they are still there.
    cache().prefetch({"gfx/c.png"});
    auto scene = Scene::create();
    scene->addChild(Sprite::create("gfx/a.png").get());
    cache().waitForPrefetch();
    EXPECT_EQ(renderer_->fromMemory, (std::set<std::string>{"gfx/a.png"}));
    EXPECT_EQ(cache().prefetchedCount(), 2u);  // b, and c of the new list
    director().replaceScene(scene);
    host_->frame();
    EXPECT_EQ(cache().prefetchedCount(), 1u);  // b went with the switch
    scene->addChild(Sprite::create("gfx/c.png").get());
    EXPECT_TRUE(renderer_->fromMemory.count("gfx/c.png"));
}

TEST_F(PrefetchTest, APictureStillBeingDecodedIsWaitedForNotDecodedTwice) {
    log_->hold = true;
    cache().prefetch({"gfx/a.png"});
    while (!log_->begun) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::thread release([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        log_->go = true;
    });
    auto sprite = Sprite::create("gfx/a.png");  // waits for the worker
    release.join();
    EXPECT_EQ(sprite->contentSize(), (Size{100, 50}));
    EXPECT_TRUE(renderer_->fromMemory.count("gfx/a.png"));
    EXPECT_EQ(decoded("a.png"), 1u);
}

TEST_F(PrefetchTest, ASpriteWithoutAPictureIsMadeAtOnceWhileNothingIsAtWork) {
    // The worker has never started: nothing is at work, and an empty name must not look like it.
    auto sprite = Sprite::create("");
    ASSERT_TRUE(sprite);
    cache().prefetch({"gfx/a.png"});
    cache().waitForPrefetch();
    EXPECT_TRUE(Sprite::create(""));
}

TEST_F(PrefetchTest, TheWorkerRestsWhileATransitionRuns) {
    director().replaceScene(transitionFade(1.0, Scene::create()));
    host_->frame();  // the transition begins
    cache().prefetch({"gfx/a.png", "gfx/b.png"});
    cache().waitForPrefetch();
    EXPECT_EQ(decoded("a.png") + decoded("b.png"), 0u);
    run(1.1);  // the new scene is shown
    cache().waitForPrefetch();
    EXPECT_EQ(cache().prefetchedCount(), 2u);
}

TEST_F(PrefetchTest, NothingIsDecodedAheadForARendererThatReadsOnlySizesAndTeardownWaitsForNothing) {
    director().setRenderer(std::make_unique<NullRenderer>());
    cache().prefetch({"gfx/a.png", "gfx/b.png"});
    cache().waitForPrefetch();
    EXPECT_EQ(cache().prefetchedCount(), 0u);
    EXPECT_EQ(decoded("a.png"), 0u);
    // Work still queued when the director goes is dropped, not done picture by picture.
    director().setRenderer(std::make_unique<DecodingRenderer>(log_));
    log_->delayMs = 200;
    cache().prefetch({"gfx/a.png", "gfx/b.png", "gfx/c.png", "gfx/d.png"});
    layer_ = nullptr;
    scene_ = nullptr;
    host_.reset();
    std::lock_guard lock(log_->mutex);
    EXPECT_LE(log_->decoded.size(), 1u);
}

TEST_F(PrefetchTest, ABuildsPicturesAreListedOnceInOrderCachedOrNotAndNestedListsReachTheOuter) {
    switchTo({"gfx/b.png"});  // b is in the cache already
    std::vector<std::string> inner;
    const std::vector<std::string> outer = cache().picturesAskedBy([&] {
        Sprite::create("gfx/c.png");
        Sprite::create("gfx/b.png");
        inner = cache().picturesAskedBy([] {
            Sprite::create("gfx/a.png");
            Sprite::create("gfx/c.png");
        });
        Sprite::create("gfx/c.png");
    });
    EXPECT_EQ(inner, (std::vector<std::string>{"gfx/a.png", "gfx/c.png"}));
    EXPECT_EQ(outer, (std::vector<std::string>{"gfx/c.png", "gfx/b.png", "gfx/a.png"}));
    // Outside a listing nothing is listed.
    Sprite::create("gfx/d.png");
    EXPECT_TRUE(cache().picturesAskedBy([] {}).empty());
}

}  // namespace
