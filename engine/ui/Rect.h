/*
 * Derives the far corner and centre from the stored corner and size, without correcting negative
 * sizes.
 */
#pragma once
// An axis-aligned rectangle: position of its minimum corner and its size.
#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    // Expects mn below mx on both axes; swapped corners give a negative size, and such a rectangle
    // contains no point.
    static Rect FromMinMax(const Vector2& mn, const Vector2& mx) {
        return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
    }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside, so rectangles that touch both contain their shared border.
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

} // namespace engine
