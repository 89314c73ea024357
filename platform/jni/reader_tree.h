// The book as the phone's screen reader reaches it: after every frame the rendering thread works
// out what a reader is told of the running scene (common/reader_mirror.h) and keeps it here, in
// the view's pixels, for the activity's accessibility helper, which asks from its own thread.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace jni {

class ReaderTree {
public:
    // On the rendering thread, after a frame.
    void refresh();

    // From any thread. The latest tree as text, one item a line, fields apart by tabs:
    //   revision  scene  title
    //   id  role ("text" or "button")  left  top  right  bottom  name
    // Bounds are view pixels (origin top left, right and bottom exclusive), inside the view; an
    // item keeps its id while its scene runs. Tabs and line breaks in a name are spaces.
    std::string tree() const;
    // Grows by one whenever the tree changes; 0 before the first frame.
    int revision() const { return revision_.load(); }
    // The line being read, once: "" until the next line is read, and when none is.
    std::string takeAnnouncement();
    // The field of the button with id `id` in the latest tree ("" when there is none).
    std::string buttonField(int id) const;

private:
    struct Item {
        int id;
        bool button;
        std::string field;
    };
    mutable std::mutex mutex_;
    std::atomic<int> revision_{0};
    std::string body_;  // the tree without its first line
    std::string head_;  // scene and title
    std::vector<Item> items_;
    std::string announcement_;
    // The rendering thread's own: the ids of the running scene's items, the line last read.
    std::string scene_;
    std::map<std::string, int> ids_;
    int nextId_ = 0;
    std::string lastRead_;
};

// The library's one instance.
ReaderTree& readerTree();

}  // namespace jni
