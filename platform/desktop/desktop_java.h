// The Java side on the desktop: the in-process table, with what a desktop can do for the calls
// the book makes. The volume is the mixer's master volume; rate, mail and more apps print what
// they would open; the closing advert ends the program.
#pragma once

#include <functional>
#include <iosfwd>

#include "app/java_table.h"

namespace desktop {

class DesktopJava {
public:
    // `setMixerVolume` gets 0 … 1; `requestQuit` runs when the book asks to end.
    DesktopJava(std::ostream& out, std::function<void(float)> setMixerVolume, std::function<void()> requestQuit);
    app::JavaTable& table() { return table_; }
    float volume() const { return volume_; }
    // The media volume changed outside the book (the volume keys): the mixer follows and the
    // menu is told, as the activity does on a phone.
    void changeVolumeBy(float delta);

private:
    void apply(float v);
    app::JavaTable table_;
    std::ostream& out_;
    std::function<void(float)> setMixer_;
    float volume_ = 1.0f;
};

}  // namespace desktop
