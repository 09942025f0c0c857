/*
 * Builds the scene objects, graph, lanes and turn warnings of a road network from a RoadLayout.
 * BuildRoadNetwork creates the root object and runs a short-lived RoadNetworkBuilder, which fills
 * the network's private lists directly as its friend. The work goes in passes over the whole
 * layout, because later ones read what earlier ones finished: paths look up junctions, exit
 * numbers need the exits of all paths, and turns need the numbered exits. Graph points are handed
 * out as places are created, junctions first and then path nodes.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "kits/vehicle/roads/RoadGeometry.h"
#include "kits/vehicle/roads/RoadJunction.h"
#include "kits/vehicle/roads/RoadLayout.h"
#include "kits/vehicle/roads/RoadNetwork.h"
#include "kits/vehicle/roads/RoadNode.h"
#include "kits/vehicle/roads/RoadPath.h"
#include "kits/vehicle/roads/TrafficLightCycler.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace kits {

using engine::Transform;
using engine::Vector3;

// Holds the state of one build. Exits are gathered per junction in a working list and copied to
// the junction only once they are sorted.
class RoadNetworkBuilder {
public:
    RoadNetworkBuilder(const RoadLayout& l, RoadNetwork& n) : layout(l), net(n) {}

    // The order of the passes matters. Junctions must exist before paths name them by index, all
    // paths must have added their exits before any junction sorts them, and AddTurns reads the
    // sorted exits through JunctionTurn. The grid comes after the paths because it needs every
    // node's position.
    void Build() {
        engine::GameObject& root = net.GetGameObject();
        auto& junctionRoot = engine::GameObject::Create("Junctions", root).GetTransform();
        auto& pathRoot = engine::GameObject::Create("Paths", root).GetTransform();
        for (const RoadLayout::Junction& j : layout.junctions)
            AddJunction(j, junctionRoot);
        for (const RoadLayout::Path& p : layout.paths)
            AddPath(p, pathRoot);
        for (const auto& path : net.paths)
            AddExitsAndApproaches(*path);
        for (const auto& j : net.junctions)
            SortExitsAndGroup(*j);
        for (const auto& path : net.paths) {
            AddLanes(*path);
            AddTurns(*path);
        }
        std::vector<Vector3> spots;
        // Spots are filled in the order of net.nodes, which is what lets a grid index be used as a
        // node index.
        spots.reserve(net.nodes.size());
        for (const auto& node : net.nodes)
            spots.push_back(node->GetTransform().Position());
        net.nodeGrid.Build(spots, layout.bucketSize);
        root.AddComponent<TrafficLightCycler>().junctions = net.junctions;
    }

private:
    struct Exit {
        float heading;
        Transform* node;
        ExitMode mode;
    };

    // Adds one entry each to net.junctions and exits, so a junction has the same index in the
    // layout, the network and the working list.
    void AddJunction(const RoadLayout::Junction& j, Transform& parent) {
        auto& g = engine::GameObject::Create(j.name, &parent);
        g.GetTransform().SetPosition(j.position);
        auto& junction = g.AddComponent<RoadJunction>();
        junction.graphNode = AddPlace(g.GetTransform());
        net.junctions.emplace_back(&junction);
        exits.emplace_back();
    }

    // Place and graph node are added together, so the number returned indexes both. Adding to one
    // alone would break GraphPoint and PlaceAt.
    int AddPlace(Transform& t) {
        net.places.emplace_back(&t);
        return net.graph.AddNode(t.Position());
    }

    // The layout's default index of -1 gives null here, which AddPath treats as a missing
    // junction.
    RoadJunction* JunctionAt(int index) const {
        return index >= 0 && size_t(index) < net.junctions.size() ? net.junctions[size_t(index)].Get()
                                                                  : nullptr;
    }

    void AddPath(const RoadLayout::Path& p, Transform& parent) {
        RoadJunction* start = JunctionAt(p.start);
        RoadJunction* end = JunctionAt(p.end);
        // Checked before anything is created, so a rejected path leaves no objects, nodes or graph
        // points. With both faults present, the log names the lack of points.
        if (!start || !end || p.points.size() < 2) {
            engine::Log::Error("road network: path \"{}\" left out: {}", p.name,
                               p.points.size() < 2 ? "it needs two points or more"
                                                   : "it does not end at a junction at both ends");
            return;
        }
        auto& g = engine::GameObject::Create(p.name, &parent);
        // The path object stands at its middle point: index 2 of 5 points.
        g.GetTransform().SetPosition(p.points[p.points.size() / 2]);
        auto& path = g.AddComponent<RoadPath>();
        path.start = start;
        path.end = end;
        path.modeLabel = p.oneWay ? roadlabels::OnWay : roadlabels::TwoWay;
        path.widthDistance = p.widthDistance;
        path.laneWidth = p.laneWidth;
        for (size_t i = 0; i < p.points.size(); ++i) {
            auto& n = engine::GameObject::Create(std::to_string(i + 1), g);
            n.SetLayer(layout.nodeLayer);
            n.GetTransform().SetPosition(p.points[i]);
            n.AddComponent<engine::SphereCollider>(layout.nodeRadius, Vector3(0), true);
            auto& node = n.AddComponent<RoadNode>();
            node.widthDistance = p.widthDistance;
            node.laneWidth = p.laneWidth;
            node.modeLabel = path.modeLabel;
            node.path = &path;
            node.graphNode = AddPlace(n.GetTransform());
            path.nodes.emplace_back(&node);
            net.nodes.emplace_back(&node);
        }
        // Linking needs a second pass, since a node's next neighbour does not exist yet while the
        // first pass creates it.
        const size_t last = path.nodes.size() - 1;
        for (size_t i = 0; i <= last; ++i) {
            RoadNode& node = *path.nodes[i];
            // The end nodes link to the junctions, so following the links leads from one junction
            // through the path to the other.
            node.previousNode = i == 0 ? &start->GetTransform() : &path.nodes[i - 1]->GetTransform();
            node.nextNode = i == last ? &end->GetTransform() : &path.nodes[i + 1]->GetTransform();
            // A spawner sets a car down facing the node's forward: on a two-way road for a car
            // heading along the previous links (it turns the others about), on a one-way road
            // along the next links, the only way there is.
            const Transform& toward = p.oneWay ? *node.nextNode : *node.previousNode;
            const Vector3 facing = Level(toward.Position() - node.GetTransform().Position());
            // Points that coincide on the ground plane give no heading, and the node keeps the
            // rotation it has.
            if (facing != Vector3(0)) node.GetTransform().SetRotation(engine::QuatLookRotation(facing));
        }
        path.nodes.front()->stateLabel = roadlabels::PreviousPoint;
        path.nodes.back()->stateLabel = roadlabels::NextPoint;
        net.paths.emplace_back(&path);
    }

    // Exits are where a driver enters the path, approaches where he leaves it. A one-way path
    // therefore gives its start junction an exit and its end junction an approach; a two-way path
    // gives both to both.
    void AddExitsAndApproaches(RoadPath& path) {
        RoadNode& first = *path.nodes.front();
        RoadNode& last = *path.nodes.back();
        const bool oneWay = path.IsOneWay();
        AddExit(*path.start, first, oneWay ? ExitMode::OneWay : ExitMode::TwoWay);
        AddApproach(*path.end, last, oneWay);
        if (!oneWay) {
            AddExit(*path.end, last, ExitMode::TwoWay);
            AddApproach(*path.start, first, false);
        }
    }

    void AddExit(RoadJunction& j, RoadNode& node, ExitMode mode) {
        const Vector3 d = node.GetTransform().Position() - j.GetTransform().Position();
        // With x first, the angle is 0 towards +z and grows towards +x. Due -x comes out as -90
        // degrees and is moved to 270, so it sorts after 180 instead of before 0.
        float heading = std::atan2(d.x, d.z);
        if (heading < 0) heading += 2 * glm::pi<float>();
        exits[size_t(Index(j))].push_back({heading, &node.GetTransform(), mode});
    }

    void AddApproach(RoadJunction& j, RoadNode& node, bool oneWay) {
        SignalApproach a;
        a.node = &node;
        a.direction = Level(j.GetTransform().Position() - node.GetTransform().Position());
        a.laneWidth = node.laneWidth;
        a.oneWay = oneWay;
        j.approaches.push_back(a);
    }

    // The junction must belong to this network; for any other the result would be one past the
    // end.
    int Index(const RoadJunction& j) const {
        return int(std::find(net.junctions.begin(), net.junctions.end(), &j) - net.junctions.begin());
    }

    // Numbers the exits by heading, then splits the approaches into the two signal groups. Exits
    // with equal headings keep the order of their paths.
    void SortExitsAndGroup(RoadJunction& j) {
        std::vector<Exit>& list = exits[size_t(Index(j))];
        // Clockwise from north, so exit numbers follow the compass the same way at every junction.
        std::stable_sort(list.begin(), list.end(),
                         [](const Exit& a, const Exit& b) { return a.heading < b.heading; });
        if (list.size() > size_t(RoadJunction::kMaxExits))
            engine::Log::Error("road network: junction \"{}\" has {} exits; it keeps the first {}",
                               j.GetGameObject().Name(), list.size(), RoadJunction::kMaxExits);
        // The cut comes after sorting, so headings decide which exits stay: of 10, 80, 170, 260
        // and 350 degrees, the one at 350 is dropped.
        j.exitCount = std::min(int(list.size()), RoadJunction::kMaxExits);
        for (int i = 0; i < j.exitCount; ++i) {
            j.exitNodes[size_t(i)] = list[size_t(i)].node;
            j.exitModes[size_t(i)] = std::int32_t(list[size_t(i)].mode);
        }
        // Approaches along the first one's road are group A, those across it group B.
        if (j.approaches.empty()) return;
        const Vector3 axis = j.approaches.front().direction;
        bool a = false, b = false;
        for (SignalApproach& s : j.approaches) {
            // The absolute value puts opposite directions on the same road. The limit 0.7 lies
            // near 45 degrees: an approach 30 degrees off the axis gives 0.87 and joins group 0,
            // one 60 degrees off gives 0.5 and joins group 1.
            s.group = std::abs(glm::dot(s.direction, axis)) > 0.7f ? 0 : 1;
            (s.group == 0 ? a : b) = true;
        }
        // A dead end or a plain bend-free join has approaches in group 0 only, so it gets no
        // signals.
        j.signalled = a && b;
        // Only nodes at signalled junctions get this link. A path has at least two nodes, so its
        // first and last differ and no node is claimed by two junctions.
        if (j.signalled)
            for (SignalApproach& s : j.approaches)
                s.node->signalJunction = &j;
    }

    // Lines up start junction, nodes and end junction, and adds lanes for each neighbouring pair.
    // Three nodes make four stretches: four lanes on a one-way path, up to eight on a two-way one.
    void AddLanes(RoadPath& path) {
        std::vector<Transform*> row;
        row.push_back(&path.start->GetTransform());
        for (const auto& n : path.nodes)
            row.push_back(&n->GetTransform());
        row.push_back(&path.end->GetTransform());
        for (size_t i = 0; i + 1 < row.size(); ++i) {
            AddLane(path, *row[i], *row[i + 1], true);
            if (!path.IsOneWay()) AddLane(path, *row[i + 1], *row[i], false);
        }
    }

    void AddLane(RoadPath& path, Transform& from, Transform& to, bool towardNext) {
        RoadLane lane;
        lane.from = net.GraphPoint(from);
        lane.to = net.GraphPoint(to);
        // An edge the graph refuses gets no lane either, which keeps lane i matched to edge i.
        if (net.graph.AddEdge(lane.from, lane.to) < 0) return;
        lane.start = &from;
        lane.end = &to;
        lane.path = &path;
        // The direction is flattened but the length is not, so a sloping lane counts its full
        // length.
        lane.direction = Level(to.Position() - from.Position());
        lane.length = glm::distance(from.Position(), to.Position());
        lane.width = path.laneWidth;
        lane.oneWay = path.IsOneWay();
        lane.towardNext = towardNext;
        net.lanes.push_back(lane);
    }

    // The sharpest turn within the look-ahead from each node, both ways along the path.
    void AddTurns(RoadPath& path) {
        // Walks from each node in both directions, adding up distance and keeping the sharpest
        // turn met. Index -1 stands for the start junction and n for the end junction, hence the
        // signed indexes.
        const size_t n = path.nodes.size();
        auto at = [&](long i) -> Vector3 {
            if (i < 0) return path.start->GetTransform().Position();
            if (i >= long(n)) return path.end->GetTransform().Position();
            return path.nodes[size_t(i)]->GetTransform().Position();
        };
        for (size_t k = 0; k < n; ++k) {
            for (int way : {1, -1}) {
                // With no turn in reach the result stays 0 degrees at the full look-ahead
                // distance.
                TurnAhead turn{0, layout.turnLookahead};
                float travelled = 0;
                const long endIndex = way > 0 ? long(n) : -1;
                for (long i = long(k) + way;; i += way) {
                    travelled += glm::distance(at(i - way), at(i));
                    // With places 25 apart and a look-ahead of 60, the turns at 25 and 50 count
                    // and the walk stops at 75.
                    if (travelled > layout.turnLookahead) break;
                    // Beyond the junction there is no next point on this path, so its turn is
                    // judged by the exits instead.
                    const float degrees = i == endIndex
                                              ? JunctionTurn(path, way > 0)
                                              : HeadingChange(at(i) - at(i - way), at(i + way) - at(i));
                    // Strictly greater, so of two equal turns the nearer one is kept: 30 degrees
                    // at 25 stands against 30 degrees at 50.
                    if (degrees > turn.degrees) turn = {degrees, travelled};
                    if (i == endIndex) break;
                }
                (way > 0 ? path.nodes[k]->turnTowardNext : path.nodes[k]->turnTowardPrevious) = turn;
            }
        }
    }

    // The sharpest exit a car reaching the junction at one end of the path can take; a dead
    // end turns it back.
    static float JunctionTurn(const RoadPath& path, bool atEnd) {
        const RoadJunction& j = atEnd ? *path.end : *path.start;
        const Transform& from =
            atEnd ? path.nodes.back()->GetTransform() : path.nodes.front()->GetTransform();
        // Starting below zero tells "no other exit" apart from an exit straight ahead, which gives
        // 0. The exit at from is left out because it leads back along the same path.
        float sharpest = -1;
        for (int e = 1; e <= j.exitCount; ++e)
            if (j.Exit(e) != &from) sharpest = std::max(sharpest, j.TurnAngle(from, e));
        return sharpest < 0 ? 180 : sharpest;
    }

    const RoadLayout& layout;
    RoadNetwork& net;
    // Entry i belongs to net.junctions[i]; the lists stay unsorted until SortExitsAndGroup.
    std::vector<std::vector<Exit>> exits; // by junction
};

// The builder is gone when this returns. The network stays as a component of the new object, and
// the reference is valid only as long as that component exists.
RoadNetwork& BuildRoadNetwork(const RoadLayout& layout, Transform* parent, const std::string& name) {
    auto& root = engine::GameObject::Create(name, parent);
    auto& net = root.AddComponent<RoadNetwork>();
    RoadNetworkBuilder(layout, net).Build();
    return net;
}

} // namespace kits
