#include "game/vehicles/ArrestGaugeRaise.h"
#include "engine/core/Engine.h"

namespace game {

namespace {
engine::Event<float> _raised;
bool _resetRegistered = false;
} // namespace

engine::Event<float>& ArrestGaugeRaise::Raised() {
    // Listeners belong to one engine; a test's next engine starts with none.
    if (!_resetRegistered && engine::Engine::Current()) {
        _resetRegistered = true;
        engine::Engine::Get().RegisterStaticReset([] {
            _raised.Clear();
            _resetRegistered = false;
        });
    }
    return _raised;
}

void ArrestGaugeRaise::Raise(float amount) {
    Raised().Raise(amount);
}

} // namespace game
