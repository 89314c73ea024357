// Records what the code under test hands to fsync (the test program's own fsync stands in for the
// C library's and passes every call on), so a test can see that a folder was synced.
#pragma once

#include <string>
#include <vector>

namespace enginetest {

// The paths of the files and folders synced since the last clear, in order.
std::vector<std::string> syncedPaths();
void clearSyncedPaths();

}  // namespace enginetest
