// The book runs on one thread, the rendering thread: the one that called nativeInit last (a
// surface created anew may come with a thread of its own). The natives arrive on whatever
// thread the activity calls them from, so each either runs on the rendering thread or waits there
// in a queue: a touch, the back key, a volume change or closeApp from the activity's main thread
// is queued and runs when the rendering thread next enters the library, before what it came for,
// as GLSurfaceView.queueEvent would have it run before the next frame.
#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace jni {

class BookThread {
public:
    using Call = std::function<void()>;

    // At most this many calls wait; a call beyond is dropped with a log line (nothing renders to
    // take them, yet they keep coming).
    static constexpr size_t kMaxWaiting = 4096;

    // On the rendering thread: runs what waits, then `call`. Elsewhere: queues `call` for the
    // rendering thread and returns at once. False when it was dropped.
    bool runOrQueue(Call call);

    // The calling thread becomes the rendering thread, then runs what waits and `work`. A call
    // the former rendering thread is in the middle of ends first.
    void adopt(const Call& work);

    // On the rendering thread: runs what waits, then `work`, and answers true. Elsewhere, or
    // before any nativeInit, nothing runs and the answer is false; the first such call of a
    // `what` is logged (none is for a null `what`).
    bool runHere(const char* what, const Call& work);

    // Whether calls wait for the rendering thread.
    bool hasWaiting() const;

    bool onRenderingThread() const { return thread_.load() == std::this_thread::get_id(); }

private:
    // With book_ held.
    void run(const Call& work);
    void runWaiting();

    // Held while the book runs, so it never runs on two threads at once. Recursive: a native that
    // a Java method the book called calls in turn (closeApp from showCloseAds) runs at once.
    std::recursive_mutex book_;
    int depth_ = 0;  // natives running on the rendering thread, nested ones included
    mutable std::mutex waitingMutex_;
    std::deque<Call> waiting_;
    std::atomic<std::thread::id> thread_{};
    std::atomic<bool> warnedDropped_{false};
};

// The library's one instance.
BookThread& bookThread();

}  // namespace jni
