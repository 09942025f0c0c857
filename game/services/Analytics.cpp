/*
 * Forwards events and user properties to the analytics SDK. Each method checks on every call that
 * the game service has its services initialised, so the moment of the call decides whether
 * anything is sent.
 */
#include "game/services/Analytics.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/GameService.h"
#include "kits/sdk/AnalyticsSdk.h"
#include <string>

namespace game {

void Analytics::LogEventByName(std::string_view name) {
    GameService* service = GameService::Existing();
    if (!service || !service->ServicesInitialized) return;
    sdk::AnalyticsSdk::Get().LogEvent(std::string(name));
}

void Analytics::LogEventWatchVideo(std::string_view name) {
    GameService* service = GameService::Instance();
    if (!service || !service->ServicesInitialized) return;
    // Here the name travels as a parameter value of one fixed event, whereas LogEventByName makes
    // it the event's own name.
    sdk::AnalyticsSdk::Get().LogEvent(
        std::string(events::EventWatchVideo),
        {sdk::Parameter(std::string(events::WatchVideoParameter), std::string(name))});
}

void Analytics::SetUserProperty(std::string_view key, std::string_view value) {
    GameService* service = GameService::Instance();
    if (!service || !service->ServicesInitialized) return;
    sdk::AnalyticsSdk::Get().SetUserProperty(std::string(key), std::string(value));
}

} // namespace game
