/*
 * Works out a road graph from the map's grid and its list of streets, then builds it in the scene
 * with traffic lights. MapRoadLayout makes no scene objects: it drops unusable streets, gives each
 * crossing a junction, cuts every street into stretches between neighbouring junctions and fills
 * each stretch with evenly spaced nodes. BuildRoadNetwork hands this layout to the vehicle kit and
 * then adds a light head for each approach of the junctions that come back signalled. Paths name
 * their junctions by index into layout.junctions, so that list may only be appended to while the
 * layout is made.
 */
#include "content/maps/RoadNetwork.h"
#include "content/PhysicsLayers.h"
#include "content/characters/SharedParts.h"
#include "content/maps/MapDefinition.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "kits/vehicle/roads/GenTrafficLight.h"
#include "kits/vehicle/roads/RoadJunction.h"
#include "kits/vehicle/roads/RoadNetwork.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <set>

namespace content {

namespace {

using engine::Color;
using engine::Vector3;

// A street's stations are the street lines across it, 0 … blocks: a junction stands at each
// one another street crosses, and at either end where none does.
struct Station {
    int line;
    // Index into layout.junctions.
    int junction;
    // True where the junction was made just for this street's end.
    bool deadEnd;
};

float Along(const MapGrid& grid, Axis axis, int line) {
    return axis == Axis::X ? grid.LineX(line) : grid.LineZ(line);
}

// Takes a distance along the street and an offset across it to a world position, so the code for
// both directions can be the same.
Vector3 OnMap(Axis along, float s, float across, float height) {
    return along == Axis::X ? Vector3(s, height, across) : Vector3(across, height, s);
}

// The streets worth building: on a line of the grid, each line once.
std::vector<Road> UsableRoads(const MapDefinition& map) {
    std::vector<Road> roads;
    std::set<std::pair<int, int>> taken;
    for (const Road& r : map.roads) {
        // A street along x lies on a z line, so its number is limited by blocksZ. There is one
        // more line than there are blocks, which makes the upper limit itself valid.
        const int lines = r.along == Axis::X ? map.grid.blocksZ : map.grid.blocksX;
        if (r.line < 0 || r.line > lines) {
            engine::Log::Error("road network: street {} {} lies off the grid (lines 0 to {}); no road there",
                               r.along == Axis::X ? "X" : "Z", r.line, lines);
            continue;
        }
        // The flow is not part of the key: a second entry for the same line is dropped even if its
        // traffic runs differently.
        if (!taken.insert({int(r.along), r.line}).second) {
            engine::Log::Warning("road network: street {} {} is listed twice; the first counts",
                                 r.along == Axis::X ? "X" : "Z", r.line);
            continue;
        }
        roads.push_back(r);
    }
    return roads;
}

// Points from one station's approach to the next's, no further apart than the spacing.
std::vector<Vector3> NodePoints(const MapGrid& grid, const Road& road, float from, float to,
                                const RoadTuning& t) {
    const float across = Along(grid, road.along == Axis::X ? Axis::Z : Axis::X, road.line);
    // Keeps the nodes out of the crossing: half the street's width, then the stop gap.
    const float approach = grid.streetWidth / 2 + t.stopGap;
    float a = from + approach, b = to - approach;
    if (b - a < 1) { // a stretch too short for the gaps keeps two nodes a third of the way in
        a = from + (to - from) / 3;
        b = to - (to - from) / 3;
    }
    // Rounding up keeps each gap within the spacing: a stretch of 38 at a spacing of 10 gets 4
    // gaps of 9.5 and so 5 nodes. The inner limit keeps a zero spacing from dividing, the outer
    // one gives at least one gap, so both ends always have a node.
    const int gaps = std::max(1, int(std::ceil((b - a) / std::max(t.nodeSpacing, 1.0f))));
    std::vector<Vector3> points;
    for (int i = 0; i <= gaps; ++i)
        points.push_back(OnMap(road.along, a + (b - a) * float(i) / float(gaps), across, t.nodeHeight));
    return points;
}

} // namespace

kits::RoadLayout MapRoadLayout(const MapDefinition& map, const RoadTuning& t) {
    const MapGrid& grid = map.grid;
    kits::RoadLayout layout;
    layout.nodeLayer = layers::RoadNode;
    const std::vector<Road> roads = UsableRoads(map);
    std::set<int> crossX, crossZ; // lines holding a street along z (crossing the x streets), along x
    // A street along x holds a z line, so its number goes into crossZ, and the other way round.
    for (const Road& r : roads)
        (r.along == Axis::X ? crossZ : crossX).insert(r.line);

    std::map<std::pair<int, int>, int> crossings; // (x line, z line) -> junction
    // Streets run the map's whole length, so every street along z meets every street along x. The
    // sets are sorted, which makes the junction order independent of the order in map.roads.
    for (int z : crossZ)
        for (int x : crossX) {
            // The size before the append is the index the new junction is about to get.
            crossings[{x, z}] = int(layout.junctions.size());
            layout.junctions.push_back(
                {fmt::format("Junction_{}_{}", x, z), {grid.LineX(x), t.nodeHeight, grid.LineZ(z)}});
        }

    const float streetHalf = grid.streetWidth / 2;
    for (const Road& road : roads) {
        const char* axis = road.along == Axis::X ? "X" : "Z";
        const int lines = road.along == Axis::X ? grid.blocksX : grid.blocksZ;
        const Axis acrossAxis = road.along == Axis::X ? Axis::Z : Axis::X;
        std::vector<Station> stations;
        for (int k = 0; k <= lines; ++k) {
            const auto found =
                road.along == Axis::X ? crossings.find({k, road.line}) : crossings.find({road.line, k});
            if (found != crossings.end()) {
                stations.push_back({k, found->second, false});
            } else if (k == 0 || k == lines) {
                stations.push_back({k, int(layout.junctions.size()), true});
                layout.junctions.push_back({fmt::format("DeadEnd_{}{}_{}", axis, road.line, k),
                                            OnMap(road.along, Along(grid, road.along, k),
                                                  Along(grid, acrossAxis, road.line), t.nodeHeight)});
            }
        }
        const bool oneWay = road.flow != Flow::TwoWay;
        if (oneWay && (stations.front().deadEnd || stations.back().deadEnd))
            engine::Log::Warning("road network: one-way street {} {} ends where no street crosses; traffic "
                                 "that reaches its end has no way on",
                                 axis, road.line);
        for (size_t i = 0; i + 1 < stations.size(); ++i) {
            const Station& a = stations[i];
            const Station& b = stations[i + 1];
            kits::RoadLayout::Path path;
            // Named after the lower of its two lines, even when the traffic runs the other way.
            path.name = fmt::format("Road{}{}_{}", axis, road.line, a.line);
            path.points =
                NodePoints(grid, road, Along(grid, road.along, a.line), Along(grid, road.along, b.line), t);
            path.start = a.junction;
            path.end = b.junction;
            path.oneWay = oneWay;
            // A path runs from start to end, so the points and the junctions must be turned round
            // together; otherwise its first node would belong to the junction at the far end.
            if (road.flow == Flow::Decreasing) {
                std::reverse(path.points.begin(), path.points.end());
                std::swap(path.start, path.end);
            }
            // A two-way street shares its width between two lanes, 7 each of 14; a one-way street
            // is a single lane of 14.
            path.laneWidth = oneWay ? grid.streetWidth : streetHalf;
            // The floor of 0.5 keeps this positive when the margin takes up the whole half street.
            path.widthDistance =
                std::max(0.5f, oneWay ? streetHalf - t.oneWayMargin : streetHalf - t.kerbMargin);
            layout.paths.push_back(std::move(path));
        }
    }
    return layout;
}

namespace {

// A pole at the kerb on the traffic's right, a head facing it with red over yellow over green, a
// walk lamp lower down, a stop line across the lane and the barrier above it.
void AddLightHead(kits::SignalApproach& approach, const kits::RoadJunction& junction, const MapGrid& grid,
                  engine::Transform& parent, int number) {
    const Vector3 dir = approach.direction;
    // A quarter turn of the direction about the vertical: traffic heading (0, 0, 1) has (1, 0, 0)
    // on its right. It relies on the direction being level and of length 1.
    const Vector3 right{dir.z, 0, -dir.x};
    const float streetHalf = grid.streetWidth / 2;
    // The direction points into the junction, so going back along it by half the street plus 1
    // stops the traffic short of the crossing: 8 from the centre with a street of 14. The junction
    // stands at node height, hence the reset to the ground.
    Vector3 stop = junction.GetTransform().Position() - dir * (streetHalf + 1);
    stop.y = 0;
    auto& head = engine::GameObject::Create(fmt::format("TrafficLight_{}", number), &parent);
    head.GetTransform().SetPosition(stop + right * (streetHalf + 0.7f));
    // Turned against the traffic, so the head's local +z looks at the drivers. The lamps and the
    // walk lamp are set off towards +z for that reason.
    head.GetTransform().SetRotation(engine::QuatLookRotation(-dir));
    auto& light = head.AddComponent<kits::GenTrafficLight>();
    auto& at = head.GetTransform();
    using engine::PrimitiveType;
    auto& pole =
        AddShape(PrimitiveType::Cylinder, at, "Pole", {0, 2, 0}, {0.18f, 2, 0.18f}, {0.22f, 0.23f, 0.25f, 1});
    pole.SetLayer(layers::Obstacle);
    pole.AddComponent<engine::BoxCollider>(Vector3(0.5f, 2, 0.5f));
    AddShape(PrimitiveType::Box, at, "Housing", {0, 4.3f, 0}, {0.65f, 1.8f, 0.35f}, {0.08f, 0.08f, 0.09f, 1});
    auto lamp = [&](const char* name, float y, const Color& c) -> engine::GameObject& {
        return AddShape(PrimitiveType::Sphere, at, name, {0, y, 0.2f}, {0.46f, 0.46f, 0.12f}, c, {0, 0, 0},
                        true);
    };
    light.Red = &lamp("Red", 4.85f, {1, 0.12f, 0.08f, 1});
    light.Yellow = &lamp("Yellow", 4.3f, {1, 0.8f, 0.1f, 1});
    light.Green = &lamp("Green", 3.75f, {0.15f, 1, 0.35f, 1});
    light.Pedestrians = &AddShape(PrimitiveType::Box, at, "Pedestrians", {0, 2.7f, 0.12f}, {0.4f, 0.4f, 0.1f},
                                  {0.85f, 0.95f, 1, 1}, {0, 0, 0}, true);

    // The lane this head holds: right of the node line on a two-way road, all of it on a one-way.
    const float laneMiddle = approach.oneWay ? 0 : approach.laneWidth / 2;
    // With a lane of 7 on a two-way street this is 3.5 to the right of the node line.
    const Vector3 laneCentre = stop + right * laneMiddle;
    auto& stopLine = AddShape(PrimitiveType::Box, at, "StopLine", {}, {approach.laneWidth, 0.02f, 0.4f},
                              {0.92f, 0.92f, 0.88f, 1});
    // Placed in world space, though it is the head's child. It still takes the head's rotation,
    // which lays its width across the lane.
    stopLine.GetTransform().SetPosition(laneCentre + Vector3(0, 0.03f, 0));
    auto& barrier = engine::GameObject::Create("StopBarrier", head);
    barrier.SetLayer(layers::TrafficStop);
    // Half its height of 1.5, so the barrier stands on the ground.
    barrier.GetTransform().SetPosition(laneCentre + Vector3(0, 0.75f, 0));
    barrier.AddComponent<engine::BoxCollider>(Vector3(approach.laneWidth, 1.5f, 0.3f), Vector3(0), true);
    light.StopCollider = &barrier;
    // The approach is a reference into the junction's own list, so the junction itself now knows
    // its light.
    approach.light = &light;
}

} // namespace

// The lights have to wait for the kit's network, because the approaches are read from its
// junctions.
kits::RoadNetwork& BuildRoadNetwork(const MapDefinition& map, const RoadTuning& tuning) {
    kits::RoadNetwork& net = kits::BuildRoadNetwork(MapRoadLayout(map, tuning));
    auto& heads = engine::GameObject::Create("TrafficLights", net.GetGameObject()).GetTransform();
    int number = 0;
    for (const auto& ref : net.Junctions()) {
        kits::RoadJunction* junction = ref.Get();
        if (!junction || !junction->signalled) continue;
        // The number runs on from junction to junction, so each head has its own name. The
        // approaches are taken by reference because AddLightHead writes to them.
        for (kits::SignalApproach& approach : junction->approaches)
            AddLightHead(approach, *junction, map.grid, heads, number++);
    }
    return net;
}

} // namespace content
