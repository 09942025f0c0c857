/*
 * Registers a template whose builder assembles a settings window in code: an open button, a panel
 * with three switch rows, and a close button. Each row pairs an engine toggle with a preference
 * name, and the ConfigToggleUI beside the toggle receives that name. The two buttons and the scale
 * tween are handed to SettingUI, so this code wires the parts together and leaves their behaviour
 * to the components.
 */
#include "content/effects/EffectsContent.h"
#include "content/ui/Widgets.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/audio/AudioSettings.h"
#include "game/ui/settings/ConfigToggleUI.h"
#include "game/ui/settings/SettingUI.h"
#include <string>
#include <string_view>

namespace content {

namespace {

const engine::Color kPanel{0.10f, 0.12f, 0.17f, 0.96f};
const engine::Color kRow{0.18f, 0.21f, 0.28f, 1.0f};
const engine::Color kAccent{0.98f, 0.76f, 0.18f, 1.0f};
const engine::Color kMuted{0.32f, 0.34f, 0.40f, 1.0f};

// One row: the setting's name on the left, its switch on the right.
void SettingRow(engine::Transform& window, int row, std::string title, std::string_view pref) {
    // Rows are measured down from the window's top edge at a pitch of 110 for a height of 90,
    // which leaves 20 between them: row 0 sits at y -190, row 1 at -300 and row 2 at -410.
    engine::RectTransform& rt = Place(
        title, window, {.anchor = {0.5f, 1.0f}, .position = {0, -190.0f - 110.0f * row}, .size = {600, 90}});
    Paint(rt, kRow);
    engine::RectTransform& name =
        Place("Name", rt, {.anchor = {0.0f, 0.5f}, .position = {190, 0}, .size = {340, 90}});
    // The title is moved only here, after it has named the row object above; moving it earlier
    // would leave that name unspecified.
    Label(name, std::move(title), 40, engine::TextAnchor::MiddleLeft);

    engine::RectTransform& knob =
        Place("Toggle", rt, {.anchor = {1.0f, 0.5f}, .position = {-80, 0}, .size = {120, 60}});
    auto& toggle = knob.GetGameObject().AddComponent<engine::Toggle>();
    toggle.targetGraphic = &Paint(knob, kMuted);
    engine::RectTransform& mark = Place("Mark", knob, {.size = {108, 48}});
    toggle.graphic = &Paint(mark, kAccent);
    // The mark lies over the knob, so it gives up raycasts and presses reach the knob, which
    // carries the Toggle.
    mark.GetGameObject().GetComponent<engine::Image>()->raycastTarget = false;
    knob.GetGameObject().AddComponent<game::ConfigToggleUI>().prefName = std::string(pref);
}

void BuildSettingsWindow(engine::GameObject& root) {
    auto& rootRect = root.AddComponent<engine::RectTransform>();
    rootRect.Stretch();
    auto& settings = root.AddComponent<game::SettingUI>();
    // This button hangs from the root and not from the window, so the window's scale tween leaves
    // it alone. The close button is a child of the window and scales with it.
    settings.openButton =
        &TextButton("OpenButton", rootRect, {.anchor = {1, 1}, .position = {-150, -70}, .size = {240, 84}},
                    kAccent, "Settings", 0.45f);

    engine::RectTransform& window = Place("Window", rootRect, {.size = {720, 560}});
    Paint(window, kPanel);
    engine::RectTransform& title =
        Place("Title", window, {.anchor = {0.5f, 1.0f}, .position = {0, -70}, .size = {600, 90}});
    Label(title, "Settings", 56, engine::TextAnchor::MiddleCenter);
    SettingRow(window, 0, "Music", game::AudioSettings::Music);
    SettingRow(window, 1, "Sound", game::AudioSettings::Sfx);
    SettingRow(window, 2, "Vibration", game::AudioSettings::Vibration);
    settings.closeButton =
        &TextButton("CloseButton", window, {.anchor = {1, 1}, .position = {-30, -30}, .size = {84, 84}},
                    kAccent, "X", 0.45f);

    // The window pops in from nothing; played backward it shrinks away again.
    auto& pop = window.GetGameObject().AddComponent<engine::TweenAnimation>();
    pop.animationType = engine::TweenAnimationType::Scale;
    pop.endValueV3 = engine::Vector3(0, 0, 0);
    pop.isFrom = true;
    pop.duration = 0.25f;
    pop.easeType = engine::Ease::OutBack;
    pop.ignoreTimeScale = true;
    pop.autoPlay = false;
    // Keeping the tween alive after it finishes lets the same one be played backward and then
    // forward again.
    pop.autoKill = false;
    settings.anim = &pop;
}

} // namespace

void RegisterSettingsWindow(engine::Assets& assets) {
    assets.AddTemplate("UI/SettingsWindow", BuildSettingsWindow);
}

} // namespace content
