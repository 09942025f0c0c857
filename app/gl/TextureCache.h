#pragma once
// GL copies of the engine's textures, uploaded on first use and again when a texture's pixels
// change; copies of destroyed or long-unused textures are freed. A texture a camera draws into
// lives on the GPU only, as a render target that samplers read in place of its pixels.
#include "app/gl/GlObjects.h"
#include "app/gl/RenderTarget.h"
#include "engine/core/Ref.h"
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {
class Texture;
}

namespace app::gl {

class TextureCache {
public:
    static constexpr std::uint64_t kUnusedFrames = 600;

    // The GL name of a texture, or 0 for none.
    unsigned Get(engine::Texture* texture);
    // The target a camera draws the texture into, sized to it; null with `error` when the
    // driver refuses one of that size.
    RenderTarget* TargetFor(engine::Texture& texture, std::string& error);
    // Once per frame: frees what is gone or unused.
    void EndFrame();
    size_t Size() const { return entries.size(); }

private:
    struct Entry {
        engine::Ref<engine::Texture> source;
        GlTexture texture;
        std::unique_ptr<RenderTarget> target;
        std::uint32_t version = 0;
        std::uint64_t lastUse = 0;
    };
    std::unordered_map<std::uint64_t, Entry> entries;
    std::uint64_t frame = 0;
};

} // namespace app::gl
