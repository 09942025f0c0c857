/*
 * Builds the main menu scene from nothing: a camera, a podium with the previewed character, four
 * side stands, and the canvases with their buttons and windows. The parts are made first, then
 * handed to one MainMenu component, and the events are connected last, since the handlers refer to
 * objects that must already exist. A button opens its window, and the window's own events tell the
 * menu to hide, return or close other pop-ups. Slides and the camera move are prepared here but do
 * not start by themselves.
 */
#include "content/Scenes.h"
#include "content/ui/Widgets.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Subscriptions.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/MenuWindow.h"
#include "game/ui/menu/LobbyCharacterPreview.h"
#include "game/ui/menu/LobbyCharacterRandom.h"
#include "game/ui/menu/LobbySubCharacter.h"
#include "game/ui/menu/MainMenu.h"
#include "game/ui/menu/MenuPointer.h"
#include "game/ui/settings/SettingUI.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

const Color kPanel{0.08f, 0.1f, 0.16f, 0.85f};
const Color kAccent{0.95f, 0.55f, 0.1f, 1};
const Color kButton{0.18f, 0.32f, 0.6f, 1};

// Slides a panel in from `offset` (anchored units) when played forward, out when backward.
engine::TweenAnimation& AddSlide(engine::GameObject& panel, Vector2 offset) {
    auto& slide = panel.AddComponent<engine::TweenAnimation>();
    slide.animationType = engine::TweenAnimationType::AnchorPos;
    // The panel's current place is taken as home, so it must be laid out before this call. With
    // isFrom set, the end value is where the slide starts: the left panel has its home at x 190
    // and an offset of -500, so it starts at -310. Being 340 wide, it is then wholly off the
    // screen.
    const Vector2 home = static_cast<engine::RectTransform&>(panel.GetTransform()).AnchoredPosition();
    slide.endValueV3 = Vector3(home + offset, 0);
    slide.isFrom = true;
    slide.duration = 0.35f;
    slide.easeType = engine::Ease::OutQuint;
    slide.autoPlay = false;
    // The tween must outlive its first run, because the same one is played backward and forward
    // again.
    slide.autoKill = false;
    return slide;
}

// A window over the menu: a panel with a title and a close button, hidden until opened.
game::MenuWindow& AddWindow(engine::Transform& canvas, const std::string& name, const std::string& title) {
    engine::Image& panel = MakePanel(name, canvas, {.size = {1100, 700}}, Color{0.05f, 0.06f, 0.1f, 0.95f});
    auto& window = panel.GetGameObject().AddComponent<game::MenuWindow>();
    MakeLabel("Title", panel.GetTransform(), {.anchor = {0.5f, 1}, .position = {0, -60}, .size = {900, 90}},
              title, 56);
    engine::Button& close = MakeButton("Close", panel.GetTransform(),
                                       {.anchor = {1, 1}, .position = {-50, -50}, .size = {70, 70}},
                                       Color{0.6f, 0.15f, 0.15f, 1}, "X");
    // The handler refers to the window component itself, not to the local name, so it remains
    // usable after this function returns. The connection is held by that same window.
    engine::HoldOn(window, close.onClick.Connect([&window] { window.Close(); }));
    panel.GetGameObject().SetActive(false);
    return window;
}

engine::GameObject& AddStand(engine::Transform& parent, const std::string& name, Vector3 position,
                             float yaw) {
    auto& stand = engine::GameObject::Create(name, &parent);
    stand.GetTransform().SetLocalPosition(position);
    stand.GetTransform().SetLocalEulerAngles({0, yaw, 0});
    // The box is 2.2 tall and centred at 1.1, so it rises from the stand's origin instead of
    // sinking half below it.
    stand.AddComponent<engine::BoxCollider>(Vector3(1.2f, 2.2f, 1.2f), Vector3(0, 1.1f, 0), true);
    return stand;
}

} // namespace

