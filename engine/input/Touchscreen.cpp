/*
 * Turns finger events into one settled list of touches per frame. BeginFrame clears finished
 * fingers and replays what was held over, Apply then takes the frame's new events, and EndFrame
 * derives phases and motion; the three must run in that order. Working state lives in `states`,
 * while callers read the `touches` snapshot, which changes in EndFrame alone. Events that would
 * hide a phase wait in `heldOver` for the next frame.
 */
#include "engine/input/Touchscreen.h"
#include "engine/core/Log.h"
#include <algorithm>

namespace engine {

Touchscreen::Touchscreen() {
    states.reserve(16);
    touches.reserve(16);
    heldOver.reserve(16);
    work.reserve(16);
}

const Touch* Touchscreen::FindTouch(int fingerId) const {
    for (const auto& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

const Touch* Touchscreen::PrimaryTouch() const {
    return primaryId < 0 ? nullptr : FindTouch(primaryId);
}

Touchscreen::State* Touchscreen::FindActive(int fingerId) {
    for (auto& s : states)
        if (s.touch.fingerId == fingerId) return &s;
    return nullptr;
}

bool Touchscreen::HasHeldOver(int fingerId) const {
    return std::any_of(heldOver.begin(), heldOver.end(),
                       [&](const DeviceEvent& e) { return e.code == fingerId; });
}

void Touchscreen::BeginFrame() {
    // Finished fingers go before the replay below, so a held-over press of the same finger starts
    // a fresh touch.
    std::erase_if(states, [&](const State& s) {
        const bool gone = s.ended || s.cancelled;
        if (gone && s.touch.fingerId == primaryId) primaryId = -1;
        return gone;
    });
    for (auto& s : states) {
        s.framePosition = s.touch.position;
        s.began = false;
    }
    // Replaying through Apply can hold events over again, so the loop walks a separate list. Down,
    // up, down, up of one finger in one frame shows as Began, Ended, Began, Ended over four
    // frames.
    work.swap(heldOver);
    heldOver.clear();
    for (const auto& e : work)
        Apply(e);
    work.clear();
}

void Touchscreen::Apply(const DeviceEvent& e) {
    // Events behind a held-over one for the same finger wait too, so their order holds.
    if (HasHeldOver(e.code)) {
        heldOver.push_back(e);
        return;
    }
    ApplyNow(e);
}

void Touchscreen::ApplyNow(const DeviceEvent& e) {
    State* s = FindActive(e.code);
    switch (e.type) {
    case DeviceEventType::TouchDown:
        if (s && (s->ended || s->cancelled)) {
            heldOver.push_back(e);
            return;
        }
        if (s) {
            Log::Warning("touch: finger {} went down twice; taken as a move", e.code);
            s->touch.position = e.value;
            return;
        }
        // Both tests matter: with the primary lifted and another finger still down, a new finger
        // does not take its place.
        if (states.empty() && primaryId < 0) primaryId = e.code;
        {
            State n;
            n.touch.fingerId = e.code;
            n.touch.position = n.touch.startPosition = n.framePosition = e.value;
            n.began = true;
            states.push_back(n);
        }
        return;
    case DeviceEventType::TouchMoved:
        if (!s || s->ended || s->cancelled) {
            Log::Warning("touch: finger {} moved while not down; ignored", e.code);
            return;
        }
        s->touch.position = e.value;
        return;
    case DeviceEventType::TouchUp:
    case DeviceEventType::TouchCancelled:
        if (!s || s->ended || s->cancelled) {
            Log::Warning("touch: finger {} lifted while not down; ignored", e.code);
            return;
        }
        // Lifting now would hide the end of the touch, because Began takes precedence in EndFrame.
        if (s->began) {
            heldOver.push_back(e);
            return;
        }
        if (e.type == DeviceEventType::TouchUp) {
            s->touch.position = e.value;
            s->ended = true;
        } else {
            s->cancelled = true;
        }
        return;
    default:
        return;
    }
}

void Touchscreen::EndFrame(float frameDeltaTime) {
    touches.clear();
    for (auto& s : states) {
        Touch& t = s.touch;
        // Motion inside the first frame is not reported as a delta; startPosition still tells
        // where the finger landed.
        t.deltaPosition = s.began ? Vector2{0, 0} : t.position - s.framePosition;
        t.deltaTime = s.began ? 0.0f : frameDeltaTime;
        if (s.began)
            t.phase = TouchPhase::Began;
        else if (s.cancelled)
            t.phase = TouchPhase::Cancelled;
        else if (s.ended)
            t.phase = TouchPhase::Ended;
        else if (t.deltaPosition != Vector2{0, 0})
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        touches.push_back(t);
    }
}

} // namespace engine
