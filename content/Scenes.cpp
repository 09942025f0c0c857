/*
 * Ties each scene's index and name to its builder. The city's map and look are made once at
 * registration and kept inside the lambda that builds from them.
 */
#include "content/Scenes.h"
#include "content/Catalogues.h"
#include "content/maps/BuildMap.h"
#include "content/maps/city/City.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(kBootIndex, "Boot", BuildBoot);
    scenes.Register(kMainMenuIndex, "MainMenu", BuildMainMenu);
    scenes.Register(kCityIndex, kCityName,
                    [map = CityMap(), look = MakeCityLook()](engine::Scene& s) { BuildMap(s, map, look); });
}

} // namespace content
