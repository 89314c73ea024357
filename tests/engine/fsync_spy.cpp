/*
 * Looks up the path behind a synced descriptor, adds it to one shared list and makes the real
 * system call.
 */
#include "fsync_spy.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <climits>

namespace {
std::vector<std::string>& synced() {
    static std::vector<std::string> paths;
    return paths;
}
}  // namespace

namespace enginetest {
std::vector<std::string> syncedPaths() { return synced(); }
void clearSyncedPaths() { synced().clear(); }
}  // namespace enginetest

extern "C" int fsync(int fd) {
    char link[64], target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof target - 1);
    // readlink adds no terminating zero, so the length comes from n.
    if (n > 0) synced().emplace_back(target, size_t(n));
    return int(syscall(SYS_fsync, fd));
}
