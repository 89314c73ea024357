// The book's side of the page's loader, which brings the asset packs in while the book runs.
#pragma once

#include <string>
#include <vector>

namespace web {

// The pictures the book will decode ahead, most likely first: their packs are fetched first.
void fetchAhead(const std::vector<std::string>& pictures);
// Whether every file the scene named `scene` needs is in the file system.
bool sceneReady(const std::string& scene);
// Its packs before any other.
void fetchFirst(const std::string& scene);
// The page's sign that a scene's files are on their way.
void showWaiting(bool on);

}  // namespace web
