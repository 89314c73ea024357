/*
 * Replaces a file's content by writing a temporary file beside it, forcing that to disk and
 * renaming it over the target, so a reader finds the old bytes or the new, never a mix. The folder
 * is synced last, because the rename itself lives in the directory.
 */
#include "engine/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace eng {

std::string atomicTempPath(const std::string& path) { return path + ".tmp"; }

void syncFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare name such as save.dat has no parent part; its folder is the current one.
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

int writeFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string tmp = atomicTempPath(path);
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return errno ? errno : EIO;
    int error = 0;
    auto step = [&error](bool ok) {
        // The first failure is kept: later steps still run after it, fclose among them to release
        // the handle, and could change errno.
        if (!ok && !error) error = errno ? errno : EIO;
    };
    errno = 0;
    step(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    step(std::fflush(f) == 0);
    step(::fsync(fileno(f)) == 0);
    step(std::fclose(f) == 0);
    // The rename is the commit point: before it the old file stands untouched.
    if (!error) step(std::rename(tmp.c_str(), path.c_str()) == 0);
    if (error) {
        std::remove(tmp.c_str());
        return error;
    }
    syncFolderOf(path);
    return 0;
}

}  // namespace eng
