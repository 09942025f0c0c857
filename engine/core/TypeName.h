#pragma once
// Readable type names: namespace, a dot, class name ("Velmont.LoadingStartManager").
#include <string>
#include <typeinfo>

namespace engine {

[[nodiscard]] std::string TypeNameOf(const std::type_info& type);
[[nodiscard]] std::string DemangledTypeName(const char* mangled);
template <class T> [[nodiscard]] std::string TypeNameOf() {
    return TypeNameOf(typeid(T));
}

} // namespace engine
