#include "engine/render/Camera.h"
#include "game/player/ExtraPlayerControl.h"

namespace game {

void ExtraPlayerControl::BindAim() {}
void ExtraPlayerControl::AimInput() {}
void ExtraPlayerControl::ForceStartAim(bool) {}
void ExtraPlayerControl::ForceCancelAim() {}
bool ExtraPlayerControl::IsAiming() const {
    return false;
}
void ExtraPlayerControl::ShowHookCrossHair() {}
void ExtraPlayerControl::CloseCrossHair() {}

engine::Vector2 ExtraPlayerControl::CrossHairScreenPoint() const {
    engine::Camera* cam = mainCam.Get();
    if (!cam) return {0, 0};
    return {cam->PixelWidth() * 0.5f, cam->PixelHeight() * 0.5f};
}

} // namespace game
