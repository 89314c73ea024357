/*
 * Reads assets as whole byte buffers from a replaceable source and warns about each failing asset
 * path once. FileUtils passes its lookups to source_, which stays non-null because the constructor
 * and a null setSource both fall back to plain files under the current directory. read and
 * soundName record the path in requested_ whether or not it is found, while exists, peek and
 * pathOnDisk leave no trace.
 */
#include "engine/files.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/log.h"

namespace eng {

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

bool readPlainFile(const std::string& path, FileBytes& out, size_t maxBytes) {
    out.clear();
    // With an error_code a failing status query yields false instead of throwing.
    std::error_code ec;
    // Only regular files: a FIFO or a device under the asset folder would block or never end.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::unique_ptr<FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;
    // Read in pieces up to the bound, so a file that grows while it is read costs no more.
    unsigned char buf[65536];
    for (;;) {
        const size_t n = std::fread(buf, 1, sizeof buf, f.get());
        // Checked before the insert, so out never grows past maxBytes. A file of exactly maxBytes
        // passes; one byte more fails and leaves out empty.
        if (out.size() + n > maxBytes) {
            out.clear();
            return false;
        }
        out.insert(out.end(), buf, buf + n);
        // A short read means end of file or an error, and ferror below tells them apart. A file of
        // exactly 65536 bytes takes a second pass that reads 0.
        if (n < sizeof buf) break;
    }
    if (std::ferror(f.get())) {
        out.clear();
        return false;
    }
    return true;
}

std::string PlainFiles::path(const std::string& assetPath) const {
    return (std::filesystem::path(root_) / assetPath).string();
}

bool PlainFiles::exists(const std::string& assetPath) const {
    std::error_code ec;
    return !assetPath.empty() && std::filesystem::is_regular_file(path(assetPath), ec);
}

bool PlainFiles::read(const std::string& assetPath, FileBytes& out) const {
    if (assetPath.empty()) {
        out.clear();
        return false;
    }
    return readPlainFile(path(assetPath), out);
}

std::string PlainFiles::soundName(const std::string& assetPath) const { return path(assetPath); }

FileUtils::FileUtils() : source_(std::make_shared<PlainFiles>(".")) {}

void FileUtils::setAssetRoot(std::string root) { source_ = std::make_shared<PlainFiles>(std::move(root)); }

void FileUtils::setSource(std::shared_ptr<const FileSource> source) {
    source_ = source ? std::move(source) : std::make_shared<PlainFiles>(".");
}

bool FileUtils::exists(const std::string& assetPath) const { return !assetPath.empty() && source_->exists(assetPath); }

bool FileUtils::read(const std::string& assetPath, FileBytes& out) {
    requested_.insert(assetPath);
    // peek reads without recording or warning; exists is asked only after a failure, to pick the
    // fitting message.
    if (peek(assetPath, out)) return true;
    if (!exists(assetPath))
        warnMissing(assetPath);
    else
        warnOnce(assetPath, "cannot read the asset \"" + assetPath + "\"");
    return false;
}

bool FileUtils::peek(const std::string& assetPath, FileBytes& out) const {
    if (assetPath.empty()) {
        out.clear();
        return false;
    }
    return source_->read(assetPath, out);
}

std::string FileUtils::soundName(const std::string& assetPath) {
    requested_.insert(assetPath);
    // An asset still on its way gets its name too, without using up its one warning.
    if (exists(assetPath) || (!assetPath.empty() && source_->onItsWay(assetPath))) return source_->soundName(assetPath);
    warnMissing(assetPath);
    return assetPath;
}

std::string FileUtils::pathOnDisk(const std::string& assetPath) const {
    auto* plain = dynamic_cast<const PlainFiles*>(source_.get());
    return plain && exists(assetPath) ? plain->soundName(assetPath) : std::string();
}

void FileUtils::warnMissing(const std::string& assetPath) {
    warnOnce(assetPath, "missing asset \"" + assetPath + "\"");
}

void FileUtils::warnOnce(const std::string& assetPath, const std::string& message) {
    // insert tells whether the path is new. The key is the path alone, so a second, different
    // message for it stays silent.
    if (warned_.insert(assetPath).second) logWarning(message);
}

}  // namespace eng
