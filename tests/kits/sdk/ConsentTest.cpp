/*
 * Walks the consent flow in the order a game must follow: request an info update, then load and
 * show the form if one is required, then ask whether adverts may be requested. The update decides
 * between Required and NotRequired, and the form's answer moves Required on to Obtained. Both
 * steps finish through callbacks with an optional error, which the fixture turns into values the
 * tests can check. The form appears on the shared PromptScreen, where a test or the simulated
 * player answers it.
 */
#include "kits/sdk/ConsentSdk.h"
#include "kits/sdk/PromptScreen.h"
#include "kits/sdk/Reachability.h"
#include "tests/kits/sdk/SdkTestSupport.h"
#include "tests/support/TestEngine.h"

using namespace sdk;
using sdk_test::RunUntil;

namespace {

class ConsentTest : public testing_support::EngineTest {
protected:
    ConsentSdk& Sdk() { return ConsentSdk::Get(); }

    std::optional<FormError> Update(ConsentRequestParameters p = {}) {
        bool done = false;
        std::optional<FormError> error;
        Sdk().RequestConsentInfoUpdate(p, [&](std::optional<FormError> e) {
            done = true;
            error = e;
        });
        EXPECT_TRUE(RunUntil(E(), [&] { return done; }));
        return error;
    }

    // Starts the form step; the caller answers or lets the simulated player do it.
    void StartForm() {
        // Cleared because some tests start the form twice, and a leftover true would hide a
        // callback that did not come. formError is not cleared, so it counts only once formDone is
        // true again.
        formDone = false;
        Sdk().LoadAndShowConsentFormIfRequired([this](std::optional<FormError> e) {
            formDone = true;
            formError = e;
        });
    }

    bool formDone = false;
    std::optional<FormError> formError;
};

TEST_F(ConsentTest, PlayerAnswersTheVisibleFormAndTheAnswerIsKept) {
    // With no simulated choice the form stays open until the test answers it.
    Sdk().Control().simulatedChoice.reset();
    EXPECT_EQ(Sdk().GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(Update().has_value());
    EXPECT_EQ(Sdk().GetConsentStatus(), ConsentStatus::Required);
    EXPECT_FALSE(Sdk().CanRequestAds());
    EXPECT_TRUE(Sdk().IsConsentFormAvailable());

    StartForm();
    ASSERT_TRUE(RunUntil(E(), [&] { return PromptScreen::Get().IsOpen(); }));
    EXPECT_EQ(PromptScreen::Get().Current()->choices,
              (std::vector<std::string>{"Consent", "Do not consent", "Close"}));
    Frames(600);
    EXPECT_FALSE(formDone) << "the form waits for the player";
    // The prompt has three choices, so 7 is out of range. It must be refused without closing the
    // form, since the valid answer on the next line still has to be accepted.
    EXPECT_FALSE(PromptScreen::Get().Answer(7));
    ASSERT_TRUE(PromptScreen::Get().Answer(int(ConsentChoice::DoNotConsent)));
    EXPECT_TRUE(formDone);
    EXPECT_FALSE(formError.has_value());
    EXPECT_EQ(Sdk().GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(Sdk().CanRequestAds()) << "declining is an answer too";

    Frames(1);
    RestartEngine();
    // Read before a new update is requested, so Obtained can come only from what was stored before
    // the restart.
    EXPECT_EQ(Sdk().GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_FALSE(Update().has_value());
    StartForm();
    Frames(2);
    EXPECT_TRUE(formDone) << "nothing to ask once answered";
    EXPECT_FALSE(PromptScreen::Get().IsOpen());

    Sdk().Reset();
    EXPECT_EQ(Sdk().GetConsentStatus(), ConsentStatus::Unknown);
}

TEST_F(ConsentTest, SimulatedPlayerConsentsHeadless) {
    EXPECT_FALSE(Update().has_value());
    StartForm();
    ASSERT_TRUE(RunUntil(E(), [&] { return formDone; }));
    EXPECT_FALSE(formError.has_value());
    EXPECT_TRUE(Sdk().CanRequestAds());
}

TEST_F(ConsentTest, PlayerWhoNeverConsentsLeavesAdvertsDisallowedWithoutError) {
    Sdk().Control().server = ConsentControl::Server::Never;
    EXPECT_FALSE(Update().has_value());
    StartForm();
    ASSERT_TRUE(RunUntil(E(), [&] { return formDone; }));
    EXPECT_FALSE(formError.has_value());
    // The form step ended without an error, yet the status did not move: finishing the form is not
    // the same as having an answer.
    EXPECT_EQ(Sdk().GetConsentStatus(), ConsentStatus::Required);
    EXPECT_FALSE(Sdk().CanRequestAds());
}

TEST_F(ConsentTest, UpdateAndFormErrors) {
    Sdk().Control().server = ConsentControl::Server::Error;
    auto e = Update();
    ASSERT_TRUE(e.has_value());
    EXPECT_FALSE(e->message.empty());
    EXPECT_EQ(Sdk().GetConsentStatus(), ConsentStatus::Unknown);

    // The failed update left the status at Unknown, so asking for the form now has to end in an
    // error and not in silence.
    StartForm();
    Frames(2);
    ASSERT_TRUE(formDone);
    EXPECT_TRUE(formError.has_value()) << "no form before a successful update";

    Sdk().Control().server = ConsentControl::Server::Ok;
    Reachability::Get().SetReachable(false);
    EXPECT_TRUE(Update().has_value());

    Reachability::Get().SetReachable(true);
    // A good update has to come first. Without it the form step would fail for lack of an update,
    // and failNextForm would prove nothing.
    EXPECT_FALSE(Update().has_value());
    Sdk().Control().failNextForm = true;
    StartForm();
    Frames(2);
    ASSERT_TRUE(formDone);
    ASSERT_TRUE(formError.has_value());
    EXPECT_EQ(formError->code, 3);
    EXPECT_FALSE(PromptScreen::Get().IsOpen());
}

TEST_F(ConsentTest, NoFormWhereConsentIsNotRequired) {
    for (bool underAge : {false, true}) {
        SCOPED_TRACE(underAge ? "tagged under the age of consent" : "outside consent regions");
        Sdk().Reset();
        // One flag drives two cases. With false, the region does not require consent and the
        // player is untagged. With true, the region does require it, and the under-age tag alone
        // must bring the status to NotRequired.
        Sdk().Control().consentRequired = underAge;
        EXPECT_FALSE(Update(ConsentRequestParameters{underAge}).has_value());
        EXPECT_EQ(Sdk().GetConsentStatus(), ConsentStatus::NotRequired);
        EXPECT_TRUE(Sdk().CanRequestAds());
        StartForm();
        Frames(2);
        EXPECT_TRUE(formDone);
        EXPECT_FALSE(PromptScreen::Get().IsOpen());
    }
}

} // namespace
