#pragma once
// A developer's view of the road network drawn in the world: every lane as an arrow on its side
// of the road, the nodes as short posts, the posts of nodes held by a light in the light's
// colour, and a square round each junction. Hidden until switched on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <vector>

namespace engine {
class LineRenderer;
}

namespace kits {

class RoadNode;

class RoadDebugView : public engine::Component {
public:
    float lift = 0.3f; // above the node line, so the lines clear the road surface
    float lineWidth = 0.25f;
    float keepRight = 1.5f; // how far right of the node line a two-way lane is drawn

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct SignalPost {
        engine::Ref<RoadNode> node;
        engine::Ref<engine::LineRenderer> line;
        int shownMode = 0;
    };
    void Make();

    engine::Ref<engine::GameObject> lines;
    std::vector<SignalPost> posts;
};

// Shows or hides the debug view of the first road network in the loaded scenes. Returns whether
// it is shown now; false as well when no scene has a network.
bool ToggleRoadDebugView();

} // namespace kits
