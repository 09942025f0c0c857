/*
 * Builds a named sprite through the shared Resources and returns a reference to it.
 */
#include "engine/ui/Sprite.h"
#include "engine/core/Resources.h"

namespace engine {

Sprite& Sprite::Create(std::string name, Texture& texture, Rect uv) {
    return Resources::Shared().Create<Sprite>(std::move(name), texture, uv);
}

} // namespace engine
