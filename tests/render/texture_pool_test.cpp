// The renderer's texture handles: a handle names the very pixels it was given for, or nothing.
#include <GLES2/gl2.h>

#include "render_fixture.h"
#include "texture_pool.h"

namespace rt {
namespace {

using gles::TextureHandle;
using gles::TexturePool;

using TexturePoolTest = RenderTest;  // for its GL context

TEST_F(TexturePoolTest, AHandleNamesItsPixelsOrNothing) {
    const uint8_t red[4] = {255, 0, 0, 255};
    TexturePool pool;
    const TextureHandle first = pool.make(1, 1, red);
    ASSERT_TRUE(pool.live(first));
    const GLuint firstName = pool.name(first);
    EXPECT_NE(firstName, 0u);

    // Released and its slot handed out again: the old handle no longer matches the new picture,
    // though slot (and, often, GL name) are the same.
    pool.release(first);
    const TextureHandle second = pool.make(1, 1, red);
    EXPECT_EQ(second.slot, first.slot);
    EXPECT_NE(second, first);
    EXPECT_FALSE(pool.live(first));
    EXPECT_EQ(pool.name(first), 0u);
    EXPECT_EQ(pool.current(second.slot), second);

    // A stale handle released again leaves the slot's new texture alone.
    pool.release(first);
    ASSERT_TRUE(pool.live(second));
    EXPECT_EQ(glIsTexture(pool.name(second)), GL_TRUE);

    // Drawn into: the same GL name, another handle.
    const TextureHandle repainted = pool.repainted(second);
    EXPECT_NE(repainted, second);
    EXPECT_FALSE(pool.live(second));
    EXPECT_EQ(pool.name(repainted), pool.name(pool.current(second.slot)));

    // A lost context takes every name: nothing matches any more, and nothing is deleted.
    const TextureHandle other = pool.make(1, 1, red);
    const GLuint names[2] = {pool.name(repainted), pool.name(other)};
    pool.forget();
    EXPECT_FALSE(pool.live(repainted));
    EXPECT_FALSE(pool.live(other));
    EXPECT_EQ(pool.count(), 0);
    EXPECT_EQ(glIsTexture(names[1]), GL_TRUE);
    const TextureHandle after = pool.make(1, 1, red);
    EXPECT_NE(after, other);
    EXPECT_NE(after, repainted);
    glDeleteTextures(2, names);
}

}  // namespace
}  // namespace rt
