#pragma once
// Every placement name the game passes with an advert request; the mediation dashboards
// report by these names.
#include <string_view>

namespace game::placements {

inline constexpr std::string_view VideoAbility = "video_ability";
inline constexpr std::string_view VideoBribe = "video_bribe";
inline constexpr std::string_view VideoCharacterTrial = "video_character_trial";
inline constexpr std::string_view VideoGrapple = "video_grapple";
inline constexpr std::string_view VideoHeal = "video_heal";
inline constexpr std::string_view VideoPremiumMission = "video_premium_mission";
inline constexpr std::string_view VideoRefillAmmo = "video_refill_ammo";
inline constexpr std::string_view VideoResetMission = "video_reset_mission";
inline constexpr std::string_view VideoResetTime = "video_reset_time";
inline constexpr std::string_view VideoRevive = "video_revive";
inline constexpr std::string_view VideoRewardAmmoButton = "video_reward_ammo_button";
inline constexpr std::string_view VideoUnlockCharacter = "video_unlock_character";
inline constexpr std::string_view VideoUnlockWeaponSkin = "video_unlock_weapon_skin";
inline constexpr std::string_view VideoWeaponSlot = "video_weapon_slot";
inline constexpr std::string_view VideoWeaponTrial = "video_weapon_trial";
inline constexpr std::string_view VideoX2Daily = "video_x2_daily";
// The money and gem reward popups carry their placement in their own field.

inline constexpr std::string_view InterEndMission = "inter_end_mission";
inline constexpr std::string_view InterIngame = "inter_ingame";
inline constexpr std::string_view InterIngameBreak = "inter_ingame_break";
inline constexpr std::string_view InterRespawn = "inter_respawn";

} // namespace game::placements
