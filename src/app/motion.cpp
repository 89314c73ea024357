/*
 * Combines a session-only preference with the stored switch; either one is enough to turn page
 * turns into fades.
 */
#include "app/motion.h"

#include "app/choices.h"

namespace app {

namespace {
bool g_preferred = false;
}  // namespace

bool reducedMotion() { return g_preferred || isOn(kReducedMotion); }

void setReducedMotionPreferred(bool preferred) {
    // A repeated value returns here, so kMotionChanged is posted only when the preference itself
    // flips.
    if (preferred == g_preferred) return;
    g_preferred = preferred;
    eng::director().notificationCenter().post(kMotionChanged);
}

bool reducedMotionPreferred() { return g_preferred; }

eng::TransitionKind withMotion(eng::TransitionKind kind) {
    using T = eng::TransitionKind;
    if ((kind == T::PageTurnForward || kind == T::PageTurnBackward) && reducedMotion()) return T::Fade;
    return kind;
}

}  // namespace app
