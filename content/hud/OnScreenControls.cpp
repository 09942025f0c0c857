/*
 * Builds the touch joystick, the rotation area and the action buttons, and hands their objects to
 * a CharacterControlUI. An on-screen button works by pressing a control path; for most actions
 * that path is looked up in the player's own input document, while the kit's fire, melee and
 * reload buttons use fixed constants. Building the buttons also fills hud.actionButtons, which
 * other HUD builders read, so this has to run before them.
 */
#include "content/hud/OnScreenControls.h"
#include "content/hud/HudShapes.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputError.h"
#include "engine/input/OnScreenButton.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/input/CharacterControlUI.h"
#include "game/player/input/PlayerInput.h"
#include "game/player/input/RotationJoystick.h"
#include "game/ui/JoystickView.h"
#include "game/ui/MultiControlButton.h"
#include "game/core/UIControl.h"
#include "kits/character/combat/ShooterMeleeInput.h"
#include <memory>
#include <string_view>

namespace content {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// The gamepad control an action of the player's map is bound to, which its button presses;
// read off the action document as the game ships it.
class PlayerBindings {
public:
    // An unreadable action document is logged once and leaves the pointer null, so the HUD is
    // still built and its looked-up buttons simply have nothing to press.
    PlayerBindings() {
        try {
            document = std::make_unique<game::PlayerInput>();
        } catch (const engine::InputError& e) {
            engine::Log::Error("HUD: the player's controls cannot be read ({}); the buttons do nothing",
                               e.what());
        }
    }
    std::string GamepadControlOf(std::string_view actionName) const {
        const engine::InputAction* action =
            document ? document->PlayerControl().Get().FindAction(actionName) : nullptr;
        // The first gamepad binding in the action's list wins; bindings for other kinds of device
        // are passed over. An unknown action and one without a gamepad binding end the same way,
        // with an empty path.
        if (action)
            for (const engine::InputBinding& b : action->Bindings())
                if (b.control.Kind() == engine::DeviceKind::Gamepad) return b.path;
        // Logged only when the document loaded. Otherwise the constructor has already reported the
        // cause, and repeating it for each action would bury it.
        if (document)
            engine::Log::Error("HUD: the action \"{}\" has no gamepad binding; its button does nothing",
                               actionName);
        return {};
    }

private:
    std::unique_ptr<game::PlayerInput> document;
};

// Tints one of the shared white shapes: the sprite supplies the outline and the image's colour
// does the rest. The image is returned so callers can turn off its raycasts.
engine::Image& Round(RectTransform& rect, const engine::Ref<engine::Sprite>& sprite, const Color& color) {
    engine::Image& image = Paint(rect, color);
    image.sprite = sprite;
    return image;
}

struct ButtonLook {
    const char* name;
    const char* label;
    Vector2 centre; // from the screen's bottom-right corner, canvas units
    float diameter;
    Color color;
};

// A round button with its outline and label; pointers hit its disc.
RectTransform& RoundButton(RectTransform& parent, const ButtonLook& look, const HudShapes& shapes) {
    RectTransform& r =
        Place(look.name, parent,
              {.anchor = {1, 0}, .position = look.centre, .size = {look.diameter, look.diameter}});
    Round(r, shapes.disc, look.color);
    // The rim covers the whole button, so it gives up raycasts to leave presses to the disc
    // beneath it.
    Round(Place("Rim", r, {.stretch = true}), shapes.ring, {1, 1, 1, 0.7f}).raycastTarget = false;
    // Text scales with the button: a diameter of 230 gives a size of about 51, and 125 gives 27.5.
    engine::Text& label = Label(r, look.label, look.diameter * 0.22f);
    label.color = Color::White();
    return r;
}

// The path may be empty when a lookup failed; the component is added all the same, so callers
// always have a button to refer to.
engine::OnScreenButton& Press(engine::GameObject& g, std::string controlPath) {
    auto& button = g.AddComponent<engine::OnScreenButton>();
    button.controlPath = std::move(controlPath);
    return button;
}

engine::GameObject& BuildJoystick(RectTransform& controls, const HudShapes& shapes) {
    // The touch area is wider than the base, so a thumb landing near it still catches it.
    RectTransform& area =
        Place("Joystick", controls, {.anchor = {0, 0}, .position = {310, 300}, .size = {540, 540}});
    // Paints nothing visible, but gives the area an image for touches to land on. It reaches 120
    // units past the 300-unit base on each side.
    Paint(area, {0, 0, 0, 0});
    auto& stick = area.GetGameObject().AddComponent<engine::OnScreenJoystick>();
    stick.joystickName = "Movement";
    stick.floatingBase = false;
    RectTransform& base = Place("Base", area, {.size = {300, 300}});
    Round(base, shapes.disc, {0, 0, 0, 0.35f}).raycastTarget = false;
    Round(Place("Rim", base, {.stretch = true}), shapes.ring, {1, 1, 1, 0.6f}).raycastTarget = false;
    RectTransform& knob = Place("Knob", area, {.size = {130, 130}});
    auto& view = area.GetGameObject().AddComponent<game::JoystickView>();
    view.joystick = &stick;
    view.knob = &knob;
    // The view has to exist before the knob is painted, because the knob's first colour is the
    // view's own idleColor.
    view.knobImage = &Round(knob, shapes.disc, view.idleColor);
    view.knobImage->raycastTarget = false;
    view.travel = 110;
    return area.GetGameObject();
}

engine::GameObject& BuildRotationArea(RectTransform& controls) {
    // It sizes itself to the right half of the screen; it reads touches itself, so it takes no
    // pointers from the buttons drawn over it.
    RectTransform& area = Place("RotationJoystick", controls, {.anchor = {1, 0.5f}, .pivot = {1, 0.5f}});
    area.GetGameObject().AddComponent<game::RotationJoystick>();
    return area.GetGameObject();
}

engine::GameObject& BuildActionButtons(game::UIControl& hud, RectTransform& controls,
                                       const HudShapes& shapes) {
    // The cluster stretches over all of `controls`, so its bottom-right corner is theirs and
    // button positions can be measured from it. It also gives the holder a single object standing
    // for the whole group.
    RectTransform& cluster = Place("ActionButtons", controls, {.stretch = true});
    // The document is needed only while the buttons are built. GamepadControlOf returns its paths
    // by value, so nothing refers to it once this local is gone.
    const PlayerBindings actions;
    using Kit = kits::ShooterMeleeInput;
    game::HudActionButtons& b = hud.actionButtons;

    // The attack button fires the weapon in hand (bare hands punch) and is the game's attack,
    // which launches a prepared grappling hook.
    RectTransform& attack =
        RoundButton(cluster, {"AttackButton", "FIRE", {-230, 230}, 230, {0.85f, 0.2f, 0.15f, 0.8f}}, shapes);
    auto& both = attack.GetGameObject().AddComponent<game::MultiControlButton>();
    // An OnScreenButton holds a single control path, and this button needs two. Each path
    // therefore gets its own child object, and MultiControlButton on the parent holds both.
    both.controls = {&Press(engine::GameObject::Create("Fire", attack.GetGameObject()), Kit::kFireButton),
                     &Press(engine::GameObject::Create("Attack", attack.GetGameObject()),
                            actions.GamepadControlOf("Attack"))};
    b.attack = &attack.GetGameObject();

    // `field` is a reference to the member of hud.actionButtons, so assigning through it in the
    // loop below fills the HUD's own record and not a copy.
    struct Single {
        const ButtonLook look;
        std::string control;
        engine::Ref<engine::GameObject>& field;
    };
    const Single singles[] = {
        {{"JumpButton", "JUMP", {-500, 150}, 165, {0.15f, 0.45f, 0.9f, 0.8f}},
         actions.GamepadControlOf("Jump"),
         b.jump},
        {{"MeleeButton", "PUNCH", {-470, 370}, 145, {0.9f, 0.55f, 0.1f, 0.8f}}, Kit::kMeleeButton, b.melee},
        {{"AimButton", "AIM", {-330, 500}, 145, {0.2f, 0.7f, 0.3f, 0.8f}},
         actions.GamepadControlOf("Aim"),
         b.aim},
        {{"GrappleButton", "HOOK", {-150, 500}, 140, {0.1f, 0.65f, 0.7f, 0.8f}},
         actions.GamepadControlOf("Grapple"),
         b.grapple},
        {{"ReloadButton", "RELOAD", {-660, 330}, 125, {0.35f, 0.35f, 0.4f, 0.8f}},
         Kit::kReloadButton,
         b.reload},
        {{"SwitchWeaponButton", "SWAP", {-600, 540}, 125, {0.55f, 0.25f, 0.75f, 0.8f}},
         actions.GamepadControlOf("SwitchWeapon"),
         b.switchWeapon},
        {{"VehicleButton", "DRIVE", {-720, 150}, 150, {0.95f, 0.75f, 0.1f, 0.85f}},
         actions.GamepadControlOf("Interact"),
         b.interact},
    };
    // A button whose lookup failed is still created and its field still set. The line after the
    // loop depends on that, since it uses b.interact without a null check.
    for (const Single& s : singles) {
        RectTransform& r = RoundButton(cluster, s.look, shapes);
        Press(r.GetGameObject(), s.control);
        s.field = &r.GetGameObject();
    }
    // Getting into a vehicle is offered only next to one.
    b.interact->SetActive(false);
    return cluster.GetGameObject();
}

} // namespace

void BuildOnScreenControls(game::UIControl& hud, RectTransform& controls, const HudShapes& shapes) {
    auto& holder = controls.GetGameObject().AddComponent<game::CharacterControlUI>();
    // Drawn first, so the joystick and the buttons lie above it.
    holder.rotationJoystick = &BuildRotationArea(controls);
    holder.joystick = &BuildJoystick(controls, shapes);
    holder.rightHandControl = &BuildActionButtons(hud, controls, shapes);
}

} // namespace content
