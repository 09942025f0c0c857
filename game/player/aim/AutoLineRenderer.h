#pragma once
// A shot trail: started where it sits when a shot leaves, drawn from there to where the shot
// ended, once per shot, and cleared again a moment later.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class LineRenderer;
struct RaycastHit;
} // namespace engine

namespace game {

class AutoLineRenderer : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> visual;
    engine::Vector3 origin{0, 0, 0};
    bool ended = true;        // no line waits for its end until StartLine
    float showSeconds = 0.1f; // how long a drawn trail stays; 0 keeps it

    void StartLine();
    void End(const engine::RaycastHit& hit);
    void End(const engine::Vector3& point);

    void Awake() override;

private:
    engine::Routine ClearLater();
    engine::RoutineHandle clearing;
};

} // namespace game
