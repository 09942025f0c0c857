#pragma once
// Triangle geometry in local space: positions, normals, texture coordinates and indices, with
// its bounding box. The built-in shapes (box, sphere, capsule, cylinder, quad, plane) are made
// once per engine and shared.
#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Quad, Plane };

class Mesh : public Object {
public:
    explicit Mesh(std::string name) : Object(std::move(name)) {}
    static Mesh& Create(std::string name);
    // Box: unit cube. Sphere: diameter 1. Capsule and cylinder: diameter 1, height 2, along y.
    // Quad: 1 x 1 in the xy plane facing -z. Plane: 10 x 10 in the xz plane facing up.
    static Mesh& Primitive(PrimitiveType type);

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> triangles; // three indices a triangle, counter-clockwise from outside

    // Recomputes the bounds and checks the arrays agree; false (logged) when they do not.
    bool Finish();
    const Bounds& LocalBounds() const { return bounds; }
    size_t TriangleCount() const { return triangles.size() / 3; }
    // Bumped by Finish so the client knows when to upload again.
    std::uint32_t Version() const { return version; }

private:
    Bounds bounds;
    std::uint32_t version = 0;
};

} // namespace engine
