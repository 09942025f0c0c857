#pragma once
// The game's part of every AI person (passers-by, thugs, police): the point the hero's aim locks
// on to, the arrest-gauge penalty for hurting people, blood, loot on death, the body left on the
// corpse layer and cleared away after a while, and the city's count of live people. Movement,
// health and death are the kit's AI controller beside it.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/catalog/DropType.h"
#include "game/core/ITargetable.h"
#include "game/core/WeightedList.h"
#include <vector>

namespace engine {
class Transform;
}
namespace kits {
class AIController;
struct Damage;
} // namespace kits

namespace game {

class DestroyFarObject;

class ExtraEnemyControl : public engine::Component, public ITargetable {
public:
    engine::Ref<kits::AIController> aiControl;
    engine::Ref<engine::Transform> lockOnPoint;
    engine::Ref<DestroyFarObject> spawnClear;               // the far clean-up on the same object
    std::vector<engine::Ref<engine::AudioClip>> deathSound; // one is cried out on death
    engine::Ref<engine::AudioSource> audioSource;
    float arrestAmount = 20; // gauge points for taking a person's whole health
    WeightedList<DropType> dropTable;
    float removeAfter = 5; // seconds a body lies before it goes

    // The point aimed at: a child tagged "LockOnPoint", else the person itself.
    engine::Transform* LockOnPoint() const override { return lockOnPoint.Get(); }
    bool IsRemoving() const { return removing; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnDamageStarts(kits::Damage& damage);
    void OnDeath();
    void CryOut();
    void DropLoot();
    void LayOnCorpseLayer();
    engine::Routine RemoveLater();

    engine::Connection damageConnection, deathConnection;
    bool removing = false;
    bool counted = false; // raised the live count, so lowers it once it goes
};

} // namespace game
