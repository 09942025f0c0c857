/*
 * Builds the touch buttons of driving as UI objects under one stretched root. The hub supplies the
 * keyboard path of each driving action, and Control assembles image, label, on-screen button and
 * press tint around it. Paths are read once, during building, so the hub's action document has to
 * be in place before that.
 */
#include "kits/vehicle/controls/OnScreenDrivingControls.h"
#include "engine/core/GameObject.h"
#include "engine/input/OnScreenButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "kits/vehicle/controls/DrivingActions.h"
#include "kits/vehicle/controls/VehicleControlsHub.h"
#include <algorithm>

namespace kits {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// Darkens a control's image while a finger holds it.
class PressedTint : public engine::Component {
public:
    engine::Ref<engine::OnScreenButton> button;
    engine::Ref<engine::Image> image;
    Color idle;

    void LateUpdate() override {
        if (!button || !image) return;
        // Scales from the idle colour rather than the current one, so the darkening does not build
        // up over frames: a green of 0.75 shows as 0.45 while held. A colour set directly on the
        // image is overwritten.
        const float k = button->IsPressed() ? 0.6f : 1.0f;
        image->color = {idle.r * k, idle.g * k, idle.b * k, idle.a};
    }
};

struct Look {
    const char* name;
    const char* label;
    Vector2 anchor;
    Vector2 centre; // from the anchor, canvas units
    Vector2 size;
    bool round;
};

engine::GameObject& Control(RectTransform& parent, const Look& look, const Color& color, std::string control,
                            const OnScreenDrivingStyle& style) {
    RectTransform& r = engine::CreateUIObject(
        look.name, parent, {.anchor = look.anchor, .position = look.centre, .size = look.size});
    auto& image = r.GetGameObject().AddComponent<engine::Image>();
    image.color = color;
    if (look.round) image.sprite = style.round;
    RectTransform& text = engine::CreateUIObject("Label", r, {.stretch = true});
    auto& label = text.GetGameObject().AddComponent<engine::Text>(look.label);
    // Follows the shorter side: the 200 by 360 gas pedal gets a size of 44, a 150 disc gets 33.
    label.SetFontSize(std::min(look.size.x, look.size.y) * 0.22f);
    label.color = Color::White();
    auto& button = r.GetGameObject().AddComponent<engine::OnScreenButton>();
    button.controlPath = std::move(control);
    auto& tint = r.GetGameObject().AddComponent<PressedTint>();
    tint.button = &button;
    tint.image = &image;
    tint.idle = color;
    return r.GetGameObject();
}

} // namespace

OnScreenDrivingControls BuildOnScreenDrivingControls(RectTransform& parent, VehicleControlsHub& hub,
                                                     const OnScreenDrivingStyle& style) {
    OnScreenDrivingControls out;
    RectTransform& root = engine::CreateUIObject("DrivingControls", parent, {.stretch = true});
    out.root = &root.GetGameObject();
    const Vector2 bottomLeft{0, 0}, bottomRight{1, 0};
    auto control = [&](const Look& look, const Color& color, std::string_view action) {
        return &Control(root, look, color, hub.OnScreenControlOf(action), style);
    };
    // The steering buttons lie 260 units apart and are 230 wide, which leaves a gap of 30. Gas and
    // brake, 230 apart and 200 wide, keep the same gap.
    out.steerLeft = control({"SteerLeft", "<", bottomLeft, {190, 190}, {230, 260}, false}, style.steer,
                            driving::kSteerLeft);
    out.steerRight = control({"SteerRight", ">", bottomLeft, {450, 190}, {230, 260}, false}, style.steer,
                             driving::kSteerRight);
    out.gas =
        control({"Gas", "GAS", bottomRight, {-170, 240}, {200, 360}, false}, style.gas, driving::kThrottle);
    out.brake = control({"Brake", "BRAKE", bottomRight, {-400, 180}, {200, 240}, false}, style.brake,
                        driving::kBrake);
    out.handbrake = control({"Handbrake", "HAND", bottomRight, {-400, 420}, {150, 150}, true},
                            style.handbrake, driving::kHandbrake);
    out.lookBack = control({"LookBack", "BACK", bottomRight, {-620, 150}, {130, 130}, true}, style.small,
                           driving::kLookBack);
    out.changeView = control({"ChangeView", "VIEW", bottomRight, {-170, 520}, {130, 130}, true}, style.small,
                             driving::kChangeView);
    // The path comes straight from the style, as getting out is not among the driving actions.
    // Without one, exit stays null in the result.
    if (!style.exitControl.empty())
        out.exit = &Control(root, {"Exit", "EXIT", bottomRight, {-620, 360}, {150, 150}, true},
                            {0.95f, 0.75f, 0.1f, 0.85f}, style.exitControl, style);
    // Shown while driving; the hub switches it with the on-foot controls.
    root.GetGameObject().SetActive(false);
    return out;
}

} // namespace kits
