#include "content/world/StreetFurniture.h"
#include "content/PhysicsLayers.h"
#include "content/characters/SharedParts.h"
#include "content/maps/MapDefinition.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/world/CustomColorOptions.h"
#include "game/world/DrawDistance.h"
#include "game/world/FaceTowardCam.h"
#include "game/world/RandomModel.h"
#include "game/world/RandomizeColor.h"
#include "game/world/SimpleShadow.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace content {

namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;

// Pieces stand this far into the pavement from the street's edge, so walkers keep the inner
// part and nothing reaches into a lane.
constexpr float kKerbInset = 0.45f;
// A bus stop on one side of every this many blocks.
constexpr int kBlocksPerBusStop = 2;
// A lot's pieces are drawn only while the camera is this near them.
constexpr float kDrawDistance = 50;

// A fixed scatter, the same on every run: which kind of piece stands in which place.
std::uint32_t Scatter(int a, int b, int c, int d) {
    std::uint32_t h = std::uint32_t(a * 73856093) ^ std::uint32_t(b * 19349663) ^
                      std::uint32_t(c * 83492791) ^ std::uint32_t(d * 2654435761u);
    h = (h ^ (h >> 13)) * 0x5bd1e995u;
    return h ^ (h >> 15);
}

game::CustomColorOptions& Palette(const char* name, std::vector<Color> colors) {
    return SharedParts::Get().Find<game::CustomColorOptions>(
        fmt::format("Palette/{}", name), [&]() -> game::CustomColorOptions& {
            auto& p = engine::Resources::Shared().Create<game::CustomColorOptions>(name);
            p.colors = std::move(colors);
            return p;
        });
}

// A round picture for a quad, coloured by where each texel lies: its distance from the
// centre (1 at the rim) and its height from the middle row.
template <class Paint> engine::Texture& Disc(const char* name, Paint paint) {
    constexpr int n = 32;
    engine::Texture& t = engine::Texture::Create(name, n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            t.SetPixel(x, y, paint(std::sqrt(dx * dx + dy * dy), dy));
        }
    return t;
}

// Drawn over what is behind it, unlit, from a round picture.
engine::Material& Decal(const char* name, const Color& color, engine::Texture& picture) {
    engine::Material& m = engine::Material::Create(name, color, "Unlit");
    m.SetBaseMap(&picture);
    m.renderQueue = 3000;
    return m;
}

// A soft dark disc, lying under trees.
engine::Material& BlobShadowMaterial() {
    return SharedParts::Get().Find<engine::Material>("Furniture/BlobShadow", []() -> engine::Material& {
        return Decal("BlobShadow", {0, 0, 0, 0.55f}, Disc("BlobShadow", [](float r, float) {
                         return Color{1, 1, 1, std::clamp((1 - r) * 1.6f, 0.0f, 1.0f)};
                     }));
    });
}

// A round bus-stop plate: a red ring round a white face with a blue bar.
engine::Material& BusStopPlateMaterial() {
    return SharedParts::Get().Find<engine::Material>("Furniture/BusStopPlate", []() -> engine::Material& {
        return Decal("BusStopPlate", Color::White(), Disc("BusStopPlate", [](float r, float dy) {
                         if (r > 1) return Color{1, 1, 1, 0};
                         if (r > 0.72f) return Color{0.85f, 0.12f, 0.10f, 1};
                         if (std::abs(dy) < 0.16f) return Color{0.10f, 0.22f, 0.65f, 1};
                         return Color{1, 1, 1, 1};
                     }));
    });
}

// A piece stands on the kerb with its +z towards the street.
engine::GameObject& NewPiece(Transform& parent, std::string name, Vector3 at, float yaw) {
    engine::GameObject& g = engine::GameObject::Create(std::move(name), &parent);
    g.GetTransform().SetLocalPosition(at);
    g.GetTransform().SetLocalEulerAngles({0, yaw, 0});
    return g;
}

// What the hero bumps into: a box standing on the ground, no part of the navigation mesh.
void Solid(engine::GameObject& g, Vector3 size) {
    g.AddComponent<engine::BoxCollider>(size, Vector3(0, size.y / 2, 0));
}

