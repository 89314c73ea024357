// The Java side in a browser: the in-process table, with what a page can do for the calls the
// book makes. Analytics and advert calls are logged to the console; rate, mail, more apps and the
// social pages open nothing and say what they would open; the volume is the book's own master
// volume; the closing advert ends the book.
#pragma once

#include <functional>

#include "app/java_table.h"

namespace web {

class WebSide {
public:
    // `setMasterVolume` gets 0 … 1; `requestQuit` runs when the book asks to end.
    WebSide(std::function<void(float)> setMasterVolume, std::function<void()> requestQuit);
    app::JavaTable& table() { return table_; }
    float volume() const { return volume_; }

private:
    void apply(float v);
    app::JavaTable table_;
    std::function<void(float)> setMaster_;
    float volume_ = 1.0f;
};

// One line on the browser's console.
void consoleLine(const std::string& line);

}  // namespace web
