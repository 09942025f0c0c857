/*
 * Answers dependency checks after a simulated delay. Each request waits in a list until OnInput
 * finds it due, then a worker job settles its task with an error, a forced status or the result of
 * a real write test on the data folder.
 */
#include "kits/sdk/DependencyCheck.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include <cstdio>

namespace sdk {

namespace {
DependencyStatus CheckDataFolder(const std::string& dir) {
    if (dir.empty()) return DependencyStatus::Available; // nothing to keep on disk
    if (!engine::MakeDirectories(dir)) return DependencyStatus::UnavailablePermission;
    // Writing a real file tests what the SDK needs, which is more than the folder merely existing.
    const std::string probe = dir + "/.sdk-probe";
    if (!engine::WriteFileAtomic(probe, "ok")) return DependencyStatus::UnavailablePermission;
    std::remove(probe.c_str());
    return DependencyStatus::Available;
}
} // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "?";
}

DependencyCheck::~DependencyCheck() {
    // Requests still waiting have no worker job to settle them, so they are cancelled before the
    // workers shut down.
    for (auto& r : requests)
        r.source.SetCanceled();
    workers->Shutdown();
}

DependencyCheck& DependencyCheck::Get() {
    return engine::Engine::Get().GetSystem<DependencyCheck>();
}

Task<DependencyStatus> DependencyCheck::CheckAndFixDependenciesAsync() {
    requests.push_back(Request{TaskSource<DependencyStatus>(workers),
                               engine::Time::RealtimeSinceStartup() + control.latency});
    return requests.back().source.GetTask();
}

void DependencyCheck::OnInput() {
    const double now = engine::Time::RealtimeSinceStartup() + 1e-9;
    // The index moves on only past a request that stays; after an erase the next one has slid into
    // the same slot.
    for (size_t i = 0; i < requests.size();) {
        if (requests[i].due > now) {
            ++i;
            continue;
        }
        // Copied out first, because the erase destroys the element.
        TaskSource<DependencyStatus> source = requests[i].source;
        requests.erase(requests.begin() + std::ptrdiff_t(i));
        // The job gets its own copies of the folder and the settings, so it reads nothing of this
        // object from the worker, and later changes to control do not affect it.
        const std::string dir = engine::Engine::Get().DataDir();
        const DependencyControl how = control;
        workers->Run([source, dir, how]() mutable {
            // A failing request wins over a forced status.
            if (how.failRequest) {
                source.SetError("the dependency check could not run");
                return;
            }
            source.SetResult(how.forcedStatus ? *how.forcedStatus : CheckDataFolder(dir));
        });
    }
    workers->Settle();
}

} // namespace sdk
