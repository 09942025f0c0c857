#include "content/Scenes.h"
#include "content/Catalogues.h"
#include "content/CityLook.h"
#include "content/SceneAdvance.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes) {
    // Until the real start-up and menu exist, both step straight on towards the city.
    scenes.Register(kBootIndex, "Boot", [](engine::Scene&) {
        auto& advance = engine::GameObject::Create("Boot").AddComponent<SceneAdvance>();
        advance.next = kCityName;
        advance.createProfile = true;
    });
    scenes.Register(kMainMenuIndex, "MainMenu", [](engine::Scene&) {
        auto& advance = engine::GameObject::Create("MainMenu").AddComponent<SceneAdvance>();
        advance.next = kCityName;
        advance.delaySeconds = 1.0;
    });
    scenes.Register(kCityIndex, kCityName, [look = MakeCityLook()](engine::Scene& s) { BuildCity(s, look); });
}

} // namespace content
