#include "app/SdkFlags.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "kits/sdk/AdMediationSdk.h"
#include "kits/sdk/AppOpenAdSdk.h"
#include "kits/sdk/ConsentSdk.h"
#include "kits/sdk/Reachability.h"
#include "kits/sdk/RemoteConfigSdk.h"
#include "kits/sdk/ReviewSdk.h"
#include "kits/sdk/SdkSettings.h"

namespace app {

void ApplySdkFlags(const Options& o) {
    sdk::SdkSettings::Load(DC_CONTENT_DIR "/settings.json");

    sdk::MediationControl& mediation = sdk::AdMediationSdk::Get().Control();
    sdk::AppOpenControl& appOpen = sdk::AppOpenAdSdk::Get().Control();
    if (o.ads == "nofill") mediation.fillRate = appOpen.fillRate = 0;
    if (o.ads == "offline") sdk::Reachability::Get().SetReachable(false);
    const sdk::AdViewer viewer = o.adsWatch == "skip" ? sdk::AdViewer::SkipEarly : sdk::AdViewer::WatchToEnd;
    mediation.viewing.viewer = appOpen.viewing.viewer = viewer;

    sdk::ConsentControl& consent = sdk::ConsentSdk::Get().Control();
    consent.server = o.consent == "error"   ? sdk::ConsentControl::Server::Error
                     : o.consent == "never" ? sdk::ConsentControl::Server::Never
                                            : sdk::ConsentControl::Server::Ok;
    // Until the window draws the SDK dialogs, its simulated player answers them too.
    if (!consent.simulatedChoice) consent.simulatedChoice = sdk::ConsentChoice::Consent;
    if (!mediation.consentViewAnswer) mediation.consentViewAnswer = 1;
    sdk::ReviewControl& review = sdk::ReviewSdk::Get().Control();
    if (!review.simulatedStars) review.simulatedStars = 0;

    if (!o.remoteConfig.empty()) {
        if (!engine::FileExists(o.remoteConfig))
            engine::Log::Warning("--remote-config: {} does not exist; fetches will fail until it does",
                                 o.remoteConfig);
        sdk::RemoteConfigSdk::Get().SetServerFile(o.remoteConfig);
    }
}

} // namespace app
