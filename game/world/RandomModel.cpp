/*
 * Awake lists the candidate children once, and each OnEnable switches them on or off from that
 * list, so children added later take no part.
 */
#include "game/world/RandomModel.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include <algorithm>

namespace game {

void RandomModel::Awake() {
    models.clear();
    const engine::Transform& self = GetTransform();
    for (int i = 0; i < self.ChildCount(); ++i) {
        engine::Transform* child = self.GetChild(i);
        const bool ignored = std::any_of(ignoreTransform.begin(), ignoreTransform.end(),
                                         [child](const auto& t) { return t.Get() == child; });
        if (!ignored) models.emplace_back(&child->GetGameObject());
    }
    if (models.empty())
        engine::Log::Warning("random model \"{}\" has no models to pick from", GetGameObject().Name());
}

void RandomModel::OnEnable() {
    if (models.empty()) return;
    engine::Random& random = engine::Random::Shared();
    if (simultaneousActive) {
        // Each model gets its own even draw, so with three models all end up hidden one time in
        // eight.
        for (const auto& m : models)
            if (m) m->SetActive(random.Chance(0.5f));
        return;
    }
    const int pick = random.Range(0, int(models.size()));
    // The loop sets every model, not just the picked one, so that the one shown by the last
    // enabling is hidden again.
    for (int i = 0; i < int(models.size()); ++i)
        if (models[size_t(i)]) models[size_t(i)]->SetActive(i == pick);
}

} // namespace game
