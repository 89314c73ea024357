#include "book_thread.h"

#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "engine/log.h"

namespace jni {

bool BookThread::runOrQueue(Call call) {
    if (onRenderingThread()) {
        std::lock_guard<std::recursive_mutex> lock(book_);
        // Asked again with the lock held: a new surface's thread may have taken over meanwhile.
        if (onRenderingThread()) {
            run(call);
            return true;
        }
    }
    std::lock_guard<std::mutex> lock(waitingMutex_);
    if (waiting_.size() >= kMaxWaiting) {
        if (!warnedDropped_.exchange(true))
            eng::logFormat(eng::LogLevel::Warning,
                           "%zu calls from other threads are waiting for the rendering thread; later ones are "
                           "dropped until it takes them (this is logged once)",
                           waiting_.size());
        return false;
    }
    waiting_.push_back(std::move(call));
    return true;
}

void BookThread::adopt(const Call& work) {
    std::lock_guard<std::recursive_mutex> lock(book_);
    thread_ = std::this_thread::get_id();
    run(work);
}

bool BookThread::runHere(const char* what, const Call& work) {
    if (onRenderingThread()) {
        std::lock_guard<std::recursive_mutex> lock(book_);
        if (onRenderingThread()) {
            run(work);
            return true;
        }
    }
    if (what) {
        static std::mutex mutex;
        static std::set<std::string> logged;
        std::lock_guard<std::mutex> lock(mutex);
        if (logged.insert(what).second)
            eng::logFormat(eng::LogLevel::Warning,
                           "%s was called on a thread that is not the rendering thread (the one of the latest "
                           "nativeInit) and did nothing; later such calls are not logged",
                           what);
    }
    return false;
}

bool BookThread::hasWaiting() const {
    std::lock_guard<std::mutex> lock(waitingMutex_);
    return !waiting_.empty();
}

void BookThread::run(const Call& work) {
    // What waits runs first, in the order it came; a native nested in another leaves it for the
    // outer one, so no queued call overtakes another.
    if (depth_++ == 0) runWaiting();
    work();
    --depth_;
}

void BookThread::runWaiting() {
    // Only the calls waiting now: a thread that keeps queueing cannot keep this one here.
    std::deque<Call> calls;
    {
        std::lock_guard<std::mutex> lock(waitingMutex_);
        calls.swap(waiting_);
    }
    for (const Call& call : calls) call();
}

BookThread& bookThread() {
    static BookThread instance;
    return instance;
}

}  // namespace jni
