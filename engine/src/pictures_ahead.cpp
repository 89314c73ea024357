#include "pictures_ahead.h"

#ifdef __linux__
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace eng {

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// A page built without threads has no worker: every picture is decoded when it is asked for.
constexpr bool kWorker = false;
#else
constexpr bool kWorker = true;
#endif
}  // namespace

PicturesAhead::~PicturesAhead() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void PicturesAhead::want(const std::vector<Wanted>& wanted, PictureDecoder decode,
                         std::shared_ptr<const FileSource> source, bool letGoUnlisted) {
    {
        std::lock_guard lock(mutex_);
        wanted_.clear();
        for (const Wanted& w : wanted) wanted_.insert(w.path);
        for (auto it = ready_.begin(); it != ready_.end();) {
            if (!letGoUnlisted || wanted_.count(it->first)) {
                ++it;
                continue;
            }
            held_ -= it->second->bytes();
            it = ready_.erase(it);
        }
        queue_.clear();
        std::set<std::string> queued;
        for (const Wanted& w : wanted)
            if (!ready_.count(w.path) && w.path != working_ && queued.insert(w.path).second) queue_.push_back(w);
        decode_ = std::move(decode);
        source_ = std::move(source);
        if (!decode_ || !kWorker) queue_.clear();
        if (!queue_.empty() && !worker_.joinable()) worker_ = std::thread([this] { work(); });
    }
    wake_.notify_all();
}

std::unique_ptr<DecodedPicture> PicturesAhead::take(const std::string& path) {
    std::unique_lock lock(mutex_);
    // Half decoded already: finishing it is quicker than starting again.
    // Nothing at work has no name, so a sprite without a picture never waits.
    settled_.wait(lock, [&] { return working_.empty() || working_ != path; });
    std::erase_if(queue_, [&](const Wanted& w) { return w.path == path; });
    auto it = ready_.find(path);
    if (it == ready_.end()) return nullptr;
    std::unique_ptr<DecodedPicture> picture = std::move(it->second);
    ready_.erase(it);
    held_ -= picture->bytes();
    return picture;
}

void PicturesAhead::clear() { want({}, {}, nullptr, true); }

bool PicturesAhead::holds(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return ready_.count(path) != 0;
}

void PicturesAhead::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    settled_.wait(lock, [&] { return (queue_.empty() || resting_) && working_.empty(); });
}

void PicturesAhead::setHeld(bool held) {
    {
        std::lock_guard lock(mutex_);
        if (resting_ == held) return;
        resting_ = held;
    }
    wake_.notify_all();
    settled_.notify_all();
}

void PicturesAhead::setBudget(size_t bytes) {
    std::lock_guard lock(mutex_);
    budget_ = bytes;
}

size_t PicturesAhead::budget() const {
    std::lock_guard lock(mutex_);
    return budget_;
}

size_t PicturesAhead::heldBytes() const {
    std::lock_guard lock(mutex_);
    return held_;
}

size_t PicturesAhead::heldCount() const {
    std::lock_guard lock(mutex_);
    return ready_.size();
}

void PicturesAhead::work() {
    // Named, so profilers and debuggers tell it from the frame loop; and below the frame loop
    // and the driver's threads, so that decoding never takes their time (a background thread's
    // priority, as Android gives one).
#ifdef __linux__
    pthread_setname_np(pthread_self(), "pictures-ahead");
    setpriority(PRIO_PROCESS, id_t(gettid()), 10);
#endif
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || (!resting_ && !queue_.empty()); });
        if (stop_) return;
        Wanted job = std::move(queue_.front());
        queue_.pop_front();
        working_ = job.path;
        // The header tells the size before any decoding: what would pass the bound is skipped.
        std::shared_ptr<const FileBytes> file = std::move(job.bytes);
        std::shared_ptr<const FileSource> source = source_;
        lock.unlock();
        if (!file && source && source->readsOnAnyThread()) {
            auto bytes = std::make_shared<FileBytes>();
            if (source->read(job.path, *bytes)) file = std::move(bytes);
        }
        int w = 0, h = 0;
        const bool readable = file && readPngSize(*file, w, h);
        lock.lock();
        const size_t bytes = readable ? size_t(w) * size_t(h) * 4 : 0;
        // Too large for the GPU: left to addImage, which refuses it with a warning.
        const bool tooLarge = w > kMaxPictureSide || h > kMaxPictureSide;
        if (!readable || tooLarge || held_ + bytes > budget_ || !wanted_.count(job.path)) {
            working_.clear();
            settled_.notify_all();
            continue;
        }
        PictureDecoder decode = decode_;
        lock.unlock();
        std::unique_ptr<DecodedPicture> picture = decode(*file);
        lock.lock();
        working_.clear();
        if (picture && !ready_.count(job.path)) {
            held_ += picture->bytes();
            ready_[job.path] = std::move(picture);
        }
        settled_.notify_all();
    }
}

}  // namespace eng
