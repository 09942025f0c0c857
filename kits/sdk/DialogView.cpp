/*
 * Builds and shows the dialog for a prompt. Sync is the entry point: it rebuilds the widgets when
 * the prompt id changes and otherwise only makes sure they are active. A tapped button passes its
 * index to PromptScreen, and Hide deactivates the widgets without destroying them.
 */
#include "kits/sdk/DialogView.h"
#include "engine/core/GameObject.h"
#include "kits/sdk/OverlayWidgets.h"
#include "kits/sdk/PromptScreen.h"
#include <algorithm>

namespace sdk {

void DialogView::Build(engine::Transform& parent, const Prompt& prompt) {
    using namespace overlay;
    if (root) engine::DestroyImmediate(root.Get());
    buttons.clear();
    // The dimmed screen takes every tap, so nothing under the dialog reacts meanwhile.
    engine::Image& dim = Panel("Dialog", parent, {.stretch = true}, engine::Color{0, 0, 0, 0.6f});
    root = &dim.GetGameObject();
    dim.GetTransform().SetAsLastSibling(); // above an advert that may be showing
    engine::Image& panel =
        Panel("Panel", dim.GetTransform(), {.size = {1200, 560}}, engine::Color{0.96f, 0.96f, 0.96f, 1});

    engine::RectTransform& top = engine::CreateUIObject(
        "Title", panel.GetTransform(),
        {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -40}, .size = {1100, 80}});
    engine::Text& heading = top.GetGameObject().AddComponent<engine::Text>();
    // With rich text off, markup characters in a prompt appear as written.
    heading.SetRichText(false);
    heading.SetText(prompt.title);
    heading.SetFontSize(52);
    heading.color = engine::Color{0.1f, 0.1f, 0.1f, 1};
    title = &heading;

    engine::RectTransform& body =
        engine::CreateUIObject("Message", panel.GetTransform(), {.position = {0, 40}, .size = {1100, 240}});
    engine::Text& message = body.GetGameObject().AddComponent<engine::Text>();
    message.SetRichText(false);
    message.SetText(prompt.message);
    message.SetFontSize(32);
    message.color = engine::Color{0.2f, 0.2f, 0.2f, 1};

    // At least 1, so a prompt without choices does not divide by zero below.
    const int n = std::max<int>(1, int(prompt.choices.size()));
    const float gap = 20;
    // Three choices would allow (1120 - 40) / 3 = 360 each and are capped at 340; four get 265.
    // With three, the row is 1060 wide and the buttons are centred at -360, 0 and 360.
    const float width = std::min(340.0f, (1120.0f - gap * float(n - 1)) / float(n));
    const float rowWidth = width * float(n) + gap * float(n - 1);
    for (int i = 0; i < int(prompt.choices.size()); ++i) {
        const float x = -rowWidth / 2 + width / 2 + float(i) * (width + gap);
        buttons.emplace_back(&LabelledButton(
            "Choice", panel.GetTransform(),
            {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {x, 50}, .size = {width, 100}},
            prompt.choices[size_t(i)], [i] { PromptScreen::Get().Answer(i); }));
    }
}

void DialogView::Sync(engine::Transform& parent, int promptId, const Prompt& prompt) {
    // The id alone decides, so a text changed under the same id is not picked up while the dialog
    // is shown.
    if (!root || promptId != shownId) {
        Build(parent, prompt);
        shownId = promptId;
    }
    if (!root->ActiveSelf()) root->SetActive(true);
}

void DialogView::Hide() {
    if (root && root->ActiveSelf()) root->SetActive(false);
    // Forgetting the id makes the next Sync with a nonzero id build afresh, even for the same
    // prompt.
    shownId = 0;
}

std::vector<engine::Button*> DialogView::Buttons() const {
    std::vector<engine::Button*> out;
    // Handles that no longer hold a button are left out, so a position here need not equal the
    // choice index.
    for (const auto& b : buttons)
        if (b) out.push_back(b.Get());
    return out;
}

} // namespace sdk
