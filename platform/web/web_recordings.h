// A grown-up's recordings in a browser: kept in the page's IndexedDB, which outlives every update
// of the book's files, and never sent anywhere. Each recording is also a file of the module's file
// system under /recordings, where the Web Audio player opens it by its path: they are written
// there before the book starts (web_recordings.js) and with every save.
#pragma once

#include "engine/recordings.h"

namespace web {

class WebRecordings final : public eng::RecordingStore {
public:
    static constexpr const char* kFolder = "/recordings";

    int save(const std::string& name, std::string_view bytes) override;
    std::optional<std::string> load(const std::string& name) const override;
    bool has(const std::string& name) const override;
    int remove(const std::string& name) override;
    std::vector<std::string> names() const override;
    std::string pathOf(const std::string& name) const override;
    bool onDisk() const override { return true; }
};

}  // namespace web
