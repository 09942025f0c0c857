#pragma once
// A palette: the colours a RandomizeColor picks from. Designers make one per kind of object
// (car paints, clothes, bench woods) and share it.
#include "engine/core/Assets.h"
#include "engine/core/Math.h"
#include <vector>

namespace game {

class CustomColorOptions : public engine::DataAsset {
public:
    using DataAsset::DataAsset;
    std::vector<engine::Color> colors;
};

} // namespace game
