/*
 * Draws the element's rectangle as two triangles that sample the chosen part of the texture.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::AppendMesh(std::vector<UIVertex>& out) const {
    Vector2 c[4]; // bottom-left, top-left, top-right, bottom-right
    GetRectTransform().ScreenCorners(c);
    const Color col = EffectiveColor();
    // A uvRect of {0.5, 0, 0.5, 1} shows the right half, with U running from 0.5 to 1.
    const Vector2 uv[4] = {uvRect.Min(),
                           {uvRect.x, uvRect.y + uvRect.height},
                           uvRect.Max(),
                           {uvRect.x + uvRect.width, uvRect.y}};
    for (int i : {0, 1, 2, 0, 2, 3})
        out.push_back({c[i], uv[i], col});
}

} // namespace engine
