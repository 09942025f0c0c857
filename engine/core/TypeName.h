#pragma once
// Readable type names: namespace, a dot, class name ("Velmont.LoadingStartManager").
#include <string>
#include <typeinfo>

namespace engine {

std::string TypeNameOf(const std::type_info& type);
std::string DemangledTypeName(const char* mangled);
template <class T> std::string TypeNameOf() {
    return TypeNameOf(typeid(T));
}

} // namespace engine
