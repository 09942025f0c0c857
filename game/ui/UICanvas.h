#pragma once
// Base of a popup panel: shows and hides its object, brings itself to the front, and runs the
// open or close callback pushed last, one per transition.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include <functional>
#include <memory>
#include <stack>

namespace game {

class UICanvas : public engine::Component {
public:
    using Action = std::function<void()>;

    bool isDestroyWhenClosed = false;
    bool isDisableWhenClosed = true; // wins over isDestroyWhenClosed
    bool isAutoSetSortingLayer = true;

    std::stack<Action>& actionOpen();
    std::stack<Action>& actionClose();
    engine::RectTransform* Rect();
    bool IsShow() const { return isShow; }

    // A missing callback is ignored.
    void SetActionOpen(Action action);
    void SetActionClose(Action action);

    // A call that changes nothing only brings a shown panel to the front.
    virtual void Show(bool _isShown, bool isHideMain = true);
    virtual void OnBackPressed() { Show(false, true); }

protected:
    bool isShow = false; // hidden at creation, whatever the object's activity

private:
    static void RunTop(std::stack<Action>& actions);
    engine::Ref<engine::RectTransform> _rect;
    std::unique_ptr<std::stack<Action>> _actionOpen, _actionClose;
};

} // namespace game
