#pragma once
// The consent SDK: asks its server whether this player must be asked for advertising consent,
// shows the consent form when so, and remembers the answer across runs. Callbacks arrive on
// the main thread.
#include "engine/core/EngineSystem.h"
#include "kits/sdk/DelayedCalls.h"
#include <functional>
#include <optional>
#include <string>

namespace sdk {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* ConsentStatusName(ConsentStatus status);

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

struct FormError {
    int code = 0;
    std::string message;
};

// The choices of the consent form, in the order it offers them.
enum class ConsentChoice { Consent = 0, DoNotConsent = 1, Close = 2 };

struct ConsentControl {
    enum class Server {
        Ok,    // answers the update
        Error, // answers the update with an error
        Never, // answers, but the player closes the form without ever consenting
    };
    Server server = Server::Ok;
    bool consentRequired = true; // the player lives where the law asks for consent
    double latency = 0.5;
    bool failNextForm = false;
    std::optional<ConsentChoice> simulatedChoice; // none waits for the player
    double simulatedDelay = 1;
};

class ConsentSdk : public engine::EngineSystem {
public:
    using Completion = std::function<void(std::optional<FormError>)>;

    ConsentSdk();
    static ConsentSdk& Get();
    ConsentControl& Control() { return control; }

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Completion onDone);
    ConsentStatus GetConsentStatus() const { return status; }
    // Adverts may be requested once consent was obtained or is not needed.
    bool CanRequestAds() const {
        return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
    }
    bool IsConsentFormAvailable() const { return formAvailable; }
    // Shows the form when consent is required and not yet given; ends when the player has
    // answered it, or at once when there is nothing to ask.
    void LoadAndShowConsentFormIfRequired(Completion onDone);
    // Forgets the stored answer (the player asked to be asked again).
    void Reset();

    void OnInput() override { calls.Tick(); }

private:
    void ShowForm(Completion onDone);

    ConsentControl control;
    DelayedCalls calls;
    ConsentStatus status = ConsentStatus::Unknown;
    bool updated = false;
    bool formAvailable = false;
    bool formOnScreen = false;
};

} // namespace sdk
