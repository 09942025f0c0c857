#pragma once
// Small road networks built through the kit's own builder in an empty scene, and traffic-light
// heads with lamps and a barrier, for the road and light tests.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "kits/vehicle/roads/GenTrafficLight.h"
#include "kits/vehicle/roads/RoadJunction.h"
#include "kits/vehicle/roads/RoadLayout.h"
#include "kits/vehicle/roads/RoadNetwork.h"
#include "kits/vehicle/roads/RoadNode.h"
#include "kits/vehicle/roads/RoadPath.h"
#include "tests/support/TestEngine.h"
#include <string>

namespace road_test {

using namespace engine;
using kits::RoadLayout;

inline constexpr int kNodeLayer = 10;
inline constexpr int kBarrierLayer = 15;

// Three nodes 10 apart on the straight from one junction to another.
inline RoadLayout::Path Straight(std::string name, const RoadLayout& layout, int start, int end,
                                 bool oneWay = false) {
    const Vector3 a = layout.junctions[size_t(start)].position, b = layout.junctions[size_t(end)].position;
    const Vector3 step = (b - a) / glm::distance(a, b) * 10.0f;
    RoadLayout::Path p;
    p.name = std::move(name);
    p.points = {a + step, a + step * 2.0f, a + step * 3.0f};
    p.start = start;
    p.end = end;
    p.oneWay = oneWay;
    return p;
}

// Four corners 40 apart, all two-way but the top (one-way from J2 to J3), and a spur to a dead
// end:   J3 <-- Top -- J2
//         |            |
//        Left        Right
//         |            |
//        J0 - Bottom - J1 - Spur - J4
inline RoadLayout Block() {
    RoadLayout layout;
    layout.nodeLayer = kNodeLayer;
    layout.junctions = {{"J0", {0, 0.5f, 0}},
                        {"J1", {40, 0.5f, 0}},
                        {"J2", {40, 0.5f, 40}},
                        {"J3", {0, 0.5f, 40}},
                        {"J4", {80, 0.5f, 0}}};
    layout.paths = {Straight("Bottom", layout, 0, 1), Straight("Right", layout, 1, 2),
                    Straight("Top", layout, 2, 3, true), Straight("Left", layout, 3, 0),
                    Straight("Spur", layout, 1, 4)};
    return layout;
}

// A head with its four lamps and a barrier, as a junction's dressing makes one.
inline kits::GenTrafficLight& MakeHead(const std::string& name, Transform* parent = nullptr) {
    auto& head = GameObject::Create(name, parent);
    auto& light = head.AddComponent<kits::GenTrafficLight>();
    light.Red = &GameObject::Create("Red", head);
    light.Yellow = &GameObject::Create("Yellow", head);
    light.Green = &GameObject::Create("Green", head);
    light.Pedestrians = &GameObject::Create("Pedestrians", head);
    auto& barrier = GameObject::Create("StopBarrier", head);
    barrier.SetLayer(kBarrierLayer);
    barrier.AddComponent<BoxCollider>(Vector3(7, 1.5f, 0.3f), Vector3(0), true);
    light.StopCollider = &barrier;
    return light;
}

class RoadTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        E().GetScenes().CreateEmptyScene("Roads");
    }
    static kits::RoadPath& PathNamed(const kits::RoadNetwork& net, const std::string& name) {
        for (const auto& p : net.Paths())
            if (p->GetGameObject().Name() == name) return *p;
        ADD_FAILURE() << "no path " << name;
        return *net.Paths().front();
    }
    static kits::RoadJunction& JunctionNamed(const kits::RoadNetwork& net, const std::string& name) {
        for (const auto& j : net.Junctions())
            if (j->GetGameObject().Name() == name) return *j;
        ADD_FAILURE() << "no junction " << name;
        return *net.Junctions().front();
    }
    static kits::RoadNode& Node(const kits::RoadNetwork& net, const std::string& path, int number) {
        return *PathNamed(net, path).nodes.at(size_t(number - 1));
    }
};

} // namespace road_test
