// Writing a whole file so that a crash at any moment leaves either the old file or the new one,
// never a broken one: a temporary file beside it, flushed and synced, renamed over it, and the
// folder synced so the rename itself survives a power cut.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// The temporary file a write to `path` goes through; only a write cut short leaves one behind.
std::string atomicTempPath(const std::string& path);

// 0 when written, else the errno of the step that failed (the old file then stands untouched and
// the temporary file is gone). The folder must exist.
int writeFileAtomically(const std::string& path, std::string_view bytes);

// Syncs the folder a file is in, so a rename or removal in it is durable.
void syncFolderOf(const std::string& path);

}  // namespace eng
