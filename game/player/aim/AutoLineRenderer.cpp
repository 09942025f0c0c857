/*
 * Draws one two-point trail per shot: StartLine stores the start and opens the shot, and the first
 * End after it draws the line and closes it. A routine then empties the line after showSeconds.
 */
#include "game/player/aim/AutoLineRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"

namespace game {

void AutoLineRenderer::Awake() {
    if (!visual) visual = GetComponent<engine::LineRenderer>();
}

void AutoLineRenderer::StartLine() {
    origin = GetTransform().Position();
    ended = false;
}

void AutoLineRenderer::End(const engine::RaycastHit& hit) {
    End(hit.point);
}

void AutoLineRenderer::End(const engine::Vector3& point) {
    if (ended) return;
    ended = true;
    engine::LineRenderer* line = visual.Get();
    if (!line) return;
    line->SetPositionCount(2);
    line->SetPosition(0, origin);
    line->SetPosition(1, point);
    // Without this, the timer of the previous trail would wipe the new one too early.
    if (clearing) StopRoutine(clearing);
    clearing = {};
    if (showSeconds > 0 && IsActiveAndEnabled()) clearing = StartRoutine(ClearLater());
}

engine::Routine AutoLineRenderer::ClearLater() {
    co_await engine::WaitForSeconds{showSeconds};
    clearing = {};
    if (engine::LineRenderer* line = visual.Get()) line->SetPositionCount(0);
}

} // namespace game
