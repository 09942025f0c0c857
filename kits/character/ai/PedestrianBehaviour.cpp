/*
 * Builds the state graph a passer-by runs on: wandering, flinching, fleeing and lying dead. State
 * callbacks give orders to the AIController, and transitions poll its clocks and flags, so the
 * graph keeps no data of its own. Hits and frights count by comparing their time with the moment
 * the current state was entered.
 */
#include "kits/character/ai/PedestrianBehaviour.h"
#include "engine/core/Random.h"
#include "kits/character/ai/AIBehaviourController.h"
#include "kits/character/ai/AIController.h"

namespace kits {

namespace {
using M = AIBehaviourController;

// The next leg of a walk, or a pause first; when no walk can start it tries again in a second.
void WalkOn(AIController& ai) {
    engine::Random& random = engine::Random::Shared();
    // HasWaited stops two pauses in a row: after standing still, the walk goes on without another
    // roll of the dice.
    if (!ai.HasWaited() && ai.maxWaypointPause > 0 && random.Chance(ai.waypointPauseChance)) {
        ai.Wait(random.Range(0.5f, std::max(0.5f, ai.maxWaypointPause)));
        return;
    }
    if (!ai.GoToNextWaypoint()) ai.Wait(1);
}
} // namespace

std::unique_ptr<AIBehaviour> MakePedestrianBehaviour() {
    auto b = std::make_unique<AIBehaviour>("Pedestrian");
    BuildPedestrianBehaviour(*b);
    return b;
}

void BuildPedestrianBehaviour(AIBehaviour& behaviour) {
    // The callbacks capture nothing from here and get their controller as an argument, so one
    // behaviour holds no reference to a particular person.
    AIBehaviour* b = &behaviour;
    b->states.clear();
    b->anyState.clear();
    const int wander = b->AddState(
        pedestrian::kWander,
        [](M& m) {
            if (AIController* ai = m.Ai(); ai && ai->HasArrived() && !ai->GoToNextWaypoint()) ai->Wait(1);
        },
        [](M& m) {
            AIController* ai = m.Ai();
            if (!ai || ai->IsWaiting() || !ai->HasArrived()) return;
            WalkOn(*ai);
        });
    const int hit = b->AddState(pedestrian::kHit, [](M& m) {
        if (AIController* ai = m.Ai()) ai->Stop();
    });
    const int flee = b->AddState(
        pedestrian::kFlee,
        [](M& m) {
            if (AIController* ai = m.Ai()) ai->Flee();
        },
        [](M& m) {
            AIController* ai = m.Ai();
            if (!ai || !ai->IsAlarmed()) return;
            // Run on from each waypoint reached, and turn when a new fright comes from elsewhere.
            if (ai->HasArrived() || ai->LastAlarmTime() > ai->FledAt()) ai->Flee();
        });
    const int dead = b->AddState(pedestrian::kDead, [](M& m) {
        if (AIController* ai = m.Ai()) ai->Stop();
    });

    auto isDead = [](const M& m) { return m.Ai() && m.Ai()->IsDead(); };
    // Only a hit during the current stay counts. With a flinch entered at 10.0 and fleeing from
    // 10.5, a hit at 10.2 starts no second flinch, but one at 11 does.
    auto hitSinceEntered = [](const M& m) { return m.Ai() && m.Ai()->LastHitTime() >= m.EnteredAt(); };
    b->AddAnyStateTransition(dead, isDead);
    b->AddTransition(dead, wander, [isDead](const M& m) { return !isDead(m); });
    b->AddTransition(wander, hit, hitSinceEntered);
    b->AddTransition(wander, flee,
                     [](const M& m) { return m.Ai() && m.Ai()->LastAlarmTime() >= m.EnteredAt(); });
    b->AddTransition(hit, flee,
                     [](const M& m) { return !m.Ai() || m.TimeInState() >= m.Ai()->hitStunSeconds; });
    b->AddTransition(flee, hit, hitSinceEntered);
    // Both must hold: a calmed person still finishes the run under way before wandering.
    b->AddTransition(flee, wander,
                     [](const M& m) { return !m.Ai() || (!m.Ai()->IsAlarmed() && m.Ai()->HasArrived()); });
    b->startState = wander;
}

} // namespace kits
