/*
 * Turns script text into steps sorted by time, then queues them as the engine's real time reaches
 * them. Parse stops at the first bad line and returns no partial script. Pump relies on the order
 * Parse enforces: it looks no further than the first step that is not due.
 */
#include "engine/input/InputScript.h"
#include "engine/core/Engine.h"
#include "engine/core/FileRead.h"
#include "engine/input/DeviceEventText.h"
#include "engine/input/InputSystem.h"

namespace engine {

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    InputScript script;
    double last = 0;
    int lineNo = 0;
    size_t pos = 0;
    // The bound includes text.size() so a last line without a newline is read; pos then becomes
    // size + 1 and ends the loop.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto words = SplitWords(line);
        if (words.empty()) continue;
        double t = 0;
        if (!ParseNumber(words[0], t) || t < 0) {
            error = fmt::format("input script line {}: \"{}\" is not a time in seconds", lineNo,
                                QuoteInput(words[0]));
            return std::nullopt;
        }
        // Equal times pass, so several events can share one moment.
        if (t < last) {
            error = fmt::format("input script line {}: time {} comes before the {} above it", lineNo,
                                QuoteInput(words[0]), FormatNumber(last));
            return std::nullopt;
        }
        last = t;
        words.erase(words.begin());
        std::string what;
        auto e = ParseDeviceEvent(words, what);
        if (!e) {
            error = QuoteInput(fmt::format("input script line {}: {}", lineNo, what), 240);
            return std::nullopt;
        }
        script.steps.push_back({t, std::move(*e)});
    }
    return script;
}

void InputScript::Pump(InputSystem& input) {
    Engine& engine = Engine::Get();
    if (!started) {
        // Times count from the reading the first frame's delta was measured from.
        started = true;
        // With a first reading of 5.02 and a delta of 0.02 the origin is 5.00, so steps up to 0.02
        // run in the first frame.
        origin = engine.GetTime().realtime - engine.GetTime().unscaledDeltaTime;
    }
    const double now = engine.GetTime().realtime - origin;
    // The small tolerance keeps a step from slipping a frame when rounding leaves now just under
    // its time.
    while (next < steps.size() && steps[next].time <= now + 1e-9)
        input.Queue(steps[next++].event);
}

} // namespace engine
