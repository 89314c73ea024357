/*
 * Plays the wrapper class inside the process. The typed calls all pass through enter, which checks
 * the method, traces and records the call, then applies a configured throw or hook. They fill in
 * their answer only when enter returns Ok, so on failure the caller's variable is untouched.
 */
#include "app/java_table.h"

#include <algorithm>
#include <cstdio>

#include "engine/director.h"
#include "engine/log.h"

namespace app {

const std::set<std::pair<std::string, std::string>>& JavaTable::wrapperMethods() {
    static const std::set<std::pair<std::string, std::string>> methods = {
        {"showBanner", "()V"},
        {"hideBanner", "()V"},
        {"showRectangleAds", "()V"},
        {"hideRectangleAds", "()V"},
        {"loadAds", "()V"},
        {"showVideo", "(IILjava/lang/String;)V"},
        {"changeBannerToTop", "()V"},
        {"changeBannerToBottom", "()V"},
        {"showInterstitial", "()V"},
        {"showCrossPromotion", "()V"},
        {"showCloseAds", "()V"},
        {"logEvent", "(Ljava/lang/String;)V"},
        {"shareFB", "()V"},
        {"showRate", "()V"},
        {"showFacebook", "()V"},
        {"showTwitter", "()V"},
        {"showUrl", "(Ljava/lang/String;)V"},
        {"showMore", "()V"},
        {"showMail", "()V"},
        {"restartApp", "()V"},
        {"setVolume", "(F)V"},
        {"getVolume", "()F"},
        {"isBannerLoaded", "()Z"},
        {"isRectangleLoaded", "()Z"},
        {"isTablet", "()Z"},
        {"getPackageName", "()Ljava/lang/String;"},
        {"copyScreenShot", "()V"},
    };
    return methods;
}

JavaTable::JavaTable() = default;

bool JavaTable::has(const std::string& method, const std::string& sig) const {
    // A method marked missing is absent under any signature; otherwise name and signature must
    // both match the table exactly.
    return !missing_.count(method) && wrapperMethods().count({method, sig});
}

int JavaTable::count(const std::string& method) const {
    // Looks up without inserting, so a method not called since the last clear gives 0.
    auto it = counts_.find(method);
    return it == counts_.end() ? 0 : it->second;
}

// Forgets the recorded calls only: hooks, configured failures and the note of which throws were
// reported remain.
void JavaTable::clearCalls() {
    calls_.clear();
    counts_.clear();
}

static eng::Json argJson(const JavaArg& a) {
    if (auto* i = std::get_if<int>(&a)) return eng::Json(*i);
    if (auto* f = std::get_if<float>(&a)) return eng::Json(*f);
    return eng::Json(std::get<std::string>(a));
}

JavaResult JavaTable::enter(const char* method, const char* sig, std::span<const JavaArg> args) {
    if (!has(method, sig)) {
        // What the JNI glue would log for a failed look-up.
        eng::logFormat(eng::LogLevel::Warning, "java: no static method %s %s in %s", method, sig, kWrapperClass);
        return JavaResult::Missing;
    }
    // Copies the arguments, since the span refers to the caller's storage and the record outlives
    // the call.
    Call call{method, sig, {args.begin(), args.end()}};
    if (auto* d = eng::Director::existing(); d && d->tracing()) {
        eng::Json list = eng::Json::array();
        for (auto& a : args) list.push(argJson(a));
        d->trace(eng::Json::object().set("ev", "java").set("method", method).set("sig", sig).set("args", list));
    }
    // Makes room before adding, so the list stays within its limit: after 5000 calls it holds the
    // last 4096, while the counts still add up to 5000.
    if (calls_.size() == kKeptCalls) calls_.pop_front();
    calls_.push_back(call);
    ++counts_[method];
    // Tested after recording, so a call that throws still appears in the list and the counts, but
    // its hook does not run.
    if (throwing_.count(method)) {
        // As the JNI glue does, a method's throw is reported once.
        if (thrown_.insert(method).second)
            eng::logFormat(eng::LogLevel::Warning,
                           "java: %s.%s threw; the exception was cleared (later throws are not reported)",
                           kWrapperClass, method);
        return JavaResult::Threw;
    }
    if (auto it = hooks_.find(method); it != hooks_.end()) {
        // Runs a copy, so a hook may replace its own entry through onCall without destroying the
        // function being executed. The local call likewise stays valid if the hook clears the
        // records.
        auto fn = it->second;
        fn(call);
    }
    return JavaResult::Ok;
}

JavaResult JavaTable::callVoid(const char* method, const char* sig, std::span<const JavaArg> args) {
    return enter(method, sig, args);
}

JavaResult JavaTable::callFloat(const char* method, const char* sig, std::span<const JavaArg> args, float& out) {
    JavaResult r = enter(method, sig, args);
    // Read after enter has run the hook, so a hook that calls setVolumeAnswer changes the answer
    // of this very call. A setVolume call does not alter it by itself.
    if (r == JavaResult::Ok) out = volume_;
    return r;
}

JavaResult JavaTable::callBoolean(const char* method, const char* sig, std::span<const JavaArg> args, bool& out) {
    JavaResult r = enter(method, sig, args);
    if (r == JavaResult::Ok) out = false;  // no banner, no rectangle, not a tablet
    return r;
}

JavaResult JavaTable::callString(const char* method, const char* sig, std::span<const JavaArg> args, std::string& out) {
    JavaResult r = enter(method, sig, args);
    if (r == JavaResult::Ok) out = "com.mirvalo.tiwusambarungaen";
    return r;
}

}  // namespace app
