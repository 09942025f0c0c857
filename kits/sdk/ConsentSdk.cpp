/*
 * Runs the consent flow in two steps. RequestConsentInfoUpdate settles the status from the
 * connection, the simulated server and the stored answer; LoadAndShowConsentFormIfRequired then
 * opens the form only if that status is Required. Both answer through calls, which OnInput ticks,
 * so a completion does not run inside the request itself. The stored choice outlives the object,
 * while updated and formOnScreen belong to this run.
 */
#include "kits/sdk/ConsentSdk.h"
#include "engine/core/Engine.h"
#include "kits/sdk/PromptScreen.h"
#include "kits/sdk/Reachability.h"

namespace sdk {

namespace {
// The SDK's own record of the player's answer: 1 consented, 2 declined.
constexpr const char* kChoiceKey = "sdk.consent.choice";
} // namespace

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::Unknown:
        return "Unknown";
    case ConsentStatus::NotRequired:
        return "NotRequired";
    case ConsentStatus::Required:
        return "Required";
    case ConsentStatus::Obtained:
        return "Obtained";
    }
    return "?";
}

ConsentSdk::ConsentSdk() {
    // Headless runs have nobody to answer the form; the simulated player consents.
    if (engine::Engine::Get().IsHeadless()) control.simulatedChoice = ConsentChoice::Consent;
    // Obtained means that the player has answered, with either choice; 0 stands for no answer.
    if (engine::Prefs::Shared().GetInt(kChoiceKey) != 0) status = ConsentStatus::Obtained;
}

ConsentSdk& ConsentSdk::Get() {
    return engine::Engine::Get().GetSystem<ConsentSdk>();
}

void ConsentSdk::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Completion onDone) {
    calls.After(control.latency, [this, parameters, onDone = std::move(onDone)] {
        std::optional<FormError> error;
        if (!Reachability::IsReachable())
            error = FormError{2, "no internet connection"};
        else if (control.server == ConsentControl::Server::Error)
            error = FormError{1, "the consent server answered with an error"};
        // A failed update leaves the status and both flags as they were, so an answer known from
        // an earlier run still counts.
        if (!error) {
            updated = true;
            const bool answered = engine::Prefs::Shared().GetInt(kChoiceKey) != 0;
            // The age tag and a region without the requirement take precedence over a stored
            // answer.
            if (parameters.tagForUnderAgeOfConsent || !control.consentRequired)
                status = ConsentStatus::NotRequired;
            else
                status = answered ? ConsentStatus::Obtained : ConsentStatus::Required;
            formAvailable = status == ConsentStatus::Required || status == ConsentStatus::Obtained;
        }
        if (onDone) onDone(error);
    });
}

void ConsentSdk::LoadAndShowConsentFormIfRequired(Completion onDone) {
    calls.After(0, [this, onDone = std::move(onDone)] {
        std::optional<FormError> error;
        if (!updated)
            error = FormError{1, "the consent information was not updated first"};
        else if (status != ConsentStatus::Required || formOnScreen) {
            // Nothing to ask is a success, not an error. A second call while a form is loading or
            // open also ends here, without waiting for the player.
            if (onDone) onDone(std::nullopt);
            return;
        } else if (!Reachability::IsReachable())
            error = FormError{2, "no internet connection to load the form"};
        else if (control.failNextForm) {
            control.failNextForm = false;
            error = FormError{3, "the consent form could not be loaded"};
        }
        if (error) {
            if (onDone) onDone(error);
            return;
        }
        // Set before the loading delay, so another call during that delay cannot open a second
        // form.
        formOnScreen = true;
        calls.After(control.latency, [this, onDone] { ShowForm(onDone); });
    });
}

void ConsentSdk::ShowForm(Completion onDone) {
    Prompt prompt;
    prompt.title = "Your privacy";
    prompt.message =
        "We and our partners use data from this device to show adverts that suit you and to measure "
        "them. Do you consent to personalised advertising?";
    // The order must match ConsentChoice, since onAnswer compares the chosen index with its
    // values.
    prompt.choices = {"Consent", "Do not consent", "Close"};
    prompt.onAnswer = [this, onDone](int choice) {
        formOnScreen = false;
        // Close stores nothing and leaves the status at Required, so a later call can show the
        // form again; onDone still gets no error.
        if (choice == int(ConsentChoice::Consent) || choice == int(ConsentChoice::DoNotConsent)) {
            engine::Prefs::Shared().SetInt(kChoiceKey, choice == int(ConsentChoice::Consent) ? 1 : 2);
            status = ConsentStatus::Obtained;
        }
        if (onDone) onDone(std::nullopt);
    };
    std::optional<ConsentChoice> choice = control.simulatedChoice;
    // Never overrides simulatedChoice, even in a headless run where the constructor set it to
    // Consent.
    if (control.server == ConsentControl::Server::Never) choice = ConsentChoice::Close;
    if (choice) prompt.simulatedAnswer = int(*choice);
    prompt.simulatedDelay = control.simulatedDelay;
    PromptScreen::Get().Open(std::move(prompt));
}

void ConsentSdk::Reset() {
    engine::Prefs::Shared().DeleteKey(kChoiceKey);
    status = ConsentStatus::Unknown;
    // The form is refused after a reset until another update has succeeded.
    updated = false;
    formAvailable = false;
}

} // namespace sdk
