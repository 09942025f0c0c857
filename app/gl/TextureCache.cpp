/*
 * Maps engine textures, by instance id, to GL textures or render targets. Get uploads when the
 * stored version differs from the texture's, and TargetFor switches an entry over to a render
 * target. EndFrame advances the frame counter that both stamp into entries, and drops stale ones.
 */
#include "app/gl/TextureCache.h"
#include "engine/render/Texture.h"
#include <GL/glcorearb.h>

namespace app::gl {

namespace {
void Upload(const engine::Texture& t, GLuint id) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of an engine texture is its bottom, as GL expects.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.Pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}
} // namespace

unsigned TextureCache::Get(engine::Texture* texture) {
    if (!texture) return 0;
    Entry& e = entries[texture->InstanceId()];
    e.lastUse = frame;
    // A render target takes precedence, so the texture's own pixels and version no longer matter.
    if (e.target) return e.target->ColorTexture();
    if (!e.texture) {
        e.source = texture;
        e.texture = MakeTexture();
        Upload(*texture, e.texture.Id());
        e.version = texture->Version();
    } else if (e.version != texture->Version()) {
        Upload(*texture, e.texture.Id());
        e.version = texture->Version();
    }
    return e.texture.Id();
}

RenderTarget* TextureCache::TargetFor(engine::Texture& texture, std::string& error) {
    Entry& e = entries[texture.InstanceId()];
    e.lastUse = frame;
    e.source = &texture;
    if (!e.target) {
        e.texture.Reset(); // from now on the camera's picture stands for the pixels
        e.target = std::make_unique<RenderTarget>();
    }
    // Runs on every call, so the target follows a change in the texture's size, and a refused size
    // is tried again next time.
    if (!e.target->Resize(texture.Width(), texture.Height(), error)) return nullptr;
    return e.target.get();
}

void TextureCache::EndFrame() {
    ++frame;
    // An entry last used in frame 100 goes when the counter reaches 701, since 601 exceeds 600.
    // Its render target and picture go with it.
    std::erase_if(entries, [&](const auto& kv) {
        return !kv.second.source || frame - kv.second.lastUse > kUnusedFrames;
    });
}

} // namespace app::gl
