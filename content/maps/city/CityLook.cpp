/*
 * Creates the city's materials and its four gradient skies and returns pointers to them in one
 * MapLook.
 */
#include "content/maps/city/City.h"
#include "engine/render/RenderSettings.h"

namespace content {

MapLook MakeCityLook() {
    using engine::Color;
    using engine::Material;
    // Nothing here is shared between calls: each call runs every Create and MakeGradientSky again,
    // so one look per map is enough.
    MapLook look;
    look.ground = &Material::Create("CityGround", Color{0.32f, 0.36f, 0.30f, 1});
    look.road = &Material::Create("CityRoad", Color{0.16f, 0.16f, 0.18f, 1});
    // All four facade materials carry the same name and differ only in colour, so the name cannot
    // tell them apart.
    for (Color c : {Color{0.72f, 0.70f, 0.66f, 1}, Color{0.55f, 0.60f, 0.68f, 1},
                    Color{0.68f, 0.52f, 0.42f, 1}, Color{0.45f, 0.47f, 0.50f, 1}})
        look.facades.emplace_back(&Material::Create("CityFacade", c));
    // Index 0 is day, 1 dusk, 2 overcast and 3 night; a sky inserted before the end renumbers
    // those after it.
    look.skies = {
        &engine::RenderSettings::MakeGradientSky("SkyDay", {0.25f, 0.50f, 0.90f, 1}, {0.75f, 0.85f, 0.95f, 1},
                                                 {0.35f, 0.35f, 0.35f, 1}),
        &engine::RenderSettings::MakeGradientSky("SkyDusk", {0.20f, 0.20f, 0.45f, 1},
                                                 {0.95f, 0.55f, 0.30f, 1}, {0.25f, 0.20f, 0.20f, 1}),
        &engine::RenderSettings::MakeGradientSky("SkyOvercast", {0.55f, 0.58f, 0.62f, 1},
                                                 {0.78f, 0.80f, 0.82f, 1}, {0.40f, 0.40f, 0.40f, 1}),
        &engine::RenderSettings::MakeGradientSky("SkyNight", {0.02f, 0.03f, 0.10f, 1},
                                                 {0.10f, 0.12f, 0.25f, 1}, {0.05f, 0.05f, 0.06f, 1}),
    };
    return look;
}

} // namespace content
