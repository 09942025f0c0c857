/*
 * Keeps named axes in a list that is scanned by name. Registering reuses a match, so it adds no
 * second axis of that name, and each axis stays at its heap address while the vector grows.
 */
#include "engine/input/VirtualAxis.h"
#include <algorithm>

namespace engine {

VirtualAxis* VirtualAxes::Find(std::string_view name) const {
    for (const auto& a : axes)
        if (a->Name() == name) return a.get();
    return nullptr;
}

Ref<VirtualAxis> VirtualAxes::Register(std::string_view name) {
    if (VirtualAxis* a = Find(name)) return Ref<VirtualAxis>(a);
    axes.push_back(std::make_unique<VirtualAxis>(std::string(name)));
    return Ref<VirtualAxis>(axes.back().get());
}

void VirtualAxes::Unregister(std::string_view name) {
    std::erase_if(axes, [&](const auto& a) { return a->Name() == name; });
}

float VirtualAxes::Value(std::string_view name) const {
    const VirtualAxis* a = Find(name);
    return a ? a->Value() : 0.0f;
}

} // namespace engine
