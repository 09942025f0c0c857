#pragma once
// The build's settings for the advertising SDKs (application key, ad units), read from the
// settings file the content ships with, so none of them is written in code.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

struct SdkSettings {
    std::string mediationAppKey;
    std::vector<std::string> mediationAdUnits;
    std::string appOpenAdUnitId;

    // Parses the settings document; on failure returns nothing and says why in `error`.
    static std::optional<SdkSettings> Parse(std::string_view json, std::string& error);
    // Reads the file into the current engine's settings. A missing or malformed file is logged
    // and leaves the settings as they were.
    static bool Load(const std::string& path);
    // The current engine's settings: empty until Load succeeded.
    static const SdkSettings& Current();
};

} // namespace sdk
