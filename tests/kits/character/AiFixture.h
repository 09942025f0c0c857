#pragma once
// A walkable yard with a navigation mesh, and AI people on it built as content builds them: a
// kinematic capsule, health, a crowd agent, the kit's body and animator (with a flinch on the
// upper body), the AI controller and its behaviour controller running the passer-by behaviour.
#include "engine/anim/AnimationClip.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "kits/character/ai/AIBehaviourController.h"
#include "kits/character/ai/AIController.h"
#include "kits/character/ai/PedestrianBehaviour.h"
#include "kits/character/ai/WaypointArea.h"
#include "tests/kits/character/CharacterFixture.h"

namespace character_test {

inline constexpr int kPeopleLayer = 4;

class AiTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        Physics::World().SetLayerName(kPeopleLayer, "People");
        // CharacterTest's ground is a plain collider; the yard is marked walkable on top of it.
        Slab("yard", {0, -0.45f, 0}, {120, 1, 120}, navareas::Walkable);
        behaviour = &Resources::Shared().Create<kits::AIBehaviour>("Pedestrian");
        kits::BuildPedestrianBehaviour(*behaviour);
    }
    GameObject& Slab(const char* name, Vector3 centre, Vector3 size, int area) {
        auto& g = GameObject::Create(name);
        g.GetTransform().SetPosition(centre);
        g.AddComponent<BoxCollider>(size).SetNavArea(area);
        return g;
    }
    void BuildNavMesh() { ASSERT_TRUE(NavigationWorld::Get().Build()); }

    static AnimatorController& PersonController() {
        AnimatorController& c = KitBodyController();
        AnimatorControllerLayer& upper = c.Layer(c.LayerCount() - 1);
        upper.AddState(
            std::string(kits::anim::kHit),
            AnimationClip::Builder("Flinch", 0.4f).EulerRotation("Chest", {{0, {-20, 0, 0}}}).Build());
        return c;
    }

    // A person standing at `feet`, not yet wandering anywhere.
    kits::AIController& Person(const char* name, Vector3 feet) {
        auto& g = GameObject::Create(name);
        g.SetLayer(kPeopleLayer);
        g.GetTransform().SetPosition(feet);
        g.AddComponent<CapsuleCollider>(0.35f, 1.8f, Vector3(0, 0.9f, 0));
        g.AddComponent<Rigidbody>().SetKinematic(true);
        g.AddComponent<kits::HealthController>().maxHealth = 100;
        auto& agent = g.AddComponent<NavMeshAgent>();
        agent.radius = 0.35f;
        agent.angularSpeed = 540;
        agent.acceleration = 12;
        auto& model = GameObject::Create("Model", g);
        BuildBody(model.GetTransform());
        g.AddComponent<Animator>().controller = &PersonController();
        auto& ai = g.AddComponent<kits::AIController>();
        ai.waypointPauseChance = 0; // walks on at once, so a test knows where it is
        g.AddComponent<kits::AIBehaviourController>().behaviour = behaviour;
        return ai;
    }
    static kits::AIBehaviourController& Machine(kits::AIController& ai) {
        return *ai.GetComponent<kits::AIBehaviourController>();
    }
    static std::string State(kits::AIController& ai) { return std::string(Machine(ai).CurrentStateName()); }
    static Vector3 Feet(const kits::AIController& ai) { return ai.GetTransform().Position(); }
    static float FlatDistance(Vector3 a, Vector3 b) { return glm::length(Flat(a - b)); }

    kits::WaypointArea& Area(std::initializer_list<Vector3> points) {
        auto& area = GameObject::Create("Waypoints").AddComponent<kits::WaypointArea>();
        area.spreadRadius = 0;
        for (const Vector3& p : points)
            area.AddWaypoint(p);
        return area;
    }

    // Runs frame by frame for up to `seconds`, until `done` holds; false if it never did.
    template <class Done> bool RunUntil(double seconds, Done done) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    kits::AIBehaviour* behaviour = nullptr;
};

} // namespace character_test
