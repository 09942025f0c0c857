/*
 * Gives the physics tests a fresh scene with three named layers, shortcuts for building boxes and
 * balls, a component that records its hooks and a way to advance time by fixed steps. A test
 * typically adds a Probe to an object, changes something, calls Steps and then compares the
 * journal, whose entries have the form "TriggerEnter:feet".
 */
#pragma once
// Small scene-building helpers shared by the physics tests.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestEngine.h"
#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

// Layers the tests name for themselves, as content does for the game.
namespace testlayers {
inline constexpr int Player = 3;
inline constexpr int Enemy = 4;
inline constexpr int Obstacle = 5;
} // namespace testlayers

// Writes every trigger and collision hook it receives into a journal.
class Probe : public Component {
public:
    std::vector<std::string> journal;
    // Copied because the world can reuse its records for later callbacks.
    std::vector<Collision> collisions; // copies of what the collision hooks were given
    void OnTriggerEnter(Collider& o) override { Note("TriggerEnter", o); }
    void OnTriggerStay(Collider& o) override { Note("TriggerStay", o); }
    void OnTriggerExit(Collider& o) override { Note("TriggerExit", o); }
    void OnCollisionEnter(const Collision& c) override { NoteCollision("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { NoteCollision("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { NoteCollision("CollisionExit", c); }
    // Counts whole entries, hook and object name together, such as "TriggerStay:feet".
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& j : journal)
            n += j == entry;
        return n;
    }
    // Journal without the stay entries.
    std::vector<std::string> Changes() const {
        // Looks for "Stay" anywhere in an entry, so object names in the tests must not contain it.
        std::vector<std::string> out;
        for (const auto& j : journal)
            if (j.find("Stay") == std::string::npos) out.push_back(j);
        return out;
    }

private:
    void Note(const char* what, Collider& o) {
        journal.push_back(std::string(what) + ":" + o.GetGameObject().Name());
    }
    void NoteCollision(const char* what, const Collision& c) {
        // A collision may come without an object, which is journalled as "?".
        journal.push_back(std::string(what) + ":" + (c.GetGameObject() ? c.GetGameObject()->Name() : "?"));
        collisions.push_back(c);
    }
};

class PhysicsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        E().GetScenes().CreateEmptyScene("Test");
        World().SetLayerName(testlayers::Player, "Player");
        World().SetLayerName(testlayers::Enemy, "Enemy");
        World().SetLayerName(testlayers::Obstacle, "Obstacle");
    }
    PhysicsWorld& World() { return Physics::World(); }
    // Runs frames until `n` more fixed steps have happened.
    void Steps(int n) {
        // Repeated addition of the step can end a hair below the computed target; without the
        // small margin the loop would then run a further step.
        const double target = E().GetTime().fixedTime + n * E().GetTime().fixedDeltaTime - 1e-9;
        // A frame may run no fixed step, so frames are repeated until the fixed clock gets there.
        while (E().GetTime().fixedTime < target)
            Frames(1);
    }
    // Has no Rigidbody, so it is static unless the caller adds one; Ball below comes with one and
    // falls under gravity.
    GameObject& Box(const char* name, Vector3 pos, Vector3 size, int layer = 0, bool trigger = false) {
        auto& g = GameObject::Create(name);
        g.GetTransform().SetPosition(pos);
        g.SetLayer(layer);
        g.AddComponent<BoxCollider>(size, Vector3(0), trigger);
        return g;
    }
    GameObject& Ball(const char* name, Vector3 pos, float radius, float mass = 1) {
        auto& g = GameObject::Create(name);
        g.GetTransform().SetPosition(pos);
        g.AddComponent<SphereCollider>(radius);
        g.AddComponent<Rigidbody>().SetMass(mass);
        return g;
    }
};

} // namespace physics_test
