#pragma once
// The in-app review SDK: a review flow is requested (a ticket), then launched, which shows the
// platform's rating dialog until the player answers it. Each step is an operation a routine
// can wait for; both answer on the main thread.
#include "engine/core/EngineSystem.h"
#include "kits/sdk/DelayedCalls.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <variant>

namespace sdk {

class ReviewSdk;

enum class ReviewErrorCode { NoError, NetworkUnavailable, ServiceUnavailable, InvalidRequest, InternalError };
const char* ReviewErrorName(ReviewErrorCode code);

// A ticket for one launch of the review dialog.
struct ReviewInfo {
    std::uint64_t ticket = 0;
};

template <class T> class ReviewOperation {
public:
    bool IsDone() const { return done; }
    ReviewErrorCode Error() const { return error; }
    const T& Result() const { return result; }

private:
    friend class ReviewSdk;
    void Finish(ReviewErrorCode e, T value = {}) {
        error = e;
        result = std::move(value);
        done = true;
    }
    bool done = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    T result{};
};

struct ReviewControl {
    double latency = 0.5;
    bool failNextRequest = false;
    bool failNextLaunch = false;
    std::optional<int> simulatedStars; // 1 to 5, or 0 for "not now"; none waits for the player
    double simulatedDelay = 1;
};

class ReviewSdk : public engine::EngineSystem {
public:
    ReviewSdk();
    static ReviewSdk& Get();
    ReviewControl& Control() { return control; }

    std::shared_ptr<ReviewOperation<ReviewInfo>> RequestReviewFlow();
    // Ends when the dialog closes. How the player answered is not told, as on the platform.
    std::shared_ptr<ReviewOperation<std::monostate>> LaunchReviewFlow(const ReviewInfo& info);
    // The stars of the last rating given, for the stand-in's store.
    std::optional<int> LastRating() const { return lastRating; }

    void OnInput() override { calls.Tick(); }

private:
    ReviewControl control;
    DelayedCalls calls;
    std::set<std::uint64_t> issued;
    std::uint64_t nextTicket = 1;
    std::optional<int> lastRating;
};

} // namespace sdk
