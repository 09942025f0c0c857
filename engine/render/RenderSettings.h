#pragma once
// The look of the scene as a whole: its sky material, ambient light and the sun. A scene's
// builder sets them; the sky is kept until another scene sets its own.
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace engine {

class RenderSettings : public EngineSystem {
public:
    static RenderSettings& Get();

    Ref<Material> skybox; // "Sky" shader: "_TopColor", "_HorizonColor", "_BottomColor"
    Color ambientLight{0.4f, 0.4f, 0.45f, 1};
    Ref<Light> sun; // null: the first enabled directional light
    bool fog = false;
    Color fogColor{0.6f, 0.7f, 0.8f, 1};
    float fogDensity = 0.01f;

    // A sky material blending from the horizon up and down, for scenes without a texture.
    static Material& MakeGradientSky(std::string name, const Color& top, const Color& horizon,
                                     const Color& bottom);
};

} // namespace engine
