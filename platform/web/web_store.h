// The settings store's file kept in the browser's local storage. The store writes its file into
// the page's in-memory file system as everywhere else; the file is filled from local storage
// before the store opens it, and copied back whenever its text changed.
#pragma once

#include <string>

namespace web {

class LocalStorageFile {
public:
    LocalStorageFile(std::string path, std::string key) : path_(std::move(path)), key_(std::move(key)) {}
    // Writes the saved text (if any) to the file; call before the store opens it.
    void restore();
    // Saves the file's text when it differs from what was saved last; cheap when nothing changed.
    void persist();

private:
    std::string path_, key_, saved_;
};

}  // namespace web
