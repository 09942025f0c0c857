/*
 * SetUp builds the scene and its root canvas before each test, and the other helpers hang their
 * elements below Root() or another given parent. Touches go straight to the shared EventSystem, so
 * a test can drive buttons by screen position without real input.
 */
#pragma once
// A scene with one full-screen canvas (1920 x 1080, one pixel per unit) and helpers that
// place UI elements by their screen rectangle.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/support/TestEngine.h"
#include <string>

namespace ui_test {

class UITest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        E().GetScenes().CreateEmptyScene("UI");
        canvas = &CreateCanvas("Canvas", 0);
    }

    // The canvas object gets no parent, so several canvases can be stacked against each other by
    // their sorting order.
    engine::Canvas& CreateCanvas(const std::string& name, int order) {
        engine::RectTransform& rt = engine::CreateUIObject(name);
        auto& c = rt.GetGameObject().AddComponent<engine::Canvas>();
        c.sortingOrder = order;
        return c;
    }

    // An image whose rectangle is (x, y, w, h) in screen pixels, under `parent`.
    engine::Image& AddImage(const std::string& name, engine::Transform& parent, float x, float y, float w,
                            float h) {
        engine::RectTransform& rt = engine::CreateUIObject(name, &parent);
        // With both anchors on one point the size delta is the size itself, and with the pivot at
        // the same corner the position is that corner, so (x, y, w, h) needs no conversion.
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({w, h});
        rt.SetPosition(engine::Vector3(x, y, 0));
        return rt.GetGameObject().AddComponent<engine::Image>();
    }

    engine::Button& AddButton(const std::string& name, engine::Transform& parent, float x, float y, float w,
                              float h, int* clicks) {
        engine::Image& img = AddImage(name, parent, x, y, w, h);
        auto& b = img.GetGameObject().AddComponent<engine::Button>();
        b.targetGraphic = &img;
        // The lambda keeps the raw pointer, so the counter must live as long as the button can be
        // clicked. Null leaves the button without a listener.
        if (clicks) b.onClick.Add([clicks] { ++*clicks; });
        return b;
    }

    // Down and up share one point and pointer id, with no frame run between them.
    void Tap(const engine::Vector2& at, int pointer = 0) {
        events().PointerDown(pointer, at);
        events().PointerUp(pointer, at);
    }
    engine::EventSystem& events() { return engine::EventSystem::Get(); }
    engine::Transform& Root() { return canvas->GetTransform(); }

    engine::Canvas* canvas = nullptr;
};

} // namespace ui_test
