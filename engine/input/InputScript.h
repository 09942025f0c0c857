#pragma once
// A hand-written, timed list of device events for headless runs, tests and demos. One event
// a line after its time in seconds since the script started; "#" starts a comment:
//   0.5  key down space
//   0.6  key up space
//   1.0  touch down 1 1500 500
//   2.0  stick Movement 0 1
// Times never go back; events due by a frame are applied in that frame, in file order.
#include "engine/input/DeviceEvent.h"
#include "engine/input/InputSource.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputScript : public InputSource {
public:
    struct Step {
        double time = 0;
        DeviceEvent event;
    };

    // Nothing, with `error` naming the line and what is wrong, for a malformed script.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);

    void Pump(InputSystem& input) override;
    bool Finished() const override { return next >= steps.size(); }
    const std::vector<Step>& Steps() const { return steps; }

private:
    std::vector<Step> steps;
    size_t next = 0;
    bool started = false;
    double origin = 0;
};

} // namespace engine
