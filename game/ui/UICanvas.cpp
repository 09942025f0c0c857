/*
 * Show switches the panel between shown and hidden, and each change pops and runs the newest
 * callback of the matching stack, if it has one. Whether a call is a change is decided by isShow
 * alone, not by the object's active flag. The stacks are created on first use.
 */
#include "game/ui/UICanvas.h"
#include "engine/core/GameObject.h"

namespace game {

std::stack<UICanvas::Action>& UICanvas::actionOpen() {
    if (!_actionOpen) _actionOpen = std::make_unique<std::stack<Action>>();
    return *_actionOpen;
}

std::stack<UICanvas::Action>& UICanvas::actionClose() {
    if (!_actionClose) _actionClose = std::make_unique<std::stack<Action>>();
    return *_actionClose;
}

engine::RectTransform* UICanvas::Rect() {
    if (!_rect) _rect = dynamic_cast<engine::RectTransform*>(&GetTransform());
    return _rect.Get();
}

void UICanvas::SetActionOpen(Action action) {
    if (action) actionOpen().push(std::move(action));
}

void UICanvas::SetActionClose(Action action) {
    if (action) actionClose().push(std::move(action));
}

void UICanvas::RunTop(std::stack<Action>& actions) {
    if (actions.empty()) return;
    // Popped first: the callback may push the next one.
    Action action = std::move(actions.top());
    actions.pop();
    action();
}

void UICanvas::Show(bool _isShown, bool isHideMain) {
    (void)isHideMain;
    if (_isShown == isShow) {
        if (isShow && isAutoSetSortingLayer) GetTransform().SetAsLastSibling();
        return;
    }
    isShow = _isShown;
    if (isShow) {
        if (isAutoSetSortingLayer) GetTransform().SetAsLastSibling();
        GetGameObject().SetActive(true);
        RunTop(actionOpen());
        return;
    }
    // Runs while the object is still active and before it can be destroyed. As isShow is already
    // false, a Show(false) made inside the callback returns early.
    RunTop(actionClose());
    if (isDisableWhenClosed || !isDestroyWhenClosed)
        GetGameObject().SetActive(false);
    else
        engine::Destroy(&GetGameObject());
}

} // namespace game
