/*
 * Opens and closes the window through its object's active flag; opening an open window only
 * replaces the focus ID.
 */
#include "game/ui/MenuWindow.h"
#include "engine/core/GameObject.h"

namespace game {

void MenuWindow::Open(const std::string& focus) {
    focusID = focus;
    if (IsOpen()) return;
    opening.Raise();
    GetGameObject().SetActive(true);
    opened.Raise();
}

void MenuWindow::Close() {
    if (!IsOpen()) return;
    GetGameObject().SetActive(false);
    closed.Raise();
}

} // namespace game
