#pragma once
// Named axes that input code writes and movement code reads ("VirtualHorizontal"). Asking to
// register a name that is already there answers with the axis already registered.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class VirtualAxis : public Object {
public:
    explicit VirtualAxis(std::string name) : Object(std::move(name)) {}
    float Value() const { return value; }
    void Update(float v) { value = v; }

private:
    float value = 0;
};

class VirtualAxes {
public:
    bool Exists(std::string_view name) const { return Find(name) != nullptr; }
    VirtualAxis* Find(std::string_view name) const;
    // The axis of that name, created and registered when there is none.
    Ref<VirtualAxis> Register(std::string_view name);
    // Holders' references read as null afterwards.
    void Unregister(std::string_view name);
    // 0 for an axis that is not registered.
    float Value(std::string_view name) const;
    // Writes an axis, registering it first when needed.
    void Update(std::string_view name, float value) { Register(name)->Update(value); }
    void Clear() { axes.clear(); }

private:
    std::vector<std::unique_ptr<VirtualAxis>> axes;
};

} // namespace engine
