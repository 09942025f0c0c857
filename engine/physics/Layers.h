#pragma once
// The 32 collision layers of the game and masks over them. A layer is an index 0..31 kept on
// each game object; a mask has one bit per layer.
#include <initializer_list>
#include <string_view>

namespace engine {

inline constexpr int kLayerCount = 32;

namespace layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 1; // left out of the default query mask
inline constexpr int UI = 2;
inline constexpr int Player = 3;
inline constexpr int Enemy = 4;
inline constexpr int Obstacle = 5;
inline constexpr int Corpse = 6;
inline constexpr int MiniMap = 7;
inline constexpr int Vehicle = 8;
inline constexpr int Ground = 9;
inline constexpr int RoadNode = 10;
inline constexpr int Trigger = 11;
inline constexpr int Ragdoll = 12;
inline constexpr int Projectile = 13;
inline constexpr int Pickup = 14;
} // namespace layers

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value & (1 << layer)) != 0;
    }

    static constexpr int Everything = ~0;
    static constexpr int Nothing = 0;
    static constexpr int DefaultRaycastLayers = ~(1 << layers::IgnoreRaycast);

    // -1 for a name no layer carries.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or an index out of range.
    static std::string_view LayerToName(int layer);
    // Unknown names are logged and add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

} // namespace engine
