// The book's side of the page's loader, which brings the asset packs in while the book runs.
#pragma once

#include <string>
#include <vector>

#include "engine/files.h"

namespace web {

// The asset files as the loader writes them into the module's file system, under /assets; a file
// of a pack still coming in is on its way.
class PackFiles final : public eng::FileSource {
public:
    PackFiles() : plain_("/assets") {}
    bool exists(const std::string& assetPath) const override { return plain_.exists(assetPath); }
    bool read(const std::string& assetPath, eng::FileBytes& out) const override { return plain_.read(assetPath, out); }
    std::string soundName(const std::string& assetPath) const override { return plain_.soundName(assetPath); }
    bool onItsWay(const std::string& assetPath) const override;

private:
    eng::PlainFiles plain_;
};

// The pictures the book will decode ahead, most likely first: their packs are fetched first.
void fetchAhead(const std::vector<std::string>& pictures);
// Whether every file the scene named `scene` needs is in the file system.
bool sceneReady(const std::string& scene);
// Its packs before any other.
void fetchFirst(const std::string& scene);
// The page's sign that a scene's files are on their way.
void showWaiting(bool on);

}  // namespace web
