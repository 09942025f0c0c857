#include "content/player/PlayerTraversal.h"
#include "content/characters/SharedParts.h"
#include "content/characters/SoundSynth.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Layers.h"
#include "engine/render/Mesh.h"
#include "game/player/ExtraPlayerControl.h"
#include "game/player/camera/CameraController.h"
#include "kits/character/motor/CharacterController.h"

namespace content {

namespace {

using engine::PrimitiveType;
using engine::Vector3;

// A hang-glider wing over the hero's back: in the glide pose he lies under it, head first.
engine::GameObject& BuildGlider(engine::Transform& visual) {
    engine::GameObject& glider = engine::GameObject::Create("Glider", visual.GetGameObject());
    engine::Transform& t = glider.GetTransform();
    t.SetLocalPosition({0, 1.45f, 0.25f});
    const engine::Color sail{0.95f, 0.42f, 0.08f, 1}, trim{0.98f, 0.85f, 0.2f, 1},
        frame{0.15f, 0.15f, 0.17f, 1};
    AddShape(PrimitiveType::Box, t, "SailMiddle", {0, 0, 0}, {1.1f, 0.03f, 1.1f}, sail, {-6, 0, 0});
    for (float side : {-1.0f, 1.0f}) {
        const char* s = side < 0 ? "Left" : "Right";
        // The outer panels sweep back and tip up a little, so the wing reads as a wing from behind.
        AddShape(PrimitiveType::Box, t, std::string("Sail") + s, {side * 1.05f, 0.08f, -0.18f},
                 {1.1f, 0.03f, 0.85f}, sail, {-6, side * 14, side * 8});
        AddShape(PrimitiveType::Box, t, std::string("Tip") + s, {side * 1.62f, 0.17f, -0.32f},
                 {0.12f, 0.035f, 0.55f}, trim, {-6, side * 14, side * 8});
        AddShape(PrimitiveType::Cylinder, t, std::string("Strut") + s, {side * 0.3f, -0.3f, 0.05f},
                 {0.025f, 0.32f, 0.025f}, frame, {0, 0, side * -25});
    }
    AddShape(PrimitiveType::Cylinder, t, "Keel", {0, 0.03f, 0}, {0.04f, 0.6f, 0.04f}, frame, {90, 0, 0});
    AddShape(PrimitiveType::Cylinder, t, "Bar", {0, -0.55f, 0.12f}, {0.025f, 0.42f, 0.025f}, frame,
             {0, 0, 90});
    glider.SetActive(false);
    return glider;
}

// The claw at the rope's end, placed on the anchor while the rope is out.
engine::Transform& BuildHookHead(engine::Transform& player) {
    engine::GameObject& head = engine::GameObject::Create("HookHead", player.GetGameObject());
    engine::Transform& t = head.GetTransform();
    const engine::Color steel{0.55f, 0.57f, 0.6f, 1};
    AddShape(PrimitiveType::Cylinder, t, "Shank", {0, 0, -0.12f}, {0.05f, 0.12f, 0.05f}, steel, {90, 0, 0});
    for (int i = 0; i < 3; ++i)
        AddShape(PrimitiveType::Box, t, "Prong" + std::to_string(i), {0, 0, 0.02f}, {0.03f, 0.2f, 0.03f},
                 steel, {35, float(i) * 120, 0});
    head.SetActive(false);
    return t;
}

engine::AudioClip& Footstep(int variant) {
    return SoundSynth::Cached("Footstep" + std::to_string(variant), [variant] {
        const float pitch = 1 + 0.08f * float(variant);
        return SoundSynth(0.16f)
            .Noise(0, 0.12f, 0.45f, 38, 0.82f, std::uint32_t(11 + variant * 7))
            .Tone(0, 0.07f, 110 * pitch, 70 * pitch, 0.25f, 0.002f, 45);
    });
}

engine::AudioClip& Wind() {
    return SoundSynth::Cached("GlideWind", [] {
        // Two layers of dull noise, one slowly swelling, loop as a steady rush of air.
        SoundSynth s(2.0f);
        s.Noise(0, 2.0f, 0.22f, 0.0001f, 0.94f, 5);
        for (int i = 0; i < 4; ++i)
            s.Noise(0.5f * float(i), 0.5f, 0.08f, 0.0001f, 0.7f, std::uint32_t(21 + i));
        return s;
    });
}

engine::AudioClip& HookThrow() {
    return SoundSynth::Cached("HookThrow", [] {
        return SoundSynth(0.35f).Noise(0, 0.3f, 0.5f, 9, 0.5f, 3).Tone(0, 0.3f, 900, 320, 0.12f, 0.01f, 8);
    });
}

engine::AudioClip& HookHit() {
    return SoundSynth::Cached("HookHit", [] {
        return SoundSynth(0.3f)
            .Tone(0, 0.25f, 1800, 1700, 0.3f, 0.001f, 22)
            .Tone(0, 0.25f, 2650, 2600, 0.15f, 0.001f, 30)
            .Noise(0, 0.05f, 0.4f, 80, 0.2f, 9);
    });
}

} // namespace

void SetUpTraversal(game::ExtraPlayerControl& control, engine::GameObject& camera) {
    // A hook thrown from a street catches a wall 20 to 30 m up and is there in a second or two;
    // close anchors still pull at the swing's least speed.
    control.grappleLayer = engine::LayerMask::GetMask({"Default", "Obstacle", "Ground", "Vehicle"});
    control.grappleForce = 32;
    control.effectiveDistance = 30;
    control.minGrappleSpeed = 12;
    control.grappleSpeedLost = 6;
    control.grappleUseCount = 3;
    // Sinking 3 m a second at 13 m/s: a glide from a 40 m roof covers about 170 m, three streets.
    control.glideSpeed = 13;
    control.glideFallSpeed = 3;
    for (int v = 0; v < 3; ++v)
        control.runSound.emplace_back(&Footstep(v));
    control.hookThrowSound = &HookThrow();
    control.hookHitSound = &HookHit();

    auto* motor = control.GetComponent<kits::CharacterController>();
    engine::Transform* visual = motor ? motor->visual.Get() : nullptr;
    engine::Transform& body = visual ? *visual : control.GetTransform();
    engine::GameObject& glider = BuildGlider(body);
    control.glider = &glider;
    auto& wind = glider.AddComponent<engine::AudioSource>();
    wind.clip = &Wind();
    wind.loop = true;
    control.windAudio = &wind;
    control.hookHead = &BuildHookHead(control.GetTransform());

    // The glide camera follows a point that rides on the smoothed body, as the kit's camera does.
    if (control.glideCamPos && visual) control.glideCamPos->SetParent(visual, true);
    if (auto* glideCam = camera.GetComponent<game::CameraController>()) glideCam->isFollowing = true;
}

} // namespace content
