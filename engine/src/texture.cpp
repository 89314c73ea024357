#include "engine/texture.h"

#include "engine/director.h"

namespace eng {

Texture::~Texture() {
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

Ref<SpriteFrame> SpriteFrame::create(const std::string& file, Rect rect) {
    return create(Ref<Texture>(Director::instance().textureCache().addImage(file)), rect);
}

static void traceTexture(const char* op, const std::string& file) {
    auto& d = Director::instance();
    if (d.tracing()) d.trace(Json::object().set("ev", "texture").set("op", op).set("file", file));
}

Texture* TextureCache::addImage(const std::string& path) {
    askedAt_[path] = switches_;
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    auto& d = Director::instance();
    std::string full = d.files().fullPath(path);
    if (full.empty()) return nullptr;
    auto tex = make<Texture>(path, full);
    if (!d.renderer().loadTexture(*tex)) {
        d.files().warnMissing(path);
        return nullptr;
    }
    textures_[path] = tex;
    traceTexture("add", path);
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
    Ref<Texture> keep = it->second;
    textures_.erase(it);
    // Sprites that still show it keep their reference; the GL object goes with the last one.
    if (keep->referenceCount() == 1) Director::instance().renderer().releaseTexture(*keep);
    traceTexture("remove", path);
}

int TextureCache::removeUnusedTextures() {
    std::vector<std::string> unused;
    for (auto& [path, tex] : textures_)
        if (tex->referenceCount() == 1) unused.push_back(path);
    for (auto& p : unused) removeTextureForKey(p);
    return int(unused.size());
}

int TextureCache::removeTexturesLeftBehind() {
    std::vector<std::string> unused;
    for (auto& [path, tex] : textures_)
        if (tex->referenceCount() == 1 && askedAt_[path] < switches_) unused.push_back(path);
    for (auto& p : unused) removeTextureForKey(p);
    std::erase_if(askedAt_, [this](const auto& e) { return !textures_.count(e.first); });
    ++switches_;
    return int(unused.size());
}

void TextureCache::removeAll() {
    auto& r = Director::instance().renderer();
    for (auto& [path, tex] : textures_) r.releaseTexture(*tex);
    textures_.clear();
}

void TextureCache::reloadAllTextures() {
    auto& r = Director::instance().renderer();
    for (auto& [path, tex] : textures_) {
        tex->setHandle(0);
        r.loadTexture(*tex);
        traceTexture("reload", path);
    }
}

std::vector<std::string> TextureCache::paths() const {
    std::vector<std::string> out;
    for (auto& [p, t] : textures_) out.push_back(p);
    return out;
}

}  // namespace eng
