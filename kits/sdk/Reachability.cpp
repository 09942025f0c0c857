/*
 * Holds the current network state and announces changes to it.
 */
#include "kits/sdk/Reachability.h"
#include "engine/core/Engine.h"

namespace sdk {

Reachability& Reachability::Get() {
    return engine::Engine::Get().GetSystem<Reachability>();
}

void Reachability::Set(NetworkReachability next) {
    // Setting the same state again raises nothing. Otherwise the state is stored first, so
    // handlers read the new one.
    if (next == state) return;
    state = next;
    engine::Log::Info("network: {}",
                      next == NetworkReachability::NotReachable ? "not reachable" : "reachable");
    changed.Raise(next);
}

} // namespace sdk
