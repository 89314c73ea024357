// Every GL texture of the renderer, named by handle: the slot the texture lives in and the slot's
// generation. The generation moves on whenever the slot's pixels or its GL name change (a picture
// or a label made again, a render target drawn into, a lost context), so a handle kept from an
// earlier frame either still means the very same pixels or matches nothing: a GL name deleted and
// handed out again for another picture can never pass for the old one.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

namespace gles {

struct TextureHandle {
    uint32_t slot = 0;  // 0: no texture
    uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    bool operator==(const TextureHandle&) const = default;
};

class TexturePool {
public:
    TexturePool() = default;
    TexturePool(const TexturePool&) = delete;
    TexturePool& operator=(const TexturePool&) = delete;
    // Deletes what is still alive (the context is current while its renderer goes).
    ~TexturePool();

    // A new texture of `width` × `height` premultiplied RGBA pixels (none: left undefined, for a
    // render target), filtered linearly, clamped, without mipmaps, as GL ES 2 needs for any size.
    TextureHandle make(int width, int height, const uint8_t* rgba);
    // Deletes the texture; the handle and every copy of it go stale. A stale handle does nothing.
    void release(TextureHandle h);
    // The texture's pixels were drawn anew (a render target): the handle that now names them.
    TextureHandle repainted(TextureHandle h);
    // The GL name to bind; 0 for a stale handle.
    GLuint name(TextureHandle h) const { return live(h) ? slots_[h.slot - 1].name : 0; }
    // The handle that names what the slot holds now (how a texture refers to its slot).
    TextureHandle current(uint32_t slot) const {
        return slot && slot <= slots_.size() && slots_[slot - 1].name ? TextureHandle{slot, slots_[slot - 1].generation}
                                                                      : TextureHandle{};
    }
    bool live(TextureHandle h) const {
        return h.slot && h.slot <= slots_.size() && slots_[h.slot - 1].name &&
               slots_[h.slot - 1].generation == h.generation;
    }
    // Samples the texture, which is bound, nearest or filtered; set only when that differs from
    // what was set last.
    void useFilter(TextureHandle h, bool nearest);
    // The context that owned the names is gone: every handle goes stale, nothing is deleted.
    void forget();
    int count() const { return int(slots_.size() - free_.size()); }

private:
    struct Slot {
        GLuint name = 0;  // 0: free
        uint32_t generation = 0;
        bool nearest = false;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace gles
