// Resolves asset paths against the asset folder and warns once per missing or unusable file.
#pragma once

#include <set>
#include <string>

namespace eng {

class FileUtils {
public:
    void setAssetRoot(std::string root) { root_ = std::move(root); }
    const std::string& assetRoot() const { return root_; }
    // The full path of an existing asset, or "" (with one warning on stderr per missing file).
    std::string fullPath(const std::string& assetPath);
    bool exists(const std::string& assetPath) const;
    // The full path of an existing asset, or "", without counting it as asked for or warning
    // (for looking ahead at what a later scene will ask for).
    std::string lookUp(const std::string& assetPath) const;
    void warnMissing(const std::string& assetPath);
    // "warning: <message>" on stderr, the first time for this asset only.
    void warnOnce(const std::string& assetPath, const std::string& message);
    // Every asset warned about: missing, or there but unusable.
    const std::set<std::string>& missing() const { return warned_; }
    // Every asset path asked for, so tests can compare what scenes load with the manifest.
    const std::set<std::string>& requested() const { return requested_; }

private:
    std::string root_ = ".";
    std::set<std::string> warned_;
    std::set<std::string> requested_;
};

}  // namespace eng
