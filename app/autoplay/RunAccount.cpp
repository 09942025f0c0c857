/*
 * Turns the counters gathered during a run into a block of plain text, one topic to a line.
 * DescribeRun builds the string from top to bottom: the clock, then what the director counted,
 * then the profile and its save file, while the line helpers each format one struct handed to
 * them. The figures are read as they stand at the call, so the text covers the run up to that
 * moment.
 */
#include "app/autoplay/RunAccount.h"
#include "app/autoplay/AutoplayDirector.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "game/core/ExtraDataManager.h"
#include "game/services/boot/AppOpenAdManager.h"
#include <fmt/format.h>

namespace app {

// Distance is rounded to one decimal, so 23.44 m prints as 23.4.
std::string HeroLine(const HeroCounts& hero) {
    return fmt::format("  hero:      walked {:.1f} m, jumps {}, shots {}, hits {}\n", hero.walked, hero.jumps,
                       hero.shots, hero.hits);
}

std::string TraversalLine(const TraversalCounts& t) {
    return fmt::format("  traversal: double jumps {}, hook throws {}, hook pulls {}, climbs {}, glides {}, "
                       "highest {:.1f} m\n",
                       t.doubleJumps, t.hookThrows, t.hookPulls, t.climbs, t.glides, t.highest);
}

std::string VehiclesLine(const VehicleCounts& v) {
    // entered: times the hero took a wheel; driven and top speed: of the vehicles at his
    // wheel; destroyed: the game's own count of vehicles he destroyed.
    return fmt::format("  vehicles:  entered {}, driven {:.0f} m, top speed {:.0f} km/h, destroyed {}\n",
                       v.entered, v.driven, v.topSpeed, v.destroyed);
}

std::string SaveLine(const game::SaveStore::Tally& save) {
    // written: saves on disk; backups: of those, kept the file they replaced; aside: unreadable
    // files kept; restored: loads from the backup; repaired: members that took a default.
    return fmt::format("  save:      written {}, backups {}, aside {}, restored {}, repaired {}\n",
                       save.written, save.backedUp, save.setAside, save.fromBackup, save.membersRepaired);
}

// The director may be null; then the scene, tap, advert, hero and vehicle lines are left out and
// the frame and profile lines remain.
std::string DescribeRun(engine::Engine& eng, const AutoplayDirector* director) {
    std::string out = fmt::format("\nDrop City run: {} frames, {:.1f} s\n", eng.GetTime().frameCount,
                                  eng.GetClock().RealSeconds());
    if (director) {
        std::string scenes;
        // The arrow goes in front of every name but the first, so A and B give "A -> B", and no
        // scenes leave the string empty for the "(none)" below.
        for (const auto& s : director->ScenesEntered())
            scenes += (scenes.empty() ? "" : " -> ") + s;
        out += fmt::format("  scenes:    {}\n", scenes.empty() ? "(none)" : scenes);
        out += fmt::format("  taps:      {} on the play button\n", director->Taps());
        const auto& ads = director->Adverts();
        const auto& appOpen = game::AppOpenAdManager::Instance();
        out += fmt::format("  adverts:   app-open {} requested, {} shown; interstitial {} shown, {} failed; "
                           "rewarded {} shown, {} failed\n",
                           appOpen.loadsRequested, appOpen.shown, ads.interstitialShown,
                           ads.interstitialFailed, ads.rewardedShown, ads.rewardedFailed);
        out += HeroLine(director->Hero());
        out += TraversalLine(director->Traversal());
        out += VehiclesLine(director->Vehicles());
    }
    // HaveInstance is asked first, so a profile that was not loaded is reported as such instead of
    // being reached through Instance.
    if (game::ExtraDataManager::HaveInstance()) {
        game::ExtraDataManager& profile = game::ExtraDataManager::Instance();
        out += fmt::format("  profile:   money {}, gems {}, character {}\n", profile.Money(), profile.Gem(),
                           profile.CurrentModelID());
        out += SaveLine(profile.SaveCounts());
        const std::string save = profile.SavePath();
        // The path is printed even when nothing lies there yet; the suffix tells the two cases
        // apart.
        out += fmt::format("  save file: {}{}\n", save, engine::FileExists(save) ? "" : " (not written yet)");
    } else {
        out += "  profile:   not loaded\n";
    }
    return out;
}

} // namespace app
