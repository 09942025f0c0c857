#pragma once
// A window that opens over the main menu (character selection, weapon skins, daily reward,
// daily quests). It shows and hides its object; the windows with contents of their own build
// on it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include <string>

namespace game {

class MenuWindow : public engine::Component {
public:
    engine::SimpleEvent opening; // before it shows, so listeners can close other windows
    engine::SimpleEvent opened;
    engine::SimpleEvent closed;

    // `focusID` picks an entry to show first (a character ID for the character selection).
    virtual void Open(const std::string& focusID = {});
    virtual void Close();
    bool IsOpen() const { return GetGameObject().ActiveSelf(); }
    const std::string& FocusID() const { return focusID; }

private:
    std::string focusID;
};

} // namespace game
