/*
 * Caches textures by path and prepares coming pictures ahead of need. A request is met from the
 * cache, then from a picture already decoded, then from bytes already read, and last from the
 * file; a failure may yield a texture marked missing that has only a size. The cache holds one
 * reference to each entry, so a count of one means nobody else uses it, and the clean-up methods
 * rely on that. switches_ numbers the rounds of removeTexturesLeftBehind, and askedAt_ records the
 * round in which a path was last requested.
 */
#include "engine/texture.h"

#include <algorithm>
#include <utility>

#include "engine/director.h"
#include "pictures_ahead.h"

namespace eng {

Texture::~Texture() {
    // A zero handle means there is nothing to release. The texture may also outlive the director
    // or the renderer, so both are checked.
    if (!handle_) return;
    if (auto* d = Director::existing())
        if (auto* r = d->rendererIfAny()) r->releaseTexture(*this);
}

Ref<SpriteFrame> SpriteFrame::create(Ref<Texture> texture, Rect rect) {
    auto f = make<SpriteFrame>();
    f->texture_ = std::move(texture);
    f->rect_ = rect;
    return f;
}

// The frame can end up with a null texture, because addImage may return null;
// Sprite::setDisplayFrame allows for that.
Ref<SpriteFrame> SpriteFrame::create(const std::string& file, Rect rect) {
    return create(Ref<Texture>(Director::instance().textureCache().addImage(file)), rect);
}

static void traceTexture(const char* op, const std::string& file) {
    auto& d = Director::instance();
    if (d.tracing()) d.trace(Json::object().set("ev", "texture").set("op", op).set("file", file));
}

TextureCache::TextureCache() : pictures_(std::make_unique<PicturesAhead>()) {}
TextureCache::~TextureCache() = default;

// Returns a pointer that the cache's own reference keeps alive, so a caller that wants the texture
// beyond its removal must hold a Ref. Null means that it could not be loaded and no size is known
// for it.
Texture* TextureCache::addImage(const std::string& path) {
    // Done before the lookup, so a cache hit also counts as a request and protects the texture in
    // removeTexturesLeftBehind.
    askedAt_[path] = switches_;
    if (listing_ && std::find(listing_->begin(), listing_->end(), path) == listing_->end()) listing_->push_back(path);
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    auto& d = Director::instance();
    std::shared_ptr<const FileBytes> readAhead;
    if (auto it = readAhead_.find(path); it != readAhead_.end()) {
        // The bytes serve one load: they leave the map here and are freed when this call ends,
        // unless something else shares them.
        readAhead = std::move(it->second);
        readAhead_.erase(it);
    }
    // Decoded ahead: the worker has checked its size, its pixels are in memory.
    if (std::unique_ptr<DecodedPicture> ahead = pictures_->take(path)) {
        // This path bypasses files().read(), so the request is noted separately.
        d.files().noteAsked(path);
        auto tex = make<Texture>(path);
        // If the renderer refuses the decoded picture, which has been given away by now, loading
        // starts over below from the file's bytes.
        if (d.renderer().loadDecodedTexture(*tex, std::move(ahead))) return keep(path, tex);
    }
    FileBytes own;
    if (readAhead) {
        d.files().noteAsked(path);
    } else if (!d.files().read(path, own)) {
        return addMissing(path);  // warned: missing or unreadable
    }
    const FileBytes& file = readAhead ? *readAhead : own;
    // The header first: a picture too large for the GPU is never decoded at all.
    int w = 0, h = 0;
    if (readPngSize(file, w, h) && (w > kMaxPictureSide || h > kMaxPictureSide)) {
        d.files().warnOnce(path, "picture \"" + path + "\" is " + std::to_string(w) + " x " + std::to_string(h) +
                                     " pixels, more than the " + std::to_string(kMaxPictureSide) +
                                     " a side a phone's GPU takes; it is not loaded");
        return addMissing(path);
    }
    auto tex = make<Texture>(path);
    const bool loaded = d.renderer().loadTexture(*tex, file);
    if (!loaded) {
        d.files().warnOnce(path, "cannot decode picture \"" + path + "\"");
        return addMissing(path);
    }
    return keep(path, tex);
}

Texture* TextureCache::keep(const std::string& path, const Ref<Texture>& tex) {
    textures_[path] = tex;
    traceTexture("add", path);
    return tex.get();
}

// The missing texture is cached, so later requests return it without trying the file again. A null
// result is not cached, and the next request tries afresh. The negated test also turns away a NaN
// size.
Texture* TextureCache::addMissing(const std::string& path) {
    const Size size = missingSize_ ? missingSize_(path) : Size{};
    if (!(size.width >= 1 && size.height >= 1)) return nullptr;
    auto tex = make<Texture>(path);
    tex->setPixelSize(int(size.width), int(size.height));
    tex->setMissing(true);
    textures_[path] = tex;
    traceTexture("missing", path);
    return tex.get();
}

Texture* TextureCache::find(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture* texture) {
    if (!texture) return;
    removeTextureForKey(texture->path());
}

void TextureCache::removeTextureForKey(const std::string& path) {
    auto it = textures_.find(path);
    if (it == textures_.end()) return;
    // Holds the texture past the erase, so that a count of one below means this local reference is
    // the last.
    Ref<Texture> keep = it->second;
    textures_.erase(it);
    // Sprites that still show it keep their reference; the GL object goes with the last one.
    if (keep->referenceCount() == 1) Director::instance().renderer().releaseTexture(*keep);
    traceTexture("remove", path);
}

int TextureCache::removeUnusedTextures() {
    // Names are gathered first because removeTextureForKey erases from the map being walked.
    std::vector<std::string> unused;
    for (auto& [path, tex] : textures_)
        if (tex->referenceCount() == 1) unused.push_back(path);
    for (auto& p : unused) removeTextureForKey(p);
    return int(unused.size());
}

// Call after a scene change. A texture goes when only the cache holds it and it was last requested
// in an earlier round: with switches_ at 4, one asked for at 3 goes, while one asked for at 4
// stays even if nothing holds it yet.
int TextureCache::removeTexturesLeftBehind() {
    std::vector<std::string> unused;
    for (auto& [path, tex] : textures_)
        if (tex->referenceCount() == 1 && askedAt_[path] < switches_) unused.push_back(path);
    for (auto& p : unused) removeTextureForKey(p);
    // Forgets the stamps of paths that are not cached, failed loads among them, so the map does
    // not keep growing.
    std::erase_if(askedAt_, [this](const auto& e) { return !textures_.count(e.first); });
    ++switches_;
    // The wanted list is renewed before the hold set by holdPrefetch is lifted.
    refreshAhead(true);
    pictures_->setHeld(false);
    return int(unused.size());
}

// Releases GPU objects even for textures that sprites still hold. The prefetch list goes too, so
// nothing is read ahead until prefetch is called again, and paths once unreadable get another try.
void TextureCache::removeAll() {
    auto& r = Director::instance().renderer();
    for (auto& [path, tex] : textures_) r.releaseTexture(*tex);
    textures_.clear();
    ahead_.clear();
    readAhead_.clear();
    unreadableAhead_.clear();
    pictures_->clear();
}

void TextureCache::reloadAllTextures() {
    auto& d = Director::instance();
    FileBytes file;
    for (auto& [path, tex] : textures_) {
        if (tex->isMissing()) continue;  // no file, nothing to upload
        // The old handle is dropped without being released, which suits a renderer whose objects
        // are already gone. The Texture object itself stays, so sprites need no update; if the
        // file cannot be read, the handle remains zero.
        tex->setHandle(0);
        if (d.files().peek(path, file)) d.renderer().loadTexture(*tex, file);
        traceTexture("reload", path);
    }
}

void TextureCache::prefetch(const std::vector<std::string>& paths) {
    ahead_ = paths;
    refreshAhead(false);
}

void TextureCache::holdPrefetch() { pictures_->setHeld(true); }

// Walks ahead_ in order and hands the worker the pictures still to be prepared. Without a decoder
// the list is empty. Bytes read on this thread are kept in readAhead_ as well, so addImage can use
// them if the worker has not finished.
void TextureCache::refreshAhead(bool letGoUnlisted) {
    auto& d = Director::instance();
    std::vector<PicturesAhead::Wanted> wanted;
    PictureDecoder decode = d.renderer().pictureDecoder();
    const std::shared_ptr<const FileSource>& source = d.files().source();
    // A source that may only be read on this thread (the phone's Java side) is read here, as far
    // as the budget goes: the worker then only decodes.
    const bool readHere = !source->readsOnAnyThread();
    size_t planned = 0;
    // What the last refresh read and the worker has not decoded yet is not read again.
    std::map<std::string, std::shared_ptr<const FileBytes>> read = std::move(readAhead_);
    // A moved-from map has no promised content. Only bytes still wanted are put back below; the
    // rest are freed with the local map.
    readAhead_.clear();
    if (decode) {
        for (const std::string& path : ahead_) {
            if (textures_.count(path)) continue;
            PicturesAhead::Wanted w{path, nullptr};
            if (pictures_->holds(path)) {
                // Decoded already: nothing to read.
            } else if (!readHere) {
                if (!d.files().exists(path)) continue;
            } else {
                if (unreadableAhead_.count(path)) continue;
                std::shared_ptr<const FileBytes> bytes = read[path];
                if (!bytes) {
                    auto fresh = std::make_shared<FileBytes>();
                    if (!d.files().peek(path, *fresh)) {
                        unreadableAhead_.insert(path);  // asked again only when a scene wants it
                        continue;
                    }
                    bytes = std::move(fresh);
                }
                int pw = 0, ph = 0;
                // Without its dimensions a picture cannot be counted against the budget.
                if (!readPngSize(*bytes, pw, ph)) continue;
                // The first one past the budget is not decoded ahead, but its bytes serve its scene.
                readAhead_[path] = bytes;
                // Counts four bytes a pixel, the decoded size and not the file's: 1024 x 1024
                // takes 4194304 bytes. Pictures the worker already holds are not added.
                planned += size_t(pw) * size_t(ph) * 4;
                if (planned > pictures_->budget()) break;
                w.bytes = std::move(bytes);
            }
            wanted.push_back(std::move(w));
        }
    }
    pictures_->want(wanted, std::move(decode), source, letGoUnlisted);
}

void TextureCache::setPrefetchBudget(size_t bytes) { pictures_->setBudget(bytes); }
size_t TextureCache::prefetchBudget() const { return pictures_->budget(); }
size_t TextureCache::prefetchedCount() const { return pictures_->heldCount(); }
size_t TextureCache::prefetchedBytes() const { return pictures_->heldBytes(); }
void TextureCache::waitForPrefetch() { pictures_->waitUntilIdle(); }

// Lists the paths that addImage is asked for while work runs, each once and in order of first
// request, cached ones included.
std::vector<std::string> TextureCache::picturesAskedBy(const std::function<void()>& work) {
    std::vector<std::string> asked;
    std::vector<std::string>* outer = std::exchange(listing_, &asked);
    // Restores the outer list even if work throws; listing_ would otherwise point at a vector that
    // is gone.
    struct Restore {
        std::vector<std::string>*& listing;
        std::vector<std::string>* outer;
        ~Restore() { listing = outer; }
    } restore{listing_, outer};
    work();
    // A nested call recorded its paths only in its own list, so they are passed outward here,
    // without duplicates.
    if (outer)
        for (const std::string& path : asked)
            if (std::find(outer->begin(), outer->end(), path) == outer->end()) outer->push_back(path);
    return asked;
}

std::vector<std::string> TextureCache::paths() const {
    std::vector<std::string> out;
    for (auto& [p, t] : textures_) out.push_back(p);
    return out;
}

}  // namespace eng
