/*
 * Registers the application with the Director before its launch hook runs.
 */
#include "engine/application.h"

#include "engine/director.h"

namespace eng {

bool Application::run() {
    Director::instance().setApplication(this);
    return applicationDidFinishLaunching();
}

}  // namespace eng
