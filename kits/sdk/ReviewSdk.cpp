/*
 * Plays the store review flow in two steps. A request waits out the latency and yields a numbered
 * ticket; a launch spends that ticket and opens a rating dialog on the shared prompt screen. Both
 * return their operation at once and finish it later with an error code.
 */
#include "kits/sdk/ReviewSdk.h"
#include "engine/core/Engine.h"
#include "kits/sdk/PromptScreen.h"
#include "kits/sdk/Reachability.h"

namespace sdk {

const char* ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError:
        return "NoError";
    case ReviewErrorCode::NetworkUnavailable:
        return "NetworkUnavailable";
    case ReviewErrorCode::ServiceUnavailable:
        return "ServiceUnavailable";
    case ReviewErrorCode::InvalidRequest:
        return "InvalidRequest";
    case ReviewErrorCode::InternalError:
        return "InternalError";
    }
    return "?";
}

ReviewSdk::ReviewSdk() {
    // Headless runs have nobody to answer the dialog; the simulated player says "not now".
    if (engine::Engine::Get().IsHeadless()) control.simulatedStars = 0;
}

ReviewSdk& ReviewSdk::Get() {
    return engine::Engine::Get().GetSystem<ReviewSdk>();
}

std::shared_ptr<ReviewOperation<ReviewInfo>> ReviewSdk::RequestReviewFlow() {
    auto op = std::make_shared<ReviewOperation<ReviewInfo>>();
    calls.After(control.latency, [this, op] {
        // Checked once the latency has passed, so a network lost in the meantime fails the
        // request. An offline request leaves failNextRequest set for a later one.
        if (!Reachability::IsReachable()) {
            op->Finish(ReviewErrorCode::NetworkUnavailable);
        } else if (control.failNextRequest) {
            control.failNextRequest = false;
            op->Finish(ReviewErrorCode::ServiceUnavailable);
        } else {
            const std::uint64_t ticket = nextTicket++;
            issued.insert(ticket);
            op->Finish(ReviewErrorCode::NoError, ReviewInfo{ticket});
        }
    });
    return op;
}

std::shared_ptr<ReviewOperation<std::monostate>> ReviewSdk::LaunchReviewFlow(const ReviewInfo& info) {
    auto op = std::make_shared<ReviewOperation<std::monostate>>();
    calls.After(0, [this, op, info] {
        // A ticket opens the dialog once.
        if (issued.erase(info.ticket) == 0) {
            op->Finish(ReviewErrorCode::InvalidRequest);
            return;
        }
        // The ticket is already spent here, so after this failure a new launch needs a new
        // request.
        if (control.failNextLaunch) {
            control.failNextLaunch = false;
            op->Finish(ReviewErrorCode::InternalError);
            return;
        }
        Prompt prompt;
        prompt.title = "Rate this game";
        prompt.message = "Tap a star to rate it on the store.";
        prompt.choices = {"1 star", "2 stars", "3 stars", "4 stars", "5 stars", "Not now"};
        prompt.onAnswer = [this, op](int choice) {
            // Choices 0 to 4 are the stars and 5 is "Not now", which leaves lastRating alone. Both
            // end with NoError, so the caller cannot tell from the code whether a rating was
            // given.
            if (choice < 5) {
                lastRating = choice + 1;
                engine::Log::Info("review: rated {} stars", choice + 1);
            }
            op->Finish(ReviewErrorCode::NoError);
        };
        if (control.simulatedStars) {
            const int stars = *control.simulatedStars;
            // Converts stars to a choice index: 4 stars gives 3, while 0, or a number above 5,
            // gives 5, "Not now".
            prompt.simulatedAnswer = stars >= 1 && stars <= 5 ? stars - 1 : 5;
        }
        prompt.simulatedDelay = control.simulatedDelay;
        PromptScreen::Get().Open(std::move(prompt));
    });
    return op;
}

} // namespace sdk
