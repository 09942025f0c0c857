/*
 * Plays a vehicle's sounds through three audio sources on child objects. Awake makes them, and
 * door calls do nothing before that. Update looks up the VehicleController on the same object and
 * turns its revs, throttle and horn state into pitch, volume and play or stop. A sound whose clip
 * is unset is skipped.
 */
#include "kits/vehicle/body/VehicleSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "kits/vehicle/body/VehicleController.h"
#include <algorithm>

namespace kits {

engine::AudioSource& VehicleSounds::MakeSource(const char* name) {
    return engine::GameObject::Create(name, GetGameObject()).AddComponent<engine::AudioSource>();
}

void VehicleSounds::Awake() {
    engineSource = MakeSource("EngineSound");
    hornSource = MakeSource("HornSound");
    doorSource = MakeSource("DoorSound");
}

engine::AudioSource* VehicleSounds::EngineSource() const {
    return engineSource.Get();
}
engine::AudioSource* VehicleSounds::HornSource() const {
    return hornSource.Get();
}
engine::AudioSource* VehicleSounds::DoorSource() const {
    return doorSource.Get();
}

void VehicleSounds::PlayOpenDoor() {
    if (engine::AudioSource* s = doorSource.Get(); s && openDoorClip)
        s->PlayOneShot(openDoorClip.Get(), doorVolume);
}

void VehicleSounds::PlayCloseDoor() {
    if (engine::AudioSource* s = doorSource.Get(); s && closeDoorClip)
        s->PlayOneShot(closeDoorClip.Get(), doorVolume);
}

void VehicleSounds::Update() {
    const VehicleController* vehicle = GetComponent<VehicleController>();
    if (engine::AudioSource* e = engineSource.Get(); e && engineClip) {
        // Play runs only when the clip changes; called every frame it would keep restarting the
        // loop.
        if (e->clip != engineClip) {
            e->clip = engineClip;
            e->loop = true;
            e->Play();
        }
        const bool running = vehicle && vehicle->IsEngineRunning();
        e->mute = !running;
        if (running) {
            const EngineTuning& engine = vehicle->handling.engine;
            // By default 3700 rpm gives (3700 - 900) / 5600 = 0.5 and so a pitch of 0.8 + 1.4 *
            // 0.5 = 1.5. The floor of 1 keeps equal limits from dividing by zero.
            const float span = std::max(engine.maxRpm - engine.idleRpm, 1.0f);
            const float revs = std::clamp((vehicle->EngineRpm() - engine.idleRpm) / span, 0.0f, 1.0f);
            e->pitch = idlePitch + (maxPitch - idlePitch) * revs;
            const float wanted = idleVolume + (fullVolume - idleVolume) * vehicle->ThrottleApplied();
            // Closes a tenth of the gap per frame at 60 frames a second; the cap stops a long
            // frame from overshooting.
            volume += (wanted - volume) * std::min(1.0f, 6 * engine::Time::DeltaTime());
            e->volume = volume;
        }
    }
    if (engine::AudioSource* h = hornSource.Get(); h && hornClip) {
        if (h->clip != hornClip) h->clip = hornClip;
        const bool held = vehicle && vehicle->HornHeld();
        // Acts only on a change, so a horn other code plays through HornSource is not stopped
        // while the driver leaves it alone.
        if (held && !hornHeld) {
            h->loop = true;
            h->volume = hornVolume;
            h->Play();
        } else if (!held && hornHeld) {
            h->loop = false;
            h->Stop();
        }
        hornHeld = held;
    }
}

} // namespace kits
