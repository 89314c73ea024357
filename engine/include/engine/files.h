// Where the engine's files come from, and the one warning per missing or unusable asset.
// Every asset the engine and the book read (pictures, fonts, sounds by name) goes through one
// file source: plain files under an asset folder on the desktop, headless and on the web; the
// APK's assets through the Java side on the phone.
#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng {

using FileBytes = std::vector<unsigned char>;

// Asset files larger than this are not files the book ships; they are refused rather than read.
inline constexpr size_t kMaxAssetBytes = 128u << 20;

class FileSource {
public:
    virtual ~FileSource() = default;
    // Asset paths are relative to the pack: "gfx/SceneRead01/RajaBadan.png".
    virtual bool exists(const std::string& assetPath) const = 0;
    // The whole file; false when it is missing, cannot be read or is larger than kMaxAssetBytes.
    virtual bool read(const std::string& assetPath, FileBytes& out) const = 0;
    // What the audio player opens a sound by: a path on disk, or the asset name itself where the
    // player opens the assets by name (the phone's audio class).
    virtual std::string soundName(const std::string& assetPath) const = 0;
    // Whether read() may also be called from the decode-ahead worker. A source that answers no is
    // only read on the frame loop's thread.
    virtual bool readsOnAnyThread() const { return true; }
    // Whether a file that is not there yet is on its way (a web page's files still downloading):
    // a sound asked for meanwhile is handed to the player, which waits for it, and is no missing
    // asset.
    virtual bool onItsWay(const std::string&) const { return false; }
};

// Files under a folder of the file system.
class PlainFiles final : public FileSource {
public:
    explicit PlainFiles(std::string root) : root_(std::move(root)) {}
    bool exists(const std::string& assetPath) const override;
    bool read(const std::string& assetPath, FileBytes& out) const override;
    std::string soundName(const std::string& assetPath) const override;
    const std::string& root() const { return root_; }

private:
    std::string path(const std::string& assetPath) const;
    std::string root_;
};

// A regular file of the file system (not an asset: a system font), at most `maxBytes` long.
bool readPlainFile(const std::string& path, FileBytes& out, size_t maxBytes = kMaxAssetBytes);

class FileUtils {
public:
    FileUtils();
    // Plain files under this folder from now on.
    void setAssetRoot(std::string root);
    void setSource(std::shared_ptr<const FileSource> source);
    const std::shared_ptr<const FileSource>& source() const { return source_; }

    bool exists(const std::string& assetPath) const;
    // The asset's bytes; false, with one warning per missing file, when it is not there. Counts the
    // asset as asked for.
    bool read(const std::string& assetPath, FileBytes& out);
    // The same without counting it as asked for or warning (for looking ahead at what a later
    // scene will ask for, and for reading again what was read before).
    bool peek(const std::string& assetPath, FileBytes& out) const;
    // What the audio player is handed for a sound; a missing sound is warned about once and
    // handed over under its bare asset name, which the player then fails to open. A sound on its
    // way is handed over as if it were there.
    std::string soundName(const std::string& assetPath);
    // Where an existing asset lies on disk when the assets are plain files, else "" (desktop
    // tools and benchmarks that read files themselves).
    std::string pathOnDisk(const std::string& assetPath) const;
    void warnMissing(const std::string& assetPath);
    // The message in the log, the first time for this asset only.
    void warnOnce(const std::string& assetPath, const std::string& message);
    // Every asset warned about: missing, or there but unusable.
    const std::set<std::string>& missing() const { return warned_; }
    // Counts an asset as asked for whose bytes were read ahead.
    void noteAsked(const std::string& assetPath) { requested_.insert(assetPath); }
    // Every asset path asked for, so tests can compare what scenes load with the manifest.
    const std::set<std::string>& requested() const { return requested_; }

private:
    std::shared_ptr<const FileSource> source_;
    std::set<std::string> warned_;
    std::set<std::string> requested_;
};

}  // namespace eng
