#pragma once
// A picture for the UI: a texture and the part of it to show.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"
#include <string>

namespace engine {

class Sprite : public Object {
public:
    Sprite(std::string name, Texture& texture, Rect uv = {0, 0, 1, 1})
        : Object(std::move(name)), texture(&texture), uvRect(uv) {}

    // A sprite showing the whole texture, owned by the engine's resources.
    static Sprite& Create(std::string name, Texture& texture, Rect uv = {0, 0, 1, 1});

    Ref<Texture> texture;
    Rect uvRect; // normalised texture coordinates
};

} // namespace engine
