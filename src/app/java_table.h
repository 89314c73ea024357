// The Java side on desktop and headless builds: an in-process table of the wrapper class's
// static methods, keyed by name and signature. It counts every call and keeps the newest ones
// (a long session of knob moves must not pile up), answers as configured and can be told that a
// method is missing or throws, exactly as a real Java side can.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/java_side.h"

namespace app {

class JavaTable : public JavaSide {
public:
    struct Call {
        std::string method, sig;
        std::vector<JavaArg> args;
    };
    // Every method of the wrapper class, present and answering its default, volume 1.0.
    JavaTable();

    void setVolumeAnswer(float v) { volume_ = v; }
    void setMissing(const std::string& method) { missing_.insert(method); }
    void setThrows(const std::string& method) { throwing_.insert(method); }
    // Runs after a call has been recorded (the desktop opens a page, ends the program, ...).
    void onCall(const std::string& method, std::function<void(const Call&)> fn) { hooks_[method] = std::move(fn); }
    bool has(const std::string& method, const std::string& sig) const;

    // The newest calls, oldest first: every call since the last clear while there are at most
    // kKeptCalls of them.
    static constexpr size_t kKeptCalls = 4096;
    const std::deque<Call>& calls() const { return calls_; }
    // Every call of the method since the last clear, however many.
    int count(const std::string& method) const;
    void clearCalls();

    JavaResult callVoid(const char* method, const char* sig, std::span<const JavaArg> args) override;
    JavaResult callFloat(const char* method, const char* sig, std::span<const JavaArg> args, float& out) override;
    JavaResult callBoolean(const char* method, const char* sig, std::span<const JavaArg> args, bool& out) override;
    JavaResult callString(const char* method, const char* sig, std::span<const JavaArg> args,
                          std::string& out) override;

    static const std::set<std::pair<std::string, std::string>>& wrapperMethods();

private:
    JavaResult enter(const char* method, const char* sig, std::span<const JavaArg> args);

    float volume_ = 1.0f;
    std::set<std::string> missing_, throwing_;
    std::map<std::string, std::function<void(const Call&)>> hooks_;
    std::deque<Call> calls_;
    std::map<std::string, int> counts_;
    // Methods whose throw was reported.
    std::set<std::string> thrown_;
};

}  // namespace app
