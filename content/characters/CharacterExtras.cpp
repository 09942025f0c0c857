/*
 * Makes a character's sounds and picture from numbers and colours instead of asset files. The two
 * cries share one voice recipe and differ in length, glide, loudness and breath; the portrait is
 * painted pixel by pixel from the look's colours. Results go through a lookup by string key, so
 * the key alone decides which stored clip or sprite a caller gets.
 */
#include "content/characters/CharacterExtras.h"
#include "content/characters/SharedParts.h"
#include "content/characters/SoundSynth.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace content {

namespace {

// A voiced sound: a fundamental with two overtones gliding together, and breath.
SoundSynth Voice(float seconds, float fromHz, float toHz, float amp, float breath) {
    SoundSynth s(seconds);
    s.Tone(0, seconds, fromHz, toHz, amp, 0.02f)
        .Tone(0, seconds, fromHz * 2, toHz * 2, amp * 0.45f, 0.02f)
        .Tone(0, seconds, fromHz * 3, toHz * 3, amp * 0.2f, 0.02f)
        .Noise(0, seconds, breath, 0, 0.6f, 7);
    return s;
}

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

} // namespace

// The key keeps two decimals of the pitch, so 1.001 and 1.004 share "Grunt1.00".
engine::AudioClip& HurtGrunt(float pitch) {
    return SoundSynth::Cached(fmt::format("Grunt{:.2f}", pitch), [pitch] {
        return Voice(0.2f, 170 * pitch, 115 * pitch, 0.35f, 0.12f).Saturate(1.5f);
    });
}

engine::AudioClip& DeathCry(float pitch) {
    return SoundSynth::Cached(fmt::format("DeathCry{:.2f}", pitch), [pitch] {
        return Voice(0.9f, 240 * pitch, 85 * pitch, 0.32f, 0.1f).Saturate(1.3f);
    });
}

// Only the id is in the key, not the look, so one id must stand for one look.
engine::Sprite& Portrait(const std::string& id, const CharacterLook& look) {
    return SharedParts::Get().Find<engine::Sprite>("Portrait/" + id, [&]() -> engine::Sprite& {
        constexpr int kSize = 64;
        engine::Texture& t = engine::Texture::Create(id + "Portrait", kSize, kSize);
        const bool hatted = look.headwear != Headwear::ShortHair && look.headwear != Headwear::LongHair;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // u across from the centre, v up from the bottom, both in the picture's units.
                const float u = (float(x) + 0.5f) / kSize - 0.5f;
                const float v = (float(y) + 0.5f) / kSize;
                // The share of dark falls from 0.75 at the bottom to 0.45 at the top. The shapes
                // below paint over this, later ones winning.
                engine::Color c = Mix(look.jacket, engine::Color{0.1f, 0.1f, 0.12f, 1}, 0.75f - 0.3f * v);
                const float headV = (v - 0.62f) / 0.2f;
                const float head = std::hypot(u / 0.16f, headV);
                const float shoulders = std::hypot(u / 0.42f, (v - 0.02f) / 0.3f);
                if (shoulders < 1)
                    c = std::abs(u) < 0.05f + 0.15f * (0.3f - v) && v < 0.3f ? look.shirt : look.jacket;
                if (std::abs(u) < 0.06f && v > 0.3f && v < 0.5f) c = look.skin;
                if (head < 1) c = look.skin;
                // The crown overlaps the head by 8% and starts at v 0.69, above the eyes.
                const bool crown = head < 1.08f && headV > 0.35f;
                if (crown) c = hatted ? look.hat : look.hair;
                if (look.headwear == Headwear::LongHair && std::abs(u) > 0.1f && std::abs(u) < 0.19f &&
                    v > 0.4f && v < 0.75f)
                    c = look.hair;
                // Eyes sit 0.06 either side of centre, two pixel rows high.
                if (head < 1 && std::abs(std::abs(u) - 0.06f) < 0.02f && std::abs(headV) < 0.08f)
                    c = engine::Color{0.08f, 0.07f, 0.07f, 1};
                t.SetPixel(x, y, c);
            }
        }
        return engine::Sprite::Create(id + "Portrait", t);
    });
}

} // namespace content
