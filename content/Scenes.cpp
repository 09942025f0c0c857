#include "content/Scenes.h"
#include "content/Catalogues.h"
#include "content/CityLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(kBootIndex, "Boot", BuildBoot);
    scenes.Register(kMainMenuIndex, "MainMenu", BuildMainMenu);
    scenes.Register(kCityIndex, kCityName, [look = MakeCityLook()](engine::Scene& s) { BuildCity(s, look); });
}

} // namespace content
