/*
 * Picks a firearm's shot by item id and has SoundSynth::Cached supply the clip under a key of its
 * own, from a recipe of layered noise and tones. The recipes capture nothing, so a clip depends on
 * its key alone, and the keys must stay distinct or two weapons could share one sound.
 */
#include "content/weapons/WeaponSounds.h"
#include "content/characters/SoundSynth.h"
#include "content/weapons/Weapons.h"

namespace content {

engine::AudioClip* FireSound(int itemId) {
    switch (itemId) {
    case items::kPistol:
        return &SoundSynth::Cached("ShotPistol", [] {
            return SoundSynth(0.3f)
                .Noise(0, 0.3f, 0.8f, 25, 0.3f, 11)
                .Tone(0, 0.2f, 150, 60, 0.5f, 0.001f, 30)
                .Saturate(2);
        });
    case items::kRifle:
        return &SoundSynth::Cached("ShotRifle", [] {
            return SoundSynth(0.22f)
                .Noise(0, 0.22f, 0.8f, 35, 0.2f, 12)
                .Tone(0, 0.15f, 200, 80, 0.45f, 0.001f, 40)
                .Saturate(2);
        });
    case items::kShotgun:
        return &SoundSynth::Cached("ShotShotgun", [] {
            return SoundSynth(0.5f)
                .Noise(0, 0.5f, 0.9f, 12, 0.55f, 13)
                .Tone(0, 0.35f, 90, 40, 0.6f, 0.001f, 12)
                .Saturate(2.5f);
        });
    case items::kSniperRifle:
        return &SoundSynth::Cached("ShotSniper", [] {
            // Two noise layers make this report: a brief one of 0.06 and a quieter one that runs
            // the full 0.7 given to SoundSynth.
            return SoundSynth(0.7f)
                .Noise(0, 0.06f, 0.9f, 80, 0, 14)
                .Noise(0, 0.7f, 0.4f, 6, 0.8f, 15)
                .Tone(0, 0.3f, 120, 50, 0.5f, 0.001f, 15)
                .Saturate(2);
        });
    case items::kRocketLauncher:
        return &SoundSynth::Cached("ShotRocket", [] {
            return SoundSynth(0.9f).Noise(0, 0.9f, 0.7f, 3, 0.85f, 16).Tone(0, 0.5f, 70, 40, 0.5f, 0.02f, 6);
        });
    case items::kLaserRifle:
        return &SoundSynth::Cached("ShotLaser", [] {
            return SoundSynth(0.25f)
                .Tone(0, 0.25f, 1800, 300, 0.35f, 0.002f, 12)
                .Tone(0, 0.25f, 900, 150, 0.25f, 0.002f, 12)
                .Noise(0, 0.05f, 0.15f, 60, 0, 17);
        });
    // The cases match the rows of the firearm table; a firearm added there without a case here
    // gets null.
    default:
        return nullptr;
    }
}

} // namespace content
