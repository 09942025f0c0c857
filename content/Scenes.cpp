#include "content/Scenes.h"
#include "content/Catalogues.h"
#include "content/CityLook.h"
#include "content/SceneAdvance.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes) {
    // Until start-up has its consent and advert steps, it makes the profile and opens the menu.
    scenes.Register(kBootIndex, "Boot", [](engine::Scene&) {
        auto& advance = engine::GameObject::Create("Boot").AddComponent<SceneAdvance>();
        advance.next = "MainMenu";
        advance.createProfile = true;
    });
    scenes.Register(kMainMenuIndex, "MainMenu", BuildMainMenu);
    scenes.Register(kCityIndex, kCityName, [look = MakeCityLook()](engine::Scene& s) { BuildCity(s, look); });
}

} // namespace content
