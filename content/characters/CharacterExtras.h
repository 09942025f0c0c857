#pragma once
// What a character has beside its body: the voice it is hurt and dies with, and the picture of
// it that the selection lists show. Each made once per engine.
#include "content/characters/HumanoidBody.h"
#include <string>

namespace engine {
class AudioClip;
class Sprite;
} // namespace engine

namespace content {

// `pitch` 1 is the reference voice; higher is a higher voice.
engine::AudioClip& HurtGrunt(float pitch);
engine::AudioClip& DeathCry(float pitch);

// Head and shoulders of the look on a tinted backdrop.
engine::Sprite& Portrait(const std::string& id, const CharacterLook& look);

} // namespace content
