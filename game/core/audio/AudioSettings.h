#pragma once
// The player's sound and haptics settings as kept in the preference store: 1 on (also when
// never written), 0 off. Read on every request; nothing is cached.
#include <string_view>

namespace game::AudioSettings {

inline constexpr std::string_view Music = "music";
inline constexpr std::string_view Sfx = "SFX";
inline constexpr std::string_view Vibration = "Vibration";

// The stored value, 1 when the key was never written.
int Value(std::string_view key);

} // namespace game::AudioSettings
