// The application object the platform creates once; the director calls it back.
#pragma once

namespace eng {

class Application {
public:
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Starts the application: calls applicationDidFinishLaunching.
    bool run();
};

}  // namespace eng
