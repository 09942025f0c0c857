#pragma once
// The front through which the game reports what players do. Until the analytics service has
// started, events and properties are dropped, not queued.
#include <string_view>

namespace game {

class Analytics {
public:
    // Dropped unless the game service exists and has started; never creates it.
    static void LogEventByName(std::string_view name);
    // "event_watch_video" with "watch_video" = placement. Creates the game service if absent.
    static void LogEventWatchVideo(std::string_view name);
    // Creates the game service if absent; dropped until it has started.
    static void SetUserProperty(std::string_view key, std::string_view value);
};

} // namespace game
