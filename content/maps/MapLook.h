#pragma once
// The materials and skies a map is drawn with, made once per run and shared by every visit.
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include <vector>

namespace content {

struct MapLook {
    engine::Ref<engine::Material> ground, road;
    std::vector<engine::Ref<engine::Material>> facades; // taken in turn, block by block
    std::vector<engine::Ref<engine::Material>> skies;   // the first is the one the map is made with
};

} // namespace content