engine::MeshRenderer& Part(Transform& parent, PrimitiveType type, const char* name, Vector3 at, Vector3 size,
                           const Color& color, bool glowing = false) {
    return *AddShape(type, parent, name, at, size, color, {0, 0, 0}, glowing)
                .GetComponent<engine::MeshRenderer>();
}

void Tint(engine::GameObject& g, game::CustomColorOptions& palette,
          std::initializer_list<engine::MeshRenderer*> parts) {
    auto& rc = g.AddComponent<game::RandomizeColor>();
    rc.options = &palette;
    for (engine::MeshRenderer* r : parts)
        rc.targetMaterials.push_back({.renderer = r, .index = 0});
}

// A post with one of three heads: a globe, a lantern or a flat modern pan.
void LampPost(Transform& parent, std::string name, Vector3 at, float yaw) {
    engine::GameObject& lamp = NewPiece(parent, std::move(name), at, yaw);
    Solid(lamp, {0.2f, 5, 0.2f});
    const Color warm{1.0f, 0.92f, 0.70f, 1};
    Transform& t = lamp.GetTransform();
    engine::MeshRenderer& post = Part(t, PrimitiveType::Cylinder, "Post", {0, 2.5f, 0}, {0.16f, 2.5f, 0.16f},
                                      {0.20f, 0.21f, 0.22f, 1});
    Part(t, PrimitiveType::Sphere, "Globe", {0, 5.15f, 0}, {0.45f, 0.45f, 0.45f}, warm, true);
    Part(t, PrimitiveType::Box, "Lantern", {0, 5.1f, 0}, {0.32f, 0.5f, 0.32f}, warm, true);
    Part(t, PrimitiveType::Cylinder, "Pan", {0, 5.0f, 0.15f}, {0.7f, 0.05f, 0.7f}, warm, true);
    auto& heads = lamp.AddComponent<game::RandomModel>();
    heads.ignoreTransform = {&post.GetTransform()};
    Tint(lamp,
         Palette("LampPaint", {{0.20f, 0.21f, 0.22f, 1}, {0.10f, 0.22f, 0.16f, 1}, {0.30f, 0.30f, 0.34f, 1}}),
         {&post});
}

// A trunk under a crown of one to three leafy puffs, with a blob shadow under it.
void Tree(Transform& parent, std::string name, Vector3 at, float yaw) {
    engine::GameObject& tree = NewPiece(parent, std::move(name), at, yaw);
    Solid(tree, {0.3f, 2.6f, 0.3f});
    Part(tree.GetTransform(), PrimitiveType::Cylinder, "Trunk", {0, 1.3f, 0}, {0.22f, 1.3f, 0.22f},
         {0.36f, 0.26f, 0.18f, 1});
    auto& crown = engine::GameObject::Create("Crown", &tree.GetTransform());
    const Color leaf{0.25f, 0.45f, 0.22f, 1};
    engine::MeshRenderer& main =
        Part(crown.GetTransform(), PrimitiveType::Sphere, "Main", {0, 3.2f, 0}, {1.9f, 1.7f, 1.9f}, leaf);
    engine::MeshRenderer& left = Part(crown.GetTransform(), PrimitiveType::Sphere, "Left",
                                      {-0.55f, 3.7f, -0.2f}, {1.1f, 1.0f, 1.1f}, leaf);
    engine::MeshRenderer& top = Part(crown.GetTransform(), PrimitiveType::Sphere, "Top", {0.3f, 4.1f, 0.1f},
                                     {1.0f, 0.9f, 1.0f}, leaf);
    // Any of the small puffs, or none, so no two trees need look alike.
    auto& puffs = crown.AddComponent<game::RandomModel>();
    puffs.simultaneousActive = true;
    puffs.ignoreTransform = {&main.GetTransform()};
    Tint(crown,
         Palette("Foliage", {{0.25f, 0.45f, 0.22f, 1},
                             {0.33f, 0.52f, 0.20f, 1},
                             {0.18f, 0.38f, 0.24f, 1},
                             {0.45f, 0.46f, 0.20f, 1}}),
         {&main, &left, &top});

    auto& quad = engine::CreatePrimitive(PrimitiveType::Quad, "Shadow", &tree.GetTransform());
    quad.GetTransform().SetLocalScale({2.4f, 2.4f, 1});
    quad.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(&BlobShadowMaterial());
    auto& blob = tree.AddComponent<game::SimpleShadow>();
    blob.shadow = &quad.GetTransform();
    blob.targetTransform = &main.GetTransform();
    blob.shadowLayer = 1 << layers::Ground;
    // Clear of the street's surface too, where the blob reaches over the kerb.
    blob.heightAdjust = 0.05f;
}

