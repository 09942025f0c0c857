/*
 * Converts device events to one line of text and back. FormatDeviceEvent writes an event as words
 * separated by single spaces; for reading, SplitWords cuts a line into words and ParseDeviceEvent
 * checks them and builds the event through the DeviceEvent factories. The two sides must change
 * together, since the parser expects the same words in the same order as the formatter writes.
 * Number helpers serve both directions, so a finite value keeps its exact bits through the text.
 */
#include "engine/input/DeviceEventText.h"
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace engine {

namespace {

// The largest accepted finger id is 1048576, which keeps the later narrowing from long long to int
// lossless.
constexpr int kMaxFingerId = 1 << 20;

std::string Pos(Vector2 v) {
    return FormatNumber(v.x) + " " + FormatNumber(v.y);
}

} // namespace

std::string FormatNumber(double v) {
    return fmt::format("{}", v);
}

// Floats need their own overload: fmt writes the shortest text that reads back to the same value,
// so 0.1f gives "0.1", while widened to double it would give "0.10000000149011612".
std::string FormatNumber(float v) {
    return fmt::format("{}", v);
}

namespace {
// Succeeds only if the whole text is one finite number. from_chars skips no leading space and
// takes no plus sign; "1.5x" fails because reading stops before the end, and "inf" or "nan" is
// read but then turned down by isfinite.
template <class T> bool ParseFinite(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}
} // namespace

bool ParseNumber(std::string_view text, double& out) {
    return ParseFinite(text, out);
}
bool ParseNumber(std::string_view text, float& out) {
    return ParseFinite(text, out);
}

// A value too large for long long comes back as an error code from from_chars, so it fails here
// instead of wrapping.
bool ParseInteger(std::string_view text, long long& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// The words are views into the line, so the text behind it must outlive them. A blank line gives
// an empty list.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        // Carriage returns count as separators too, so a line ending in CRLF does not leave one
        // stuck to its last word.
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r')
            ++j;
        // Trailing separators leave i and j both at the end of the line; without this test they
        // would add an empty word.
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// Each case must write the word order that ParseDeviceEvent reads. Key, button and axis codes are
// cast back to their enums to look up the name, so the code must belong to the event's type.
std::string FormatDeviceEvent(const DeviceEvent& e) {
    switch (e.type) {
    case DeviceEventType::KeyDown:
        return fmt::format("key down {}", KeyName(Key(e.code)));
    case DeviceEventType::KeyUp:
        return fmt::format("key up {}", KeyName(Key(e.code)));
    case DeviceEventType::GamepadConnected:
        return fmt::format("pad {} connect", e.device);
    case DeviceEventType::GamepadDisconnected:
        return fmt::format("pad {} disconnect", e.device);
    case DeviceEventType::GamepadButtonDown:
        return fmt::format("pad {} down {}", e.device, GamepadButtonName(GamepadButton(e.code)));
    case DeviceEventType::GamepadButtonUp:
        return fmt::format("pad {} up {}", e.device, GamepadButtonName(GamepadButton(e.code)));
    case DeviceEventType::GamepadAxisMoved:
        return fmt::format("pad {} axis {} {}", e.device, GamepadAxisName(GamepadAxis(e.code)),
                           FormatNumber(e.value.x));
    case DeviceEventType::MouseMoved:
        return "mouse move " + Pos(e.value);
    case DeviceEventType::MouseButtonDown:
        return fmt::format("mouse down {}", MouseButtonName(MouseButton(e.code)));
    case DeviceEventType::MouseButtonUp:
        return fmt::format("mouse up {}", MouseButtonName(MouseButton(e.code)));
    case DeviceEventType::MouseWheel:
        return "mouse wheel " + Pos(e.value);
    case DeviceEventType::TouchDown:
        return fmt::format("touch down {} {}", e.code, Pos(e.value));
    case DeviceEventType::TouchMoved:
        return fmt::format("touch move {} {}", e.code, Pos(e.value));
    case DeviceEventType::TouchUp:
        return fmt::format("touch up {} {}", e.code, Pos(e.value));
    case DeviceEventType::TouchCancelled:
        return fmt::format("touch cancel {}", e.code);
    case DeviceEventType::StickValue:
        return fmt::format("stick {} {}", e.name, Pos(e.value));
    }
    // Reached only when the type holds a value outside the enum.
    return "?";
}

// The first word picks the device branch, and each branch checks the word count before reading the
// words that depend on it. The first problem found sets the error and ends the parse; on success
// the error string is left untouched.
std::optional<DeviceEvent> ParseDeviceEvent(const std::vector<std::string_view>& w, std::string& error) {
    auto fail = [&](std::string message) -> std::optional<DeviceEvent> {
        error = std::move(message);
        return std::nullopt;
    };
    // Requires exactly n words, so extra words at the end of a line are an error and not ignored.
    // The message quotes the whole line beside the expected form.
    auto count = [&](size_t n, const char* shape) {
        if (w.size() == n) return true;
        error = fmt::format("\"{}\" takes the form \"{}\"", fmt::join(w, " "), shape);
        return false;
    };
    // A limit of 0 means unbounded, as for screen positions. With limit 1, "-2" fails with "-2 is
    // outside [-1, 1]", while exactly 1 or -1 passes.
    auto number = [&](std::string_view t, float& out, float limit) {
        if (!ParseNumber(t, out)) {
            error = fmt::format("\"{}\" is not a number", t);
            return false;
        }
        if (limit > 0 && std::fabs(out) > limit) {
            error = fmt::format("{} is outside [-{}, {}]", t, limit, limit);
            return false;
        }
        return true;
    };
    // If x fails, y is not looked at, so the error describes the first bad number.
    auto point = [&](std::string_view x, std::string_view y, Vector2& out, float limit) {
        return number(x, out.x, limit) && number(y, out.y, limit);
    };
    if (w.empty()) return fail("empty event");
    const std::string_view device = w[0];
    DeviceEvent e;
    if (device == "key") {
        if (!count(3, "key down|up NAME")) return std::nullopt;
        auto k = KeyFromName(w[2]);
        if (!k) return fail(fmt::format("unknown key \"{}\"", w[2]));
        if (w[1] == "down")
            e = DeviceEvent::KeyDown(*k);
        else if (w[1] == "up")
            e = DeviceEvent::KeyUp(*k);
        else
            return fail(fmt::format("key: \"{}\" is neither down nor up", w[1]));
        return e;
    }
    if (device == "pad") {
        // Three words is the shortest pad form, and the check lets w[1] and w[2] be read before
        // the action is known.
        if (w.size() < 3) return fail("pad takes the form \"pad N connect|disconnect|down|up|axis ...\"");
        long long slot = 0;
        // The range is checked while the slot is still a long long, so a huge number cannot narrow
        // to a valid slot. With four gamepads, "pad 4 connect" fails and the message names 0..3.
        if (!ParseInteger(w[1], slot) || slot < 0 || slot >= kMaxGamepads)
            return fail(fmt::format("pad: \"{}\" is not a gamepad slot 0..{}", w[1], kMaxGamepads - 1));
        const int pad = int(slot);
        const std::string_view what = w[2];
        if (what == "connect" || what == "disconnect") {
            if (!count(3, "pad N connect|disconnect")) return std::nullopt;
            return what == "connect" ? DeviceEvent::PadConnected(pad) : DeviceEvent::PadDisconnected(pad);
        }
        if (what == "down" || what == "up") {
            if (!count(4, "pad N down|up BUTTON")) return std::nullopt;
            auto b = GamepadButtonFromName(w[3]);
            if (!b) return fail(fmt::format("unknown gamepad button \"{}\"", w[3]));
            return what == "down" ? DeviceEvent::PadDown(*b, pad) : DeviceEvent::PadUp(*b, pad);
        }
        if (what == "axis") {
            if (!count(5, "pad N axis AXIS VALUE")) return std::nullopt;
            auto a = GamepadAxisFromName(w[3]);
            if (!a) return fail(fmt::format("unknown gamepad axis \"{}\"", w[3]));
            float v = 0;
            // Every axis gets the same [-1, 1] check here; Gamepad::SetAxis later clamps triggers
            // to [0, 1].
            if (!number(w[4], v, 1)) return std::nullopt;
            return DeviceEvent::PadAxis(*a, v, pad);
        }
        return fail(fmt::format("pad: unknown action \"{}\"", what));
    }
    if (device == "mouse") {
        if (w.size() < 2)
            return fail("mouse takes the form \"mouse move|wheel X Y\" or \"mouse down|up BUTTON\"");
        if (w[1] == "move" || w[1] == "wheel") {
            if (!count(4, "mouse move|wheel X Y")) return std::nullopt;
            Vector2 p;
            // Positions and scroll amounts have no bound, since a locked mouse may move off the
            // screen and coordinates can be negative.
            if (!point(w[2], w[3], p, 0)) return std::nullopt;
            return w[1] == "move" ? DeviceEvent::MouseMove(p) : DeviceEvent::Wheel(p);
        }
        if (w[1] == "down" || w[1] == "up") {
            if (!count(3, "mouse down|up BUTTON")) return std::nullopt;
            auto b = MouseButtonFromName(w[2]);
            if (!b) return fail(fmt::format("unknown mouse button \"{}\"", w[2]));
            return w[1] == "down" ? DeviceEvent::MouseDown(*b) : DeviceEvent::MouseUp(*b);
        }
        return fail(fmt::format("mouse: unknown action \"{}\"", w[1]));
    }
    if (device == "touch") {
        if (w.size() < 3)
            return fail("touch takes the form \"touch down|move|up FINGER X Y\" or \"touch cancel FINGER\"");
        long long finger = 0;
        if (!ParseInteger(w[2], finger) || finger < 0 || finger > kMaxFingerId)
            return fail(fmt::format("touch: \"{}\" is not a finger id 0..{}", w[2], kMaxFingerId));
        if (w[1] == "cancel") {
            if (!count(3, "touch cancel FINGER")) return std::nullopt;
            return DeviceEvent::TouchCancel(int(finger));
        }
        // The action is checked before the word count, so a misspelt action is reported as such
        // and not as a wrong form.
        if (w[1] != "down" && w[1] != "move" && w[1] != "up")
            return fail(fmt::format("touch: unknown action \"{}\"", w[1]));
        if (!count(5, "touch down|move|up FINGER X Y")) return std::nullopt;
        Vector2 p;
        if (!point(w[3], w[4], p, 0)) return std::nullopt;
        if (w[1] == "down") return DeviceEvent::TouchDown(int(finger), p);
        if (w[1] == "move") return DeviceEvent::TouchMove(int(finger), p);
        return DeviceEvent::TouchUp(int(finger), p);
    }
    if (device == "stick") {
        // Exactly four words are taken, so a stick's name must be a single word to be read back.
        if (!count(4, "stick NAME X Y")) return std::nullopt;
        Vector2 v;
        // The limit applies to x and y separately, so (1, 1) is accepted although its length is
        // above 1.
        if (!point(w[2], w[3], v, 1)) return std::nullopt;
        // The name is copied into a string, so the event does not depend on the line it was read
        // from.
        return DeviceEvent::Stick(std::string(w[1]), v);
    }
    return fail(fmt::format("unknown device \"{}\" (key, pad, mouse, touch or stick)", device));
}

} // namespace engine
