/*
 * Hands out GL textures as slot and generation pairs, recycling slots through a free list. A slot
 * number is its index in slots_ plus one. make() leaves its texture bound, while useFilter()
 * changes whatever is bound, so its caller binds first.
 */
#include "texture_pool.h"

namespace gles {

TexturePool::~TexturePool() {
    for (const Slot& s : slots_)
        if (s.name) glDeleteTextures(1, &s.name);
}

TextureHandle TexturePool::make(int width, int height, const uint8_t* rgba) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slots_.emplace_back();
        slot = uint32_t(slots_.size());
    }
    Slot& s = slots_[slot - 1];
    glGenTextures(1, &s.name);
    // Counts on across reuse: a first make() returns {1, 1}, release() moves the slot to 2, and
    // the next make() there returns {1, 3}.
    ++s.generation;
    // Matches the GL_LINEAR set below; a stale true would make useFilter() skip a needed change.
    s.nearest = false;
    glBindTexture(GL_TEXTURE_2D, s.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return {slot, s.generation};
}

void TexturePool::release(TextureHandle h) {
    if (!live(h)) return;
    Slot& s = slots_[h.slot - 1];
    glDeleteTextures(1, &s.name);
    s.name = 0;
    ++s.generation;
    free_.push_back(h.slot);
}

TextureHandle TexturePool::repainted(TextureHandle h) {
    if (!live(h)) return {};
    // The GL name stays, but h is stale from here on, so the caller must keep the returned handle.
    return {h.slot, ++slots_[h.slot - 1].generation};
}

void TexturePool::useFilter(TextureHandle h, bool nearest) {
    if (!live(h)) return;
    Slot& s = slots_[h.slot - 1];
    if (s.nearest == nearest) return;
    const GLint f = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    s.nearest = nearest;
}

void TexturePool::forget() {
    // The loop lists every slot again; one left in twice would be handed to two textures.
    free_.clear();
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        // Slots already free moved on in release().
        if (s.name) ++s.generation;
        s.name = 0;
        free_.push_back(i + 1);
    }
}

}  // namespace gles
