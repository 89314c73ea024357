// The texture cache's worker: decodes pictures that a later scene will ask for while the current
// one is shown, and holds them, within a bound, until they are taken or no longer wanted.
// Only decoding runs on the worker; textures are made on the frame loop's thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/files.h"
#include "engine/renderer.h"

namespace eng {

class PicturesAhead {
public:
    struct Wanted {
        std::string path;
        // The file, when it was read on the frame loop's thread; else the worker reads it.
        std::shared_ptr<const FileBytes> bytes;
    };

    PicturesAhead() = default;
    ~PicturesAhead();
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;

    // From now on these are wanted, most wanted first: the ones not decoded yet are queued.
    // Decoded pictures not listed are let go with `letGoUnlisted`, else kept (a scene being
    // built may still take them). `decode` is the running renderer's decoder; `source` is read
    // on the worker for the pictures whose bytes are not given.
    void want(const std::vector<Wanted>& wanted, PictureDecoder decode, std::shared_ptr<const FileSource> source,
              bool letGoUnlisted);
    // Whether this picture is decoded and waiting.
    bool holds(const std::string& path) const;
    // The decoded picture; waits for it when the worker is on it right now. nullptr when it was
    // not decoded ahead (then it is no longer queued: the caller decodes it now).
    std::unique_ptr<DecodedPicture> take(const std::string& path);
    // Lets everything go; the worker stops after the picture it is on.
    void clear();
    // Until nothing is queued or being decoded; while held, until nothing is being decoded.
    void waitUntilIdle();
    // Held, the worker starts no new picture.
    void setHeld(bool held);

    void setBudget(size_t bytes);
    size_t budget() const;
    size_t heldBytes() const;
    size_t heldCount() const;

private:
    void work();

    mutable std::mutex mutex_;
    std::condition_variable wake_, settled_;
    std::deque<Wanted> queue_;
    std::set<std::string> wanted_;
    std::map<std::string, std::unique_ptr<DecodedPicture>> ready_;
    std::string working_;  // the picture being decoded, "" when none
    size_t held_ = 0;      // bytes of ready_
    size_t budget_ = 48u << 20;
    PictureDecoder decode_;
    std::shared_ptr<const FileSource> source_;
    bool stop_ = false, resting_ = false;
    std::thread worker_;
};

}  // namespace eng
