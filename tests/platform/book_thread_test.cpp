// The rendering thread of the JNI library and the queue of natives called elsewhere.
#include "book_thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

using jni::BookThread;

namespace {

// Runs `f` on a thread of its own and waits for it.
template <typename F>
void onOtherThread(F f) {
    std::thread(f).join();
}

TEST(BookThreadTest, CallsFromElsewhereWaitAndRunOnTheRenderingThreadInOrderBeforeItsOwn) {
    BookThread book;
    std::vector<std::string> ran;
    std::vector<std::thread::id> where;
    auto note = [&](std::string what) {
        return [&, what] {
            ran.push_back(what);
            where.push_back(std::this_thread::get_id());
        };
    };
    // Before the first nativeInit every thread's calls wait, this one's too.
    EXPECT_TRUE(book.runOrQueue(note("paths")));
    onOtherThread([&] {
        EXPECT_TRUE(book.runOrQueue(note("touch")));
        EXPECT_TRUE(book.runOrQueue(note("back")));
    });
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(book.hasWaiting());

    book.adopt(note("init"));
    EXPECT_EQ((std::vector<std::string>{"paths", "touch", "back", "init"}), ran);
    EXPECT_FALSE(book.hasWaiting());
    for (auto id : where) EXPECT_EQ(std::this_thread::get_id(), id);

    // On the rendering thread a call runs at once; elsewhere it waits for the next entry.
    book.runOrQueue(note("volume"));
    EXPECT_EQ("volume", ran.back());
    onOtherThread([&] { book.runOrQueue(note("close")); });
    EXPECT_EQ("volume", ran.back());
    EXPECT_TRUE(book.runHere("render", note("frame")));
    EXPECT_EQ((std::vector<std::string>{"close", "frame"}), std::vector<std::string>(ran.end() - 2, ran.end()));
}

TEST(BookThreadTest, RenderingElsewhereIsRefusedWithOneLogLineAndLeavesTheQueueAlone) {
    BookThread book;
    int frames = 0, touches = 0;
    onOtherThread([&] { EXPECT_FALSE(book.runHere("nativeRender before its surface", [&] { ++frames; })); });
    book.adopt([] {});
    testing::internal::CaptureStderr();
    onOtherThread([&] {
        book.runOrQueue([&] { ++touches; });
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(book.runHere("nativeRender elsewhere", [&] { ++frames; }));
        EXPECT_FALSE(book.runHere(nullptr, [&] { ++frames; }));
    });
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(0, frames);
    EXPECT_EQ(0, touches);
    EXPECT_TRUE(book.hasWaiting());
    EXPECT_EQ(0u, log.find("warning: nativeRender elsewhere was called on a thread that is not the rendering thread"))
        << log;
    EXPECT_EQ(1, std::count(log.begin(), log.end(), '\n')) << log;
    EXPECT_TRUE(book.runHere("nativeRender", [&] { ++frames; }));
    EXPECT_EQ(1, touches);
    EXPECT_EQ(1, frames);
}

TEST(BookThreadTest, ANewSurfacesThreadTakesOverAndTheFormerOnesCallsWaitForIt) {
    BookThread book;
    book.adopt([] {});
    std::thread::id renderer;
    onOtherThread([&] { book.adopt([&] { renderer = std::this_thread::get_id(); }); });
    EXPECT_NE(std::this_thread::get_id(), renderer);
    EXPECT_FALSE(book.onRenderingThread());

    bool ran = false;
    EXPECT_TRUE(book.runOrQueue([&] { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(book.runHere(nullptr, [] {}));
    std::thread::id where;
    onOtherThread([&] { book.adopt([&] { where = std::this_thread::get_id(); }); });
    EXPECT_TRUE(ran);
    EXPECT_NE(std::this_thread::get_id(), where);
}

TEST(BookThreadTest, ANativeCalledFromInsideTheBookRunsAtOnceWithoutOvertakingTheQueue) {
    BookThread book;
    book.adopt([] {});
    std::vector<std::string> ran;
    onOtherThread([&] {
        book.runOrQueue([&] {
            ran.push_back("queued 1");
            // A Java method the book called calls closeApp back on the same thread.
            book.runOrQueue([&] { ran.push_back("nested"); });
        });
        book.runOrQueue([&] { ran.push_back("queued 2"); });
    });
    EXPECT_TRUE(book.runHere("render", [&] { ran.push_back("frame"); }));
    EXPECT_EQ((std::vector<std::string>{"queued 1", "nested", "queued 2", "frame"}), ran);
}

TEST(BookThreadTest, WhenNothingTakesTheQueueItStopsGrowingWithOneLogLine) {
    BookThread book;
    int ran = 0;
    testing::internal::CaptureStderr();
    onOtherThread([&] {
        for (size_t i = 0; i < BookThread::kMaxWaiting; ++i) ASSERT_TRUE(book.runOrQueue([&] { ++ran; }));
        EXPECT_FALSE(book.runOrQueue([&] { ++ran; }));
        EXPECT_FALSE(book.runOrQueue([&] { ++ran; }));
    });
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, std::count(log.begin(), log.end(), '\n')) << log;
    book.adopt([] {});
    EXPECT_EQ(int(BookThread::kMaxWaiting), ran);
    EXPECT_TRUE(book.runOrQueue([&] { ++ran; }));
    EXPECT_EQ(int(BookThread::kMaxWaiting) + 1, ran);
}

// Calls queued from one thread while another renders, and surfaces re-created on a third: the
// book's state, a plain counter, is only ever touched by one thread at a time (the thread
// sanitizer build runs this), and every call runs exactly once.
TEST(BookThreadTest, ThreadsQueueingRenderingAndTakingOverAtOnceNeverRunTheBookTwiceAtATime) {
    BookThread book;
    long state = 0;  // not atomic on purpose: only the book's lock guards it
    std::atomic<int> inside{0}, overlaps{0};
    auto touch = [&] {
        if (inside.fetch_add(1) != 0) ++overlaps;
        ++state;
        inside.fetch_sub(1);
    };
    constexpr int kCalls = 20000, kInits = 20;
    std::atomic<bool> stop{false};
    std::atomic<long> rendered{0};
    book.adopt([] {});
    std::thread activity([&] {
        for (int i = 0; i < kCalls; ++i) {
            while (!book.runOrQueue(touch)) std::this_thread::yield();
        }
    });
    // Once a surface's thread took over, the renderer's next frame comes with a nativeInit of its own.
    std::thread renderer([&] {
        while (!stop) {
            if (!book.runHere(nullptr, touch)) book.adopt(touch);
            ++rendered;
            std::this_thread::yield();
        }
    });
    std::thread surfaces([&] {
        for (int i = 0; i < kInits; ++i) {
            book.adopt(touch);
            std::this_thread::yield();
        }
    });
    activity.join();
    surfaces.join();
    stop = true;
    renderer.join();
    book.adopt(touch);  // takes what still waits
    EXPECT_EQ(0, overlaps.load());
    EXPECT_FALSE(book.hasWaiting());
    EXPECT_EQ(kCalls + kInits + 1 + rendered.load(), state);
}

}  // namespace
