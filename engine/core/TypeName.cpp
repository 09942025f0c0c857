/*
 * Turns compiler type names into dotted ones using the C++ ABI demangler.
 */
#include "engine/core/TypeName.h"
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

std::string TypeNameOf(const std::type_info& type) {
    return DemangledTypeName(type.name());
}

std::string DemangledTypeName(const char* mangled) {
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free as the deleter. On failure the
    // mangled text is used instead.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                             std::free);
    std::string s = status == 0 && d ? d.get() : mangled;
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // "engine::Scene" becomes "engine.Scene"; the extra increment skips the second colon.
        if (s[i] == ':' && i + 1 < s.size() && s[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

} // namespace engine
