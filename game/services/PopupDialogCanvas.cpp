/*
 * Wires the close button to Hide and starts with the dialog off. Show and Hide then switch it and
 * keep isShow in step; an unset label, button or dialog is passed over.
 */
#include "game/services/PopupDialogCanvas.h"
#include "engine/core/Log.h"

namespace game {

void PopupDialogCanvas::OnAwake() {
    if (isDestroy) return;
    engine::DontDestroyOnLoad(GetGameObject().Root());
    if (btnClose) btnClose->onClick.Add([this] { Hide(); }, this);
    if (dialog) dialog->SetActive(false);
}

void PopupDialogCanvas::Show(std::string txt) {
    isShow = true;
    if (text)
        text->SetText(std::move(txt));
    else
        engine::Log::Error("message dialog has no label; \"{}\" not shown", txt);
    if (dialog) dialog->SetActive(true);
}

void PopupDialogCanvas::Hide() {
    isShow = false;
    if (dialog) dialog->SetActive(false);
}

} // namespace game
