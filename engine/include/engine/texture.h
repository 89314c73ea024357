// Pictures loaded once and shared; the cache is keyed by the asset path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace eng {

class Texture : public RefCounted {
public:
    explicit Texture(std::string path) : path_(std::move(path)) {}
    // Hands an uploaded picture back to the renderer, wherever its last reference was held.
    ~Texture() override;
    const std::string& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }
    void setPixelSize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    // Renderer-owned handle (the GL renderer: the slot of its texture); 0 when not uploaded.
    uint32_t handle() const { return handle_; }
    void setHandle(uint32_t h) { handle_ = h; }
    bool premultiplied() const { return premultiplied_; }
    void setPremultiplied(bool p) { premultiplied_ = p; }
    // Stands in for a picture that is missing or cannot be used: it has the picture's size and
    // no pixels, and is drawn as a plainly visible box.
    bool isMissing() const { return missing_; }
    void setMissing(bool m) { missing_ = m; }
    // Not one see-through pixel (set by the renderer when it uploads the picture).
    bool opaque() const { return opaque_; }
    void setOpaque(bool o) { opaque_ = o; }

private:
    std::string path_;
    int width_ = 0, height_ = 0;
    uint32_t handle_ = 0;
    bool premultiplied_ = true;
    bool missing_ = false;
    bool opaque_ = false;
};

// A rectangle cut out of a picture, in picture pixels with the origin at the top left.
class SpriteFrame : public RefCounted {
public:
    static Ref<SpriteFrame> create(Ref<Texture> texture, Rect rectInPixels);
    static Ref<SpriteFrame> create(const std::string& file, Rect rectInPixels);
    Texture* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }

private:
    Ref<Texture> texture_;
    Rect rect_;
};

class PicturesAhead;

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Loads the picture on first use. A picture that is missing, cannot be decoded or is larger
    // than kMaxPictureSide a side gets one warning and, when the missing-picture size knows its
    // size, a missing texture of that size (else nullptr).
    Texture* addImage(const std::string& path);
    // What size a picture should have when it cannot be loaded ({0, 0}: not known). The app
    // installs its asset list here, so a scene keeps its layout and hit areas on an empty or
    // partial asset folder.
    using SizeLookup = std::function<Size(const std::string& path)>;
    void setMissingPictureSize(SizeLookup lookup) { missingSize_ = std::move(lookup); }
    Texture* find(const std::string& path) const;
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& path);
    // Drops every texture that nothing but the cache holds; returns how many went.
    int removeUnusedTextures();
    // After a scene switch: drops every texture that nothing but the cache holds and that was
    // not asked for since the previous switch (the scene just built may keep a plain pointer to
    // a picture it loaded for later); returns how many went.
    int removeTexturesLeftBehind();
    void removeAll();
    // After the rendering context was re-created every texture is uploaded again.
    void reloadAllTextures();
    std::vector<std::string> paths() const;
    size_t size() const { return textures_.size(); }
    // Runs `work` (a scene's build) and returns the pictures it asked for, each once, in the order
    // first asked, whether loaded now or found in the cache; so a scene's pictures can be decoded
    // ahead the next time it is about to be built. Calls may nest: the outer one gets the inner
    // one's pictures too.
    std::vector<std::string> picturesAskedBy(const std::function<void()>& work);

    // --- decoding ahead ---
    // The pictures of the scenes the running one can lead to, most likely first: they are
    // decoded on a worker thread while this scene is shown, so building the next scene takes
    // them from memory (addImage). Each call replaces the list before it. Pictures in the cache
    // are not decoded again, but when a scene switch drops one that is still listed, it is
    // decoded ahead from then on. At each scene switch, pictures decoded for an earlier list and
    // not listed now are let go; until then the scene being built may still take them, so a
    // scene may give its list at any point of its build. While a transition runs the worker
    // rests (after the picture it is on), so decoding never takes time from a transition's
    // frames; it goes on once the new scene is shown. What is held ahead stays within
    // prefetchBudget() bytes of pixels (48 MB unless set): pictures further down the list are
    // then decoded when asked for, as without a list. Missing files are skipped silently (the
    // scene that asks for one warns). A renderer that does not decode pictures (the null one
    // reads only sizes) gets nothing decoded ahead. Only decoding leaves this thread: textures
    // are made here, when addImage asks for them, so the trace is the same as without a list.
    void prefetch(const std::vector<std::string>& paths);
    void setPrefetchBudget(size_t bytes);
    size_t prefetchBudget() const;
    // Pictures decoded ahead and waiting, and their bytes.
    size_t prefetchedCount() const;
    size_t prefetchedBytes() const;
    // Waits until the worker has decoded everything it will, or while it rests, the picture it is
    // on (tests, benchmarks).
    void waitForPrefetch();
    // A transition begins: the worker rests until the next scene switch.
    void holdPrefetch();

private:
    Texture* addMissing(const std::string& path);
    Texture* keep(const std::string& path, const Ref<Texture>& texture);
    // Queues what is listed ahead, not in the cache and not decoded yet.
    void refreshAhead(bool letGoUnlisted);

    std::map<std::string, Ref<Texture>> textures_;
    SizeLookup missingSize_;
    // When each path was last asked for, in scene switches.
    std::map<std::string, uint64_t> askedAt_;
    // Where picturesAskedBy is listing, nullptr when it is not.
    std::vector<std::string>* listing_ = nullptr;
    uint64_t switches_ = 0;
    std::vector<std::string> ahead_;
    std::unique_ptr<PicturesAhead> pictures_;
    // Files read on this thread for the worker (a source it may not read itself).
    std::map<std::string, std::shared_ptr<const std::vector<unsigned char>>> readAhead_;
    std::set<std::string> unreadableAhead_;
};

}  // namespace eng
