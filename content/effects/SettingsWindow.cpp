#include "content/effects/EffectsContent.h"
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

engine::RectTransform& Box(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size) {
    engine::RectTransform& rt = engine::CreateUIObject(name, &parent);
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

engine::Image& Panel(engine::RectTransform& rt, engine::Color color) {
    auto& image = rt.GetGameObject().AddComponent<engine::Image>();
    image.color = color;
    return image;
}

void Label(engine::Transform& parent, std::string text, float size, engine::TextAnchor alignment) {
    engine::RectTransform& rt = engine::CreateUIObject("Label", &parent);
    rt.Stretch();
    auto& label = rt.GetGameObject().AddComponent<engine::Text>(std::move(text));
    label.SetFontSize(size);
    label.alignment = alignment;
}

engine::Button& TextButton(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, std::string text) {
    engine::RectTransform& rt = Box(name, parent, anchor, position, size);
    auto& button = rt.GetGameObject().AddComponent<engine::Button>();
    button.targetGraphic = &Panel(rt, kAccent);
    Label(rt, std::move(text), size.y * 0.45f, engine::TextAnchor::MiddleCenter);
    return button;
}

// One row: the setting's name on the left, its switch on the right.
void SettingRow(engine::Transform& window, int row, std::string title, std::string_view pref) {
    engine::RectTransform& rt = Box(title, window, {0.5f, 1.0f}, {0, -190.0f - 110.0f * row}, {600, 90});
    Panel(rt, kRow);
    engine::RectTransform& name = Box("Name", rt, {0.0f, 0.5f}, {190, 0}, {340, 90});
    Label(name, std::move(title), 40, engine::TextAnchor::MiddleLeft);

    engine::RectTransform& knob = Box("Toggle", rt, {1.0f, 0.5f}, {-80, 0}, {120, 60});
    auto& toggle = knob.GetGameObject().AddComponent<engine::Toggle>();
    toggle.targetGraphic = &Panel(knob, kMuted);
    engine::RectTransform& mark = Box("Mark", knob, {0.5f, 0.5f}, {0, 0}, {108, 48});
    toggle.graphic = &Panel(mark, kAccent);
    mark.GetGameObject().GetComponent<engine::Image>()->raycastTarget = false;
    knob.GetGameObject().AddComponent<game::ConfigToggleUI>().prefName = std::string(pref);
}

void BuildSettingsWindow(engine::GameObject& root) {
    auto& rootRect = root.AddComponent<engine::RectTransform>();
    rootRect.Stretch();
    auto& settings = root.AddComponent<game::SettingUI>();
    settings.openButton = &TextButton("OpenButton", rootRect, {1, 1}, {-150, -70}, {240, 84}, "Settings");

    engine::RectTransform& window = Box("Window", rootRect, {0.5f, 0.5f}, {0, 0}, {720, 560});
    Panel(window, kPanel);
    engine::RectTransform& title = Box("Title", window, {0.5f, 1.0f}, {0, -70}, {600, 90});
    Label(title, "Settings", 56, engine::TextAnchor::MiddleCenter);
    SettingRow(window, 0, "Music", game::AudioSettings::Music);
    SettingRow(window, 1, "Sound", game::AudioSettings::Sfx);
    SettingRow(window, 2, "Vibration", game::AudioSettings::Vibration);
    settings.closeButton = &TextButton("CloseButton", window, {1, 1}, {-30, -30}, {84, 84}, "X");

    // The window pops in from nothing; played backward it shrinks away again.
    auto& pop = window.GetGameObject().AddComponent<engine::TweenAnimation>();
    pop.animationType = engine::TweenAnimationType::Scale;
    pop.endValueV3 = engine::Vector3(0, 0, 0);
    pop.isFrom = true;
    pop.duration = 0.25f;
    pop.easeType = engine::Ease::OutBack;
    pop.ignoreTimeScale = true;
    pop.autoPlay = false;
    pop.autoKill = false;
    settings.anim = &pop;
}

} // namespace

void RegisterSettingsWindow(engine::Assets& assets) {
    assets.AddTemplate("UI/SettingsWindow", BuildSettingsWindow);
}

} // namespace content
