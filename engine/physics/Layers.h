#pragma once
// Collision layers and masks over them. A layer is an index 0..31 kept on each game object; a
// mask has one bit per layer. The engine names layers 0..2 itself; content names the others and
// sets which layers collide, when it loads (PhysicsWorld::SetLayerName, IgnoreLayerCollision).
#include <initializer_list>
#include <string_view>

namespace engine {

inline constexpr int kLayerCount = 32;

namespace layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 1; // left out of the default query mask
inline constexpr int UI = 2;
inline constexpr int FirstUserLayer = 3; // the first layer content may name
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

    // The current engine's names. -1 for a name no layer carries.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or an index out of range.
    static std::string_view LayerToName(int layer);
    // Unknown names are logged and add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

} // namespace engine
