/*
 * Builds a hint banner of two text lines on a dim backing, and returns the component that controls
 * it, with its panel already hidden.
 */
#include "content/hud/ClimbHint.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/ClimbHintUI.h"

namespace content {

game::ClimbHintUI& BuildClimbHint(engine::RectTransform& root) {
    engine::RectTransform& holder =
        Place("ClimbHint", root,
              {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -60}, .size = {900, 150}});
    engine::RectTransform& panel = Place("Panel", holder, {.stretch = true});
    Paint(panel, {0, 0, 0, 0.6f}).raycastTarget = false;
    Label(Place("Title", panel,
                {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -12}, .size = {860, 60}}),
          "CLIMBING", 44);
    Label(Place("Hint", panel,
                {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, 14}, .size = {860, 60}}),
          "Push up or down to climb, sideways to move along. JUMP lets go.", 30);
    panel.GetGameObject().SetActive(false);
    // The component goes on the holder, which stays active, and not on the panel switched off
    // above. On the panel it would be inactive too, and could not rely on its own updates to show
    // it.
    auto& hint = holder.GetGameObject().AddComponent<game::ClimbHintUI>();
    hint.panel = &panel.GetGameObject();
    return hint;
}

} // namespace content
