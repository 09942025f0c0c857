#pragma once
// The city: its layout and its materials.
#include "content/maps/MapDefinition.h"
#include "content/maps/MapLook.h"

namespace content {

MapDefinition CityMap();
MapLook MakeCityLook();

} // namespace content
