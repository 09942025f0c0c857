/*
 * Builds the primitive meshes in code and validates any mesh's arrays. The builders append
 * vertices and indices to the mesh they are given, so several can add parts to one shape, as the
 * cylinder does with its side and two caps. Finish then checks the arrays and computes the bounds.
 * Primitive runs this once per type and keeps the result in a cache held by the engine.
 */
#include "engine/render/Mesh.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// One slot per primitive type, indexed by the enum's value.
class PrimitiveCache : public EngineSystem {
public:
    std::array<Ref<Mesh>, 6> meshes;
};

void AddVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& t) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(t);
}

// Splits the quad along a-c. The corners must go round so that (b - a) x (c - a) points out of the
// visible side; the builders here all keep that order, in line with their normals.
void AddQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.triangles.insert(m.triangles.end(), {a, b, c, a, c, d});
}

void BuildBox(Mesh& m) {
    // Each face: normal, and two axes spanning it so that (u x v) = normal.
    const Vector3 faces[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                 {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                 {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    // Faces share no vertices, since each corner needs a different normal per face: 6 x 4 = 24
    // vertices. For the +x face the first corner is (1, -1, 1) * 0.5.
    for (const auto& f : faces) {
        const Vector3 n = f[0], u = f[1], v = f[2];
        const auto base = std::uint32_t(m.vertices.size());
        AddVertex(m, (n - u - v) * 0.5f, n, {0, 0});
        AddVertex(m, (n + u - v) * 0.5f, n, {1, 0});
        AddVertex(m, (n + u + v) * 0.5f, n, {1, 1});
        AddVertex(m, (n - u + v) * 0.5f, n, {0, 1});
        AddQuad(m, base, base + 1, base + 2, base + 3);
    }
}

// A surface of revolution about y: rings from bottom to top, each with a radius and height.
void BuildRevolution(Mesh& m, const std::vector<std::pair<float, float>>& rings,
                     const std::vector<Vector2>& ringNormals, int segments) {
    // Indices are offset by what the mesh already holds, so the surface can be added to a mesh
    // with other parts.
    const auto base = std::uint32_t(m.vertices.size());
    for (size_t r = 0; r < rings.size(); ++r) {
        // The first column is repeated at the end so that u can reach 1 at the seam instead of
        // running back to 0; 24 segments make 25 vertices per ring.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * float(s) / float(segments);
            const Vector3 dir(std::sin(a), 0, std::cos(a));
            const Vector2 nn = ringNormals[r];
            // v is spread evenly by ring number, not by height, and needs at least two rings to
            // avoid dividing by zero.
            AddVertex(m, dir * rings[r].first + Vector3(0, rings[r].second, 0),
                      glm::normalize(dir * nn.x + Vector3(0, nn.y, 0)),
                      {float(s) / float(segments), float(r) / float(rings.size() - 1)});
        }
    }
    const auto stride = std::uint32_t(segments + 1);
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
        for (std::uint32_t s = 0; s < std::uint32_t(segments); ++s) {
            // a and b lie on the lower ring, d and c above them. This order faces outwards only
            // while the rings run from bottom to top.
            const std::uint32_t a = base + r * stride + s, b = a + 1, c = a + stride + 1, d = a + stride;
            AddQuad(m, a, b, c, d);
        }
}

// A fan around a centre vertex. It has its own rim, because the side's vertices at the same places
// carry normals pointing outwards rather than up or down.
void AddCap(Mesh& m, float y, float radius, bool up, int segments) {
    const Vector3 n(0, up ? 1.0f : -1.0f, 0);
    const auto centre = std::uint32_t(m.vertices.size());
    AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * float(s) / float(segments);
        AddVertex(m, {std::sin(a) * radius, y, std::cos(a) * radius}, n,
                  {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (std::uint32_t s = 0; s < std::uint32_t(segments); ++s) {
        const std::uint32_t a = centre + 1 + s, b = a + 1;
        // Seen from above the rim runs anticlockwise, so the lower cap swaps two corners to face
        // down.
        if (up)
            m.triangles.insert(m.triangles.end(), {centre, a, b});
        else
            m.triangles.insert(m.triangles.end(), {centre, b, a});
    }
}

void BuildSphere(Mesh& m, float radius, float yBelow, float yAbove, int stacks, int segments) {
    // Lower hemisphere rings centred at yBelow, upper at yAbove (equal for a sphere).
    std::vector<std::pair<float, float>> rings;
    std::vector<Vector2> normals;
    for (int i = 0; i <= stacks; ++i) {
        // Needs an even number of stacks, as only then does a ring fall on the equator: with 16 it
        // is i = 8. The capsule ends up with 18 rings, the sphere with 17.
        if (2 * i == stacks && yAbove != yBelow) {
            // The capsule's straight middle: the equator twice, once per hemisphere.
            rings.emplace_back(radius, yBelow);
            normals.emplace_back(1, 0);
            rings.emplace_back(radius, yAbove);
            normals.emplace_back(1, 0);
            continue;
        }
        // Latitude from -90 degrees at the bottom pole to +90 at the top. The cosine gives the
        // ring's radius and the sine its height, and the same pair is the normal, as on any
        // sphere.
        const float phi = -kPi / 2 + kPi * float(i) / float(stacks);
        const float centre = 2 * i < stacks ? yBelow : yAbove;
        rings.emplace_back(std::cos(phi) * radius, centre + std::sin(phi) * radius);
        normals.emplace_back(std::cos(phi), std::sin(phi));
    }
    BuildRevolution(m, rings, normals, segments);
}

// A 10 by 10 square facing up, centred on the origin. x and z fall from 5 to -5 while u and v rise
// from 0 to 1. Ten cells give 11 x 11 = 121 vertices and 200 triangles.
void BuildPlane(Mesh& m, int cells) {
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            AddVertex(m, {5.0f - 10.0f * float(x) / float(cells), 0, 5.0f - 10.0f * float(z) / float(cells)},
                      {0, 1, 0}, {float(x) / float(cells), float(z) / float(cells)});
    const auto stride = std::uint32_t(cells + 1);
    for (std::uint32_t z = 0; z < std::uint32_t(cells); ++z)
        for (std::uint32_t x = 0; x < std::uint32_t(cells); ++x) {
            const std::uint32_t a = z * stride + x;
            AddQuad(m, a, a + stride, a + stride + 1, a + 1);
        }
}

} // namespace

Mesh& Mesh::Create(std::string name) {
    return Resources::Shared().Create<Mesh>(std::move(name));
}

// Call after changing the arrays, or the bounds and version stay those of the old shape. Normals
// and uv may be left empty but otherwise need one entry per vertex.
bool Mesh::Finish() {
    // Raised before the checks, so a rejected mesh gets a new version too, while its bounds keep
    // their earlier value.
    ++version;
    const size_t n = vertices.size();
    if ((!normals.empty() && normals.size() != n) || (!uv.empty() && uv.size() != n) ||
        triangles.size() % 3) {
        Log::Error("mesh \"{}\" has mismatched arrays", Name());
        return false;
    }
    for (std::uint32_t i : triangles)
        if (i >= n) {
            Log::Error("mesh \"{}\" indexes vertex {} of {}", Name(), i, n);
            return false;
        }
    // Leaves before vertices[0] is read; a mesh without vertices gets a zero box at the origin.
    if (n == 0) {
        bounds = {};
        return true;
    }
    Vector3 mn = vertices[0], mx = vertices[0];
    for (const auto& v : vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    bounds = Bounds::FromMinMax(mn, mx);
    return true;
}

// Every caller receives the same mesh, so editing it changes all users of that primitive.
Mesh& Mesh::Primitive(PrimitiveType type) {
    auto& cache = Engine::Get().GetSystem<PrimitiveCache>();
    Ref<Mesh>& slot = cache.meshes[size_t(type)];
    if (Mesh* m = slot.Get()) return *m;
    // Follows the order of PrimitiveType, as the enum's value picks the name and the cache slot
    // alike.
    static const char* names[] = {"Box", "Sphere", "Capsule", "Cylinder", "Quad", "Plane"};
    Mesh& m = Create(names[size_t(type)]);
    switch (type) {
    case PrimitiveType::Box:
        BuildBox(m);
        break;
    case PrimitiveType::Sphere:
        BuildSphere(m, 0.5f, 0, 0, 16, 24);
        break;
    case PrimitiveType::Capsule:
        // Hemispheres of radius 0.5 centred at -0.5 and 0.5 make a capsule 2 high, the same height
        // as the cylinder.
        BuildSphere(m, 0.5f, -0.5f, 0.5f, 16, 24);
        break;
    case PrimitiveType::Cylinder:
        BuildRevolution(m, {{0.5f, -1.0f}, {0.5f, 1.0f}}, {{1, 0}, {1, 0}}, 24);
        AddCap(m, 1.0f, 0.5f, true, 24);
        AddCap(m, -1.0f, 0.5f, false, 24);
        break;
    case PrimitiveType::Quad:
        // Faces -z, so the corners go up the left side first, the reverse of the usual order seen
        // from +z.
        AddVertex(m, {-0.5f, -0.5f, 0}, {0, 0, -1}, {0, 0});
        AddVertex(m, {-0.5f, 0.5f, 0}, {0, 0, -1}, {0, 1});
        AddVertex(m, {0.5f, 0.5f, 0}, {0, 0, -1}, {1, 1});
        AddVertex(m, {0.5f, -0.5f, 0}, {0, 0, -1}, {1, 0});
        AddQuad(m, 0, 1, 2, 3);
        break;
    case PrimitiveType::Plane:
        BuildPlane(m, 10);
        break;
    }
    // Has to come after the builders, as it derives the bounds from the finished vertices.
    m.Finish();
    slot = &m;
    return m;
}

} // namespace engine
