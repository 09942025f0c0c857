#pragma once
// The one-line message dialog shown when an advert cannot be served ("No Video!",
// "No Internet!"). One instance, made from its built-in resource and kept across scene loads.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"
#include <string>

namespace game {

class PopupDialogCanvas : public Singleton<PopupDialogCanvas> {
public:
    static constexpr SingletonAttribute singletonAttribute{"Popup/PopupDialogCanvas", true};

    bool isShow = false;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::GameObject> dialog; // what Show and Hide switch on and off

    void Show(std::string txt);
    void Hide();

    void OnAwake() override;
};

} // namespace game
