/*
 * Copies the advert, consent and remote-configuration options into the control objects of the SDK
 * singletons. It relies on ParseCommandLine having limited the words, since a word it does not
 * know falls through to the default branch.
 */
#include "app/SdkFlags.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "kits/sdk/AdMediationSdk.h"
#include "kits/sdk/AppOpenAdSdk.h"
#include "kits/sdk/ConsentSdk.h"
#include "kits/sdk/Reachability.h"
#include "kits/sdk/RemoteConfigSdk.h"
#include "kits/sdk/SdkSettings.h"

namespace app {

void ApplySdkFlags(const Options& o) {
    sdk::MediationControl& mediation = sdk::AdMediationSdk::Get().Control();
    sdk::AppOpenControl& appOpen = sdk::AppOpenAdSdk::Get().Control();
    // "fill" has no branch: the fill rates keep the value they already had.
    if (o.ads == "nofill") mediation.fillRate = appOpen.fillRate = 0;
    if (o.ads == "offline") sdk::Reachability::Get().SetReachable(false);
    const sdk::AdViewer viewer = o.adsWatch == "skip" ? sdk::AdViewer::SkipEarly : sdk::AdViewer::WatchToEnd;
    mediation.viewing.viewer = appOpen.viewing.viewer = viewer;

    sdk::ConsentControl& consent = sdk::ConsentSdk::Get().Control();
    consent.server = o.consent == "error"   ? sdk::ConsentControl::Server::Error
                     : o.consent == "never" ? sdk::ConsentControl::Server::Never
                                            : sdk::ConsentControl::Server::Ok;

    if (!o.remoteConfig.empty()) {
        // A missing file is worth a warning but no stop: the path is set all the same, so the file
        // may appear later.
        if (!engine::FileExists(o.remoteConfig))
            engine::Log::Warning("--remote-config: {} does not exist; fetches will fail until it does",
                                 o.remoteConfig);
        sdk::RemoteConfigSdk::Get().SetServerFile(o.remoteConfig);
    }
}

} // namespace app
