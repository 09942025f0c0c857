#pragma once
// A vehicle's sounds: the engine's loop, pitched by the revs and louder on the throttle, muted
// while the engine is off; the horn while the driver holds it; the doors' one-shots. It
// listens to the VehicleController on its object; the clips are the content's.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace kits {

class VehicleController;

class VehicleSounds : public engine::Component {
public:
    engine::Ref<engine::AudioClip> engineClip;
    engine::Ref<engine::AudioClip> hornClip;
    engine::Ref<engine::AudioClip> openDoorClip;
    engine::Ref<engine::AudioClip> closeDoorClip;
    float idlePitch = 0.8f; // engine loop's pitch at idle revs
    float maxPitch = 2.2f;  // and at the limiter
    float idleVolume = 0.35f;
    float fullVolume = 0.9f; // on full throttle
    float hornVolume = 0.8f;
    float doorVolume = 0.9f;

    void PlayOpenDoor();
    void PlayCloseDoor();
    // The speakers, made when the component wakes. The horn's can be played by anyone (an AI
    // driver honking); a held horn loops it until let go.
    engine::AudioSource* EngineSource() const;
    engine::AudioSource* HornSource() const;
    engine::AudioSource* DoorSource() const;

    void Awake() override;
    void Update() override;

private:
    engine::AudioSource& MakeSource(const char* name);

    engine::Ref<engine::AudioSource> engineSource, hornSource, doorSource;
    float volume = 0;
    bool hornHeld = false;
};

} // namespace kits