// A seat block and its back as one mesh, so a bench is one thing to draw.
engine::Mesh& BenchMesh() {
    return SharedParts::Get().Find<engine::Mesh>("Furniture/BenchMesh", []() -> engine::Mesh& {
        const engine::Mesh& box = engine::Mesh::Primitive(PrimitiveType::Box);
        engine::Mesh& bench = engine::Mesh::Create("Bench");
        const std::pair<Vector3, Vector3> blocks[] = {{{0, 0.25f, 0.02f}, {1.6f, 0.5f, 0.42f}},
                                                      {{0, 0.72f, -0.2f}, {1.6f, 0.44f, 0.07f}}};
        for (const auto& [centre, size] : blocks) {
            const auto base = std::uint32_t(bench.vertices.size());
            for (size_t i = 0; i < box.vertices.size(); ++i) {
                bench.vertices.push_back(centre + box.vertices[i] * size);
                bench.normals.push_back(box.normals[i]);
                bench.uv.push_back(box.uv[i]);
            }
            for (std::uint32_t index : box.triangles)
                bench.triangles.push_back(base + index);
        }
        bench.Finish();
        return bench;
    });
}

// A bench facing the street, or a bin.
void Kerbside(Transform& parent, std::string name, Vector3 at, float yaw) {
    engine::GameObject& piece = NewPiece(parent, std::move(name), at, yaw);
    const Color wood{0.55f, 0.38f, 0.22f, 1};
    engine::GameObject& bench = engine::CreatePrimitive(PrimitiveType::Box, "Bench", &piece.GetTransform());
    bench.GetComponent<engine::MeshFilter>()->sharedMesh = &BenchMesh();
    auto& seat = *bench.GetComponent<engine::MeshRenderer>();
    seat.SetSharedMaterial(&SharedParts::Paint(wood));
    Solid(bench, {1.6f, 0.95f, 0.5f});
    Tint(bench,
         Palette("BenchWood",
                 {wood, {0.42f, 0.28f, 0.17f, 1}, {0.66f, 0.52f, 0.34f, 1}, {0.20f, 0.33f, 0.22f, 1}}),
         {&seat});
    engine::MeshRenderer& can = Part(piece.GetTransform(), PrimitiveType::Cylinder, "Bin", {0, 0.45f, 0},
                                     {0.5f, 0.45f, 0.5f}, {0.15f, 0.35f, 0.20f, 1});
    Solid(can.GetGameObject(), {0.5f, 0.9f, 0.5f});
    Tint(can.GetGameObject(),
         Palette("BinPaint", {{0.15f, 0.35f, 0.20f, 1},
                              {0.16f, 0.25f, 0.50f, 1},
                              {0.35f, 0.36f, 0.38f, 1},
                              {0.55f, 0.18f, 0.14f, 1}}),
         {&can});
    piece.AddComponent<game::RandomModel>();
}

// A pole with a round plate that always turns to the camera.
void BusStop(Transform& parent, std::string name, Vector3 at, float yaw) {
    engine::GameObject& stop = NewPiece(parent, std::move(name), at, yaw);
    Solid(stop, {0.12f, 2.6f, 0.12f});
    Part(stop.GetTransform(), PrimitiveType::Cylinder, "Pole", {0, 1.3f, 0}, {0.08f, 1.3f, 0.08f},
         {0.70f, 0.72f, 0.74f, 1});
    auto& plate = engine::CreatePrimitive(PrimitiveType::Quad, "Plate", &stop.GetTransform());
    plate.GetTransform().SetLocalPosition({0, 2.75f, 0});
    plate.GetTransform().SetLocalScale({0.6f, 0.6f, 1});
    plate.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(&BusStopPlateMaterial());
    plate.AddComponent<game::FaceTowardCam>();
}

