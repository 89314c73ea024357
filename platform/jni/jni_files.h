// The phone's file source: the APK's assets, read through the engine's Java class
// org.storybook.engine.BookAssets, whose static methods answer an asset's bytes by its name (the
// activity's AssetManager on a device). docs/android.md has the contract.
//
// The class is looked up on the first read, on the rendering thread, where FindClass sees the
// app's classes; its methods are only ever called on that thread. The decode-ahead worker never
// calls them: the texture cache reads its bytes on the rendering thread and the worker only
// decodes. The NDK's AAssetManager would be a second source behind the same interface.
#pragma once

#include <jni.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/files.h"

namespace jni {

inline constexpr const char* kAssetsClass = "org/storybook/engine/BookAssets";

class JavaFileSource final : public eng::FileSource {
public:
    explicit JavaFileSource(const char* javaClass = kAssetsClass) : javaClass_(javaClass) {}
    ~JavaFileSource() override;
    JavaFileSource(const JavaFileSource&) = delete;
    JavaFileSource& operator=(const JavaFileSource&) = delete;

    bool exists(const std::string& assetPath) const override;
    bool read(const std::string& assetPath, eng::FileBytes& out) const override;
    // The audio class opens its sounds by asset name (AssetManager.openFd).
    std::string soundName(const std::string& assetPath) const override { return assetPath; }
    bool readsOnAnyThread() const override { return false; }

private:
    // The environment of the rendering thread with the class looked up; nullptr elsewhere or
    // when the class is not there.
    JNIEnv* ready() const;

    const char* javaClass_;
    mutable bool lookedUp_ = false;
    mutable jclass class_ = nullptr;
    mutable jmethodID read_ = nullptr, has_ = nullptr;
    mutable std::thread::id thread_;
    mutable std::atomic<bool> warnedThread_{false};
};

}  // namespace jni
