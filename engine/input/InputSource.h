#pragma once
// Something that feeds device events to the input system at the start of each input phase:
// an input script, a replay.
namespace engine {

class InputSystem;

class InputSource {
public:
    virtual ~InputSource() = default;
    // Queues this frame's events; called once per frame before they are applied.
    virtual void Pump(InputSystem& input) = 0;
    virtual bool Finished() const = 0;
    // A replay stands for every live input; the autoplay and the window keep out of its way.
    virtual bool IsReplay() const { return false; }
};

} // namespace engine