// One side of a block that faces a street: where it starts, which way it runs, which way
// is out to the street.
struct Side {
    Vector3 start;
    Vector3 along;
    Vector3 out;
};

bool HasRoad(const MapDefinition& map, Axis along, int line) {
    return std::any_of(map.roads.begin(), map.roads.end(),
                       [&](const Road& r) { return r.along == along && r.line == line; });
}

} // namespace

void BuildStreetFurniture(Transform& parent, const MapDefinition& map) {
    const MapGrid& grid = map.grid;
    const float length = grid.blockSize;
    const int lots = std::max(map.buildings.lotsPerSide, 1);
    const float lot = length / float(lots);
    auto& furniture = engine::GameObject::Create("StreetFurniture", &parent);
    furniture.AddComponent<game::DrawDistance>().drawDistance = kDrawDistance;
    for (int bx = 0; bx < grid.blocksX; ++bx) {
        for (int bz = 0; bz < grid.blocksZ; ++bz) {
            // The block's edges, where the streets around it end.
            const float x0 = grid.LineX(bx) + grid.streetWidth / 2, x1 = x0 + length;
            const float z0 = grid.LineZ(bz) + grid.streetWidth / 2, z1 = z0 + length;
            struct Facing {
                Axis road;
                int line;
                Side side;
            };
            const Facing facings[4] = {
                {Axis::X, bz, {{x0, 0, z0}, {1, 0, 0}, {0, 0, -1}}},
                {Axis::X, bz + 1, {{x1, 0, z1}, {-1, 0, 0}, {0, 0, 1}}},
                {Axis::Z, bx, {{x0, 0, z1}, {0, 0, -1}, {-1, 0, 0}}},
                {Axis::Z, bx + 1, {{x1, 0, z0}, {0, 0, 1}, {1, 0, 0}}},
            };
            const int busSide =
                (bx + bz * grid.blocksX) % kBlocksPerBusStop == 0 ? int(Scatter(bx, bz, 7, 0) % 4) : -1;
            for (int s = 0; s < 4; ++s) {
                const Facing& f = facings[s];
                if (!HasRoad(map, f.road, f.line)) continue;
                const Side& side = f.side;
                const float yaw = glm::degrees(std::atan2(side.out.x, side.out.z));
                auto at = [&](float t) { return side.start + side.along * t - side.out * kKerbInset; };
                const std::string tag = fmt::format("{}_{}_{}", bx, bz, s);
                // Each lot's frontage is one cell of the draw distance: a piece towards one end
                // of the lot (never before the middle of its building's face, where the hero
                // runs at the wall to climb it), the lamp by the alley at its end (mid-block
                // where a block has one lot) and, on a few sides, a bus stop.
                for (int i = 0; i < lots; ++i) {
                    Transform& root = engine::GameObject::Create(fmt::format("Lot_{}_{}", tag, i),
                                                                 &furniture.GetTransform())
                                          .GetTransform();
                    const Vector3 spot = at(lot * (float(i) + (i % 2 == 0 ? 0.25f : 0.75f)));
                    if (Scatter(bx, bz, s, i) % 5 < 3)
                        Tree(root, fmt::format("Tree_{}_{}", tag, i), spot, yaw);
                    else
                        Kerbside(root, fmt::format("Kerbside_{}_{}", tag, i), spot, yaw);
                    if (i + 1 < lots || lots == 1)
                        LampPost(root, fmt::format("Lamp_{}_{}", tag, i),
                                 at(lots > 1 ? lot * float(i + 1) : length / 2), yaw);
                    if (i == 0 && s == busSide)
                        BusStop(root, fmt::format("BusStop_{}", tag), at(lot * 0.5f + 3), yaw);
                }
            }
        }
    }
}

} // namespace content
