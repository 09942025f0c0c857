#pragma once
// The city's passers-by: templates of several kinds of person (office workers, casual walkers,
// workmen, students, old folk), each copy dressed at random from its kind's palettes, every one
// a kit AI person with the game's enemy control. Addressed "People/<Kind>" and labelled
// "Pedestrian", so a spawner finds them all.
#include <string_view>

namespace engine {
class Assets;
}

namespace content {

inline constexpr std::string_view kPedestrianLabel = "Pedestrian";
inline constexpr std::string_view kPedestrianBehaviourAddress = "AI/Pedestrian";

void RegisterPedestrians(engine::Assets& assets);

} // namespace content
