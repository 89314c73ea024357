// A grown-up's recordings in a browser: kept in the page's IndexedDB, which outlives every update
// of the book's files, and never sent anywhere. Each recording is also a file of the module's file
// system under /recordings, where the Web Audio player opens it by its path: they are written
// there before the book starts (web_recordings.js) and with every save.
#pragma once

#include "engine/recordings.h"

namespace web {

// The module's folder of recordings, as a device's folder is kept, with every save and removal
// handed on to the page's database.
class WebRecordings final : public eng::FolderRecordings {
public:
    static constexpr const char* kFolder = "/recordings";

    WebRecordings() : FolderRecordings(kFolder) {}
    int save(const std::string& name, std::string_view bytes) override;
    int remove(const std::string& name) override;
};

}  // namespace web
