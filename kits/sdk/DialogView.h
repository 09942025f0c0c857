#pragma once
// An SDK dialog as the player sees it: a dimmed screen, a panel with the title and message,
// and a button per choice.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include <vector>

namespace sdk {

struct Prompt;

class DialogView {
public:
    // Shows the dialog on screen, rebuilt whenever another one takes its place.
    void Sync(engine::Transform& parent, int promptId, const Prompt& prompt);
    void Hide();

    engine::GameObject* Root() const { return root.Get(); }
    engine::Text* Title() const { return title.Get(); }
    // The choice buttons, in the dialog's order.
    std::vector<engine::Button*> Buttons() const;

private:
    void Build(engine::Transform& parent, const Prompt& prompt);

    int shownId = 0;
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Text> title;
    std::vector<engine::Ref<engine::Button>> buttons;
};

} // namespace sdk