void BuildMainMenu(engine::Scene&) {
    auto& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag(engine::tags::MainCamera);
    cameraObject.GetTransform().SetPosition({0, 1.6f, -6});
    cameraObject.GetTransform().LookAt({0, 1.1f, 0});
    cameraObject.AddComponent<engine::Camera>();
    auto& closeUp = cameraObject.AddComponent<engine::TweenAnimation>();
    closeUp.animationType = engine::TweenAnimationType::Move;
    // Here isFrom is not set, so this is where the move ends: played forward, the camera goes from
    // 6 to 3.2 units in front of the podium. It changes position only, and playing it backward
    // restores the wide view.
    closeUp.endValueV3 = {0, 1.5f, -3.2f};
    closeUp.duration = 0.5f;
    closeUp.easeType = engine::Ease::OutQuint;
    closeUp.autoPlay = false;
    closeUp.autoKill = false;

    auto& podium = engine::GameObject::Create("Podium");
    podium.AddComponent<engine::BoxCollider>(Vector3(1.4f, 2.2f, 1.4f), Vector3(0, 1.1f, 0), true);
    podium.AddComponent<game::LobbyCharacterPreview>();
    auto& preview = engine::GameObject::Create("PreviewPos", podium);
    // The half turn makes a body that faces +z look towards the camera, which stands at negative
    // z.
    preview.GetTransform().SetLocalEulerAngles({0, 180, 0});

    auto& others = engine::GameObject::Create("OtherCharacters");
    const Vector3 stands[] = {{-2.6f, 0, 1.5f}, {2.6f, 0, 1.5f}, {-4.6f, 0, 3.5f}, {4.6f, 0, 3.5f}};
    // Even stands are on the left and get a yaw of 200 degrees, odd ones are on the right and get
    // 160, so the two sides mirror each other. The count must match the positions array.
    for (int i = 0; i < 4; ++i) {
        auto& stand =
            AddStand(others.GetTransform(), "Stand" + std::to_string(i), stands[i], 180 + (i % 2 ? -20 : 20));
        stand.AddComponent<game::LobbySubCharacter>();
    }
    auto& random = others.AddComponent<game::LobbyCharacterRandom>();

    engine::Canvas& canvas = MakeScreenCanvas("MenuCanvas", 0);
    engine::Transform& root = canvas.GetTransform();

    engine::Image& left =
        MakePanel("LeftSide", root, {.anchor = {0, 0.5f}, .position = {190, 0}, .size = {340, 620}}, kPanel);
    engine::Button& characters =
        MakeButton("CharactersButton", left.GetTransform(), {.position = {0, 200}, .size = {280, 110}},
                   kButton, "Characters");
    engine::Button& skins = MakeButton("WeaponSkinsButton", left.GetTransform(),
                                       {.position = {0, 60}, .size = {280, 110}}, kButton, "Weapon Skins");
    engine::Image& right = MakePanel(
        "RightSide", root, {.anchor = {1, 0.5f}, .position = {-190, 60}, .size = {340, 360}}, kPanel);
    engine::Button& reward = MakeButton("DailyRewardButton", right.GetTransform(),
                                        {.position = {0, 80}, .size = {280, 110}}, kButton, "Daily Reward");
    engine::Button& quests = MakeButton("DailyQuestButton", right.GetTransform(),
                                        {.position = {0, -60}, .size = {280, 110}}, kButton, "Daily Quests");

    // Made before the button and sharing its centre, the border lies behind it and shows as a
    // 15-unit rim: 400 by 170 around 370 by 140. It takes no raycasts, so only the button itself
    // reacts.
    engine::Image& border = MakePanel(
        "PlayBtnBorder", root, {.anchor = {1, 0}, .position = {-250, 130}, .size = {400, 170}}, kAccent);
    border.raycastTarget = false;
    engine::Button& play =
        MakeButton("PlayButton", root, {.anchor = {1, 0}, .position = {-250, 130}, .size = {370, 140}},
                   Color{0.1f, 0.65f, 0.25f, 1}, "PLAY");
    engine::Text& pointer =
        MakeLabel("PlayBtnPointer", root, {.anchor = {1, 0}, .position = {-250, 260}, .size = {400, 60}},
                  "Tap to play!", 40);
    pointer.color = kAccent;

    game::MenuWindow& characterWindow = AddWindow(root, "CharacterSelectionUI", "Characters");
    game::MenuWindow& skinWindow = AddWindow(root, "WeaponSkinUI", "Weapon Skins");
    game::MenuWindow& rewardWindow = AddWindow(root, "DailyReward", "Daily Reward");
    game::MenuWindow& questWindow = AddWindow(root, "DailyQuestUI", "Daily Quests");
    // This stays null when the template is not found, the copy fails or the copy has no SettingUI.
    // The menu is still built in that case, so later uses must check the pointer.
    game::SettingUI* settingWindow = nullptr;
    if (engine::GameObject* t = engine::Assets::Shared().LoadTemplate("UI/SettingsWindow"))
        if (engine::GameObject* copy = engine::Instantiate(*t, &root))
            settingWindow = copy->GetComponent<game::SettingUI>();

    // The cover and its label have a canvas of their own, so one switch shows or hides both
    // without touching the menu's canvas.
    engine::Canvas& loading = MakeScreenCanvas("LoadingCanvas", 50);
    MakePanel("Cover", loading.GetTransform(), {.stretch = true}, Color{0, 0, 0, 1});
    MakeLabel("Loading", loading.GetTransform(), {.size = {400, 80}}, "Loading...", 64);
    loading.GetGameObject().SetActive(false);

    auto& menu = engine::GameObject::Create("MainMenu").AddComponent<game::MainMenu>();
    menu.GetGameObject().AddComponent<game::MenuPointer>();
    menu.leftSideAnim = AddSlide(left.GetGameObject(), {-500, 0});
    menu.rightSideAnim = AddSlide(right.GetGameObject(), {500, 0});
    // Only the button gets a slide. Its border and pointer label have none and are passed to the
    // menu as plain objects.
    menu.playBtnAnim = AddSlide(play.GetGameObject(), {0, -400});
    menu.playButton = play;
    menu.playBtnPointer = pointer.GetGameObject();
    menu.playBtnBorder = border.GetGameObject();
    menu.loadingCanvas = loading.GetGameObject();
    menu.CharacterSelectionUI = characterWindow;
    menu.dailyRewardWindow = rewardWindow;
    menu.settingUI = settingWindow;
    menu.dailyQuestUI = questWindow;
    menu.previewPos = preview.GetTransform();
    menu.camCloseUp = closeUp;
    menu.lobbyCharacterRandom = random;

    // The character and weapon-skin windows hide the menu while open, the others close
    // their siblings first.
    // Each connection lives as long as the object its handler calls into.
    engine::HoldOn(characterWindow,
                   characters.onClick.Connect([&characterWindow] { characterWindow.Open(); }));
    // One full round: a tap on Characters opens the window, opened hides the menu and moves the
    // camera in, and closed undoes both. The two handlers must stay matched, or the menu or camera
    // is left in the wrong state.
    engine::HoldOn(
        menu, characterWindow.opened.Connect([&menu] { menu.HideMenu(), menu.SwitchCloseUpView(true); }));
    engine::HoldOn(
        menu, characterWindow.closed.Connect([&menu] { menu.ShowMenu(), menu.SwitchCloseUpView(false); }));
    engine::HoldOn(skinWindow, skins.onClick.Connect([&skinWindow] { skinWindow.Open(); }));
    // The skin window hides and restores the menu in the same way but leaves the camera alone.
    engine::HoldOn(menu, skinWindow.opened.Connect([&menu] { menu.HideMenu(); }));
    engine::HoldOn(menu, skinWindow.closed.Connect([&menu] { menu.ShowMenu(); }));
    for (auto [button, window] : {std::pair{&reward, &rewardWindow}, std::pair{&quests, &questWindow}}) {
        // The pointer is copied into the handler because the loop's own variables are gone after
        // each pass, long before a tap arrives.
        engine::HoldOn(*window, button->onClick.Connect([w = window] { w->Open(); }));
        // This listens to opening, where the two windows above use opened, because the other
        // pop-ups have to go before this one is up.
        engine::HoldOn(menu, window->opening.Connect([&menu] { menu.ClosePopUp(); }));
    }
    // No button is connected to the settings window here; the menu reaches it through settingUI.
    if (settingWindow) engine::HoldOn(menu, settingWindow->opening.Connect([&menu] { menu.ClosePopUp(); }));
}

} // namespace content
