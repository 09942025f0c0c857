/*
 * Registers a template for each of four managers, keyed by the manager's own Address. Each
 * callback adds the matching component to the root object it receives.
 */
#include "content/Catalogues.h"
#include "engine/core/Assets.h"
#include "game/core/ExtraDataManager.h"
#include "game/core/ExtraMaterialManager.h"
#include "game/core/ExtraResourceManager.h"
#include "game/player/input/ExtraInputManager.h"
#include <string>

namespace content {

// The component type in a callback must be the class whose Address is the key, or a lookup by that
// address would yield the wrong manager.
void RegisterServices(engine::Assets& assets) {
    assets.AddTemplate(std::string(game::ExtraDataManager::Address),
                       [](engine::GameObject& root) { root.AddComponent<game::ExtraDataManager>(); });
    assets.AddTemplate(std::string(game::ExtraResourceManager::Address),
                       [](engine::GameObject& root) { root.AddComponent<game::ExtraResourceManager>(); });
    assets.AddTemplate(std::string(game::ExtraMaterialManager::Address),
                       [](engine::GameObject& root) { root.AddComponent<game::ExtraMaterialManager>(); });
    assets.AddTemplate(std::string(game::ExtraInputManager::Address),
                       [](engine::GameObject& root) { root.AddComponent<game::ExtraInputManager>(); });
}

} // namespace content
