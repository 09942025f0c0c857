#pragma once
// The device's network reachability: reachable over the local network by default, switched off
// by tests and the --ads offline flag. The SDK stand-ins consult it before every request.
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"

namespace sdk {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Reachability : public engine::EngineSystem {
public:
    static Reachability& Get();
    // Whether the network can be reached now (false while switched off).
    static bool IsReachable() { return Get().Current() != NetworkReachability::NotReachable; }

    NetworkReachability Current() const { return state; }
    void Set(NetworkReachability next);
    void SetReachable(bool on) {
        Set(on ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable);
    }

    // Raised on the main thread when the reachability changes.
    engine::Event<NetworkReachability> changed;

private:
    NetworkReachability state = NetworkReachability::ReachableViaLocalAreaNetwork;
};

} // namespace sdk
