// The whole app in-process on a virtual clock, on the asset pack, with its store in a fresh
// folder, and shorthands over the tree and the trace.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/GlobalVar.h"
#include "common/book_host.h"
#include "engine/engine.h"

namespace booktest {

constexpr double kFrame = eng::kFrameSeconds;
// One frame, on event times kept to the millisecond.
constexpr double kSlack = kFrame + 0.001;

class BookTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        dir_ = std::filesystem::temp_directory_path() / ("book-test-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        book_.reset();
        std::filesystem::remove_all(dir_);
    }

    book::BookHost::Options options() const {
        book::BookHost::Options o;
        o.assetRoot = STORYBOOK_DEFAULT_ASSETS;
        o.storePath = (dir_ / "store.txt").string();
        return o;
    }
    // A new app on `o`, not started yet (a second one is a restart of the process).
    book::BookHost& make(book::BookHost::Options o) {
        book_.reset();
        book_ = std::make_unique<book::BookHost>(std::move(o));
        return *book_;
    }
    // A new app that starts with `first`, or with the splash when none is given.
    book::BookHost& start(StoryApp::SceneFactory first = {}) { return start(options(), std::move(first)); }
    book::BookHost& start(book::BookHost::Options o, StoryApp::SceneFactory first = {}) {
        make(std::move(o));
        if (first)
            book_->startAt(std::move(first));
        else
            book_->launch();
        return *book_;
    }

    book::BookHost& book() { return *book_; }
    eng::HeadlessHost& host() { return book_->host(); }
    void at(double t) { host().advanceTo(t); }

    // The node of the current scene kept in the field `name`.
    eng::Node* node(std::string_view name) const {
        eng::Node* found = find(book_->currentScene(), name);
        EXPECT_NE(found, nullptr) << "no node named " << name;
        return found;
    }
    template <class T>
    T* nodeAs(std::string_view name) const {
        return dynamic_cast<T*>(node(name));
    }
    // The centre of the node's picture on the screen, in design points.
    static eng::Vec2 centre(const eng::Node* n) {
        eng::Size s = n->contentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    void tap(std::string_view name) { host().tap(centre(node(name))); }

    std::vector<eng::Json> events(const std::string& ev, const eng::Json& fields = eng::Json::object()) const {
        return book_->host().find(ev, fields);
    }
    // When the first matching event happened; -1 when it never did.
    double timeOf(const std::string& ev, const eng::Json& fields = eng::Json::object()) const {
        const eng::Json* e = book_->host().first(ev, fields);
        return e ? (*e)["t"].asNumber() : -1;
    }
    static eng::Json effect(const std::string& file) { return eng::Json::object().set("op", "play").set("file", file); }
    int javaCalls(const std::string& method) const { return book_->java().count(method); }

    std::filesystem::path dir_;

private:
    static eng::Node* find(eng::Node* n, std::string_view name) {
        if (!n) return nullptr;
        if (n->name() == name) return n;
        for (auto& c : n->children())
            if (eng::Node* f = find(c.get(), name)) return f;
        return nullptr;
    }

    std::unique_ptr<book::BookHost> book_;
};

}  // namespace booktest
