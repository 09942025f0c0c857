#pragma once
// The materials and skies of the city, made once per run and shared by every visit.
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include <vector>

namespace content {

struct CityLook {
    engine::Ref<engine::Material> ground, road;
    std::vector<engine::Ref<engine::Material>> facades;
    std::vector<engine::Ref<engine::Material>> skies; // the first is the one the city is made with
};

CityLook MakeCityLook();

} // namespace content
