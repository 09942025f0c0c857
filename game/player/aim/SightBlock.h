#pragma once
// A marker the scene puts on objects; it does nothing by itself.
#include "engine/core/Component.h"

namespace game {

class SightBlock : public engine::Component {};

} // namespace game
