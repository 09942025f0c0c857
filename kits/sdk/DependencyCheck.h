#pragma once
// The analytics and remote-configuration SDK's check of what it needs on the device: here, a
// data folder it can write. Asked on the main thread; the answer comes on a worker thread.
#include "engine/core/EngineSystem.h"
#include "kits/sdk/Task.h"
#include "kits/sdk/WorkerThreads.h"
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

struct DependencyControl {
    double latency = 0.3;
    std::optional<DependencyStatus> forcedStatus; // answer this instead of checking
    bool failRequest = false;                     // the request itself fails
};

class DependencyCheck : public engine::EngineSystem {
public:
    ~DependencyCheck() override;
    static DependencyCheck& Get();
    DependencyControl& Control() { return control; }

    Task<DependencyStatus> CheckAndFixDependenciesAsync();

    void OnInput() override;

private:
    struct Request {
        TaskSource<DependencyStatus> source;
        double due;
    };
    DependencyControl control;
    std::vector<Request> requests;
    std::shared_ptr<WorkerThreads> workers = std::make_shared<WorkerThreads>();
};

} // namespace sdk
