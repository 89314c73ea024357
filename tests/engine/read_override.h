// Root reads every file whatever its mode. A test that needs a file its process cannot read runs
// its body on a thread of its own that has given up the two capabilities that let root past
// file modes (a thread's capabilities are its own on Linux: the rest of the process keeps them).
#pragma once

#include <functional>

namespace enginetest {

// Runs `body` on a new thread that obeys file modes as a normal user does, and waits for it.
// Returns false, without running it, when such a thread cannot be had.
bool runObeyingFileModes(const std::function<void()>& body);

}  // namespace enginetest
