/*
 * Keeps named recordings, either in memory or as files of one folder. Both stores take the same
 * names and answer alike: save() and remove() give 0 or an error number, load() gives nothing when
 * there is no such recording. In the folder store a name must pass isPlainName() before pathOf()
 * makes a path of it, and files with the temporary ending are treated as leftovers, not
 * recordings.
 */
#include "engine/recordings.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/atomic_file.h"
#include "engine/files.h"
#include "engine/log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// A plain file name: nothing that could reach outside the folder.
bool isPlainName(const std::string& name) {
    // A zero byte is refused as well: std::string carries it, but a C path would end there and
    // name another file.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

constexpr std::string_view kTempEnd = ".tmp";

}  // namespace

int MemoryRecordings::save(const std::string& name, std::string_view bytes) {
    if (!isPlainName(name)) return EINVAL;
    files_[name] = std::string(bytes);
    return 0;
}

std::optional<std::string> MemoryRecordings::load(const std::string& name) const {
    auto it = files_.find(name);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

// Removing a name that is not there succeeds, as it does in the folder store.
int MemoryRecordings::remove(const std::string& name) {
    files_.erase(name);
    return 0;
}

std::vector<std::string> MemoryRecordings::names() const {
    std::vector<std::string> out;
    for (auto& [name, bytes] : files_) out.push_back(name);
    return out;
}

// Sweeps temporary files left in the folder. A folder that does not exist yet sets `ec`, and the
// loop does not run.
FolderRecordings::FolderRecordings(std::string folder) : folder_(std::move(folder)) {
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > kTempEnd.size() && name.ends_with(kTempEnd)) {
            // Its own error code: a file that cannot be deleted must not end the walk, which stops
            // on `ec`.
            std::error_code gone;
            fs::remove(it->path(), gone);
        }
    }
}

// Callers check the name first, since joining an absolute path would replace the folder
// altogether.
std::string FolderRecordings::pathOf(const std::string& name) const { return (fs::path(folder_) / name).string(); }

int FolderRecordings::save(const std::string& name, std::string_view bytes) {
    if (!isPlainName(name)) return EINVAL;
    std::error_code ec;
    // The folder is made at the first save, not at construction.
    if (!fs::is_directory(folder_, ec)) {
        fs::create_directories(folder_, ec);
        if (ec) return ec.value();
    }
    return writeFileAtomically(pathOf(name), bytes);
}

// A refused name and a failed read both come back as nullopt.
std::optional<std::string> FolderRecordings::load(const std::string& name) const {
    if (!isPlainName(name)) return std::nullopt;
    FileBytes bytes;
    if (!readPlainFile(pathOf(name), bytes, kMaxFileBytes)) return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
}

bool FolderRecordings::has(const std::string& name) const {
    std::error_code ec;
    return isPlainName(name) && fs::is_regular_file(pathOf(name), ec);
}

int FolderRecordings::remove(const std::string& name) {
    if (!isPlainName(name)) return EINVAL;
    std::error_code ec;
    // A missing file is no error to fs::remove, so `ec` stays clear and the result is 0.
    fs::remove(pathOf(name), ec);
    if (ec) return ec.value();
    syncFolderOf(pathOf(name));
    return 0;
}

// A missing or unreadable folder gives an empty list; the order is whatever the directory yields.
std::vector<std::string> FolderRecordings::names() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code kind;
        if (it->is_regular_file(kind) && !name.ends_with(kTempEnd)) out.push_back(name);
    }
    return out;
}

}  // namespace eng
