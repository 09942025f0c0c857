#pragma once
// The service objects and dialogs of adverts, analytics and remote configuration.
#include <string_view>

namespace engine {
class Engine;
}

namespace content {

// The advert service's template: the AdManager with its mediation layer on the first child.
inline constexpr std::string_view AdServiceAddress = "System/PfAdManager";

void RegisterServicesContent(engine::Engine& engine);

} // namespace content
