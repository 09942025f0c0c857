/*
 * Hands the asset registry builder functions that fill in a root object they are given: two
 * resources and the advert template.
 */
#include "content/services/ServicesContent.h"
#include "content/services/MessageDialog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/services/AdManager.h"
#include "game/services/BasicMediationManager.h"
#include "game/services/GameService.h"
#include "game/services/PopupDialogCanvas.h"
#include <string>

namespace content {

void RegisterServicesContent(engine::Engine& engine) {
    engine::Assets& assets = engine.GetAssets();
    // The key is read from the class's own singletonAttribute, so the registered name follows the
    // class if that name changes. The popup below is keyed the same way.
    assets.AddResource(std::string(game::GameService::singletonAttribute.Name),
                       [](engine::GameObject& root) { root.AddComponent<game::GameService>(); });
    assets.AddResource(std::string(game::PopupDialogCanvas::singletonAttribute.Name), BuildMessageDialog);
    assets.AddTemplate(std::string(AdServiceAddress), [](engine::GameObject& root) {
        root.AddComponent<game::AdManager>();
        engine::GameObject::Create("Mediation", root).AddComponent<game::BasicMediationManager>();
    });
}

} // namespace content
