#pragma once
// The report of each firearm, made from code once per engine.
namespace engine {
class AudioClip;
}

namespace content {

// Null for an item that does not fire.
engine::AudioClip* FireSound(int itemId);

} // namespace content
