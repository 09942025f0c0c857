/*
 * Draws a road network as line objects under one root and shows or hides them by activating that
 * root. The lines are made once, on the first enable that finds a network on the same object, from
 * the positions of that moment. After that, LateUpdate only recolours the posts of nodes held by a
 * light. ToggleRoadDebugView is the way in: it adds the component to the network when it is
 * missing and flips its enabled state otherwise.
 */
#include "kits/vehicle/roads/RoadDebugView.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "kits/vehicle/roads/RoadJunction.h"
#include "kits/vehicle/roads/RoadNetwork.h"
#include "kits/vehicle/roads/RoadNode.h"
#include "kits/vehicle/roads/RoadPath.h"
#include <algorithm>

namespace kits {

using engine::Color;
using engine::Vector3;

namespace {
const Color kTwoWay{0.35f, 0.8f, 1.0f, 1};
const Color kOneWay{1.0f, 0.6f, 0.15f, 1};
const Color kNode{0.9f, 0.9f, 0.9f, 1};
const Color kJunction{1.0f, 1.0f, 1.0f, 1};
const Color kDeadEnd{0.9f, 0.3f, 0.9f, 1};

Color ModeColor(TrafficMode mode) {
    switch (mode) {
    case TrafficMode::Go:
        return {0.1f, 1.0f, 0.2f, 1};
    case TrafficMode::Wait:
        return {1.0f, 0.9f, 0.1f, 1};
    case TrafficMode::Stop:
        return {1.0f, 0.1f, 0.1f, 1};
    }
    // A mode that none of the cases covers is drawn like an ordinary node.
    return kNode;
}

engine::LineRenderer& Line(engine::Transform& parent, const char* name, std::vector<Vector3> points,
                           const Color& color, float width) {
    auto& g = engine::GameObject::Create(name, &parent);
    auto& line = g.AddComponent<engine::LineRenderer>();
    line.SetPositions(points);
    line.startColor = line.endColor = color;
    line.startWidth = line.endWidth = width;
    return line;
}
} // namespace

void RoadDebugView::OnEnable() {
    // When no network was found, lines stays null, so the next enable tries again.
    if (!lines) Make();
    if (lines) lines->SetActive(true);
}

void RoadDebugView::OnDisable() {
    if (lines) lines->SetActive(false);
}

void RoadDebugView::Make() {
    const auto* net = GetComponent<RoadNetwork>();
    if (!net) {
        engine::Log::Warning("road view on \"{}\": no road network there to draw", GetGameObject().Name());
        return;
    }
    auto& root = engine::GameObject::Create("RoadDebugView", GetGameObject());
    lines = &root;
    auto& parent = root.GetTransform();
    const Vector3 up{0, lift, 0};
    for (const RoadLane& lane : net->Lanes()) {
        if (!lane.start || !lane.end) continue;
        // Drawn on the side its traffic keeps to, with an arrowhead where it ends.
        const Vector3 right = Vector3(lane.direction.z, 0, -lane.direction.x);
        // A lane heading +z has +x as its right. The lane coming back gets -x, so with keepRight
        // 1.5 the pair lies 3 apart; a one-way lane runs on the node line itself.
        const Vector3 side = lane.oneWay ? Vector3(0) : right * keepRight;
        const Vector3 a = lane.start->Position() + up + side, b = lane.end->Position() + up + side;
        // Short lanes get a smaller head: 30 long gives 2, 3 long gives 1.
        const float head = std::min(2.0f, lane.length / 3);
        const Vector3 back = b - lane.direction * head;
        // One unbroken line draws the whole arrow, so it passes through b twice, between the two
        // barbs.
        Line(parent, "Lane", {a, b, back + right * head * 0.5f, b, back - right * head * 0.5f},
             lane.oneWay ? kOneWay : kTwoWay, lineWidth);
    }
    for (const auto& ref : net->Nodes()) {
        RoadNode* node = ref.Get();
        if (!node) continue;
        const Vector3 p = node->GetTransform().Position();
        const bool held = bool(node->signalJunction);
        auto& post = Line(parent, "Node", {p, p + Vector3(0, held ? 3.0f : 1.2f, 0)},
                          held ? ModeColor(node->trafficMode) : kNode, held ? lineWidth * 2 : lineWidth);
        // The mode just drawn is stored with the post, so LateUpdate repaints only after a change.
        if (held) posts.push_back({node, &post, int(node->trafficMode)});
    }
    for (const auto& ref : net->Junctions()) {
        const RoadJunction* j = ref.Get();
        if (!j) continue;
        const Vector3 c = j->GetTransform().Position() + up;
        const float r = 2;
        auto& square =
            Line(parent, "Junction",
                 {c + Vector3(-r, 0, -r), c + Vector3(r, 0, -r), c + Vector3(r, 0, r), c + Vector3(-r, 0, r)},
                 j->exitCount <= 1 ? kDeadEnd : kJunction, lineWidth);
        // Joins the fourth corner back to the first.
        square.loop = true;
    }
}

void RoadDebugView::LateUpdate() {
    for (SignalPost& post : posts) {
        if (!post.node || !post.line) continue;
        const int mode = int(post.node->trafficMode);
        if (mode == post.shownMode) continue;
        post.shownMode = mode;
        post.line->startColor = post.line->endColor = ModeColor(post.node->trafficMode);
    }
}

bool ToggleRoadDebugView() {
    auto* net = engine::FindObjectOfType<RoadNetwork>();
    if (!net) {
        engine::Log::Info("road view: no road network in the loaded scenes");
        return false;
    }
    auto* view = net->GetComponent<RoadDebugView>();
    if (!view) return net->GetGameObject().AddComponent<RoadDebugView>().IsEnabled();
    view->SetEnabled(!view->IsEnabled());
    return view->IsEnabled();
}

} // namespace kits
