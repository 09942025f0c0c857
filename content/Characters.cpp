/*
 * Turns a table of playable characters into templates, one per row. RegisterCharacters files a
 * builder under each address, and BuildCharacter does the work whenever that builder runs: it
 * fills in the item entry, generates the body from the row's look and height, and adds an animator
 * and sounds. The results are gathered in the CharacterModelInfo component on the root.
 */
#include "content/Catalogues.h"
#include "content/characters/CharacterAnimator.h"
#include "content/characters/CharacterExtras.h"
#include "content/characters/HumanoidBody.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "game/catalog/CharacterModelInfo.h"
#include <cmath>
#include <string>

namespace content {

namespace {

// One row of the table. The id serves as the template's address suffix, as the item ID and as the
// argument to Portrait, so changing it changes all three together. The height also divides in the
// pitch sum, so it must be above zero; 0.8 stands for 1.44 m and 1.2 for 2.16 m.
struct CharacterSpec {
    const char* id;
    int cost;     // gems
    float height; // heightModifier: the reference character is 1.8 m tall
    int climbSpeed;
    CharacterLook look;
};

using C = engine::Color;

// The first one is free; prices climb with how distinctive the character looks.
constexpr CharacterSpec kCharacters[] = {
    {"Char00", 0, 1.0f, 1,
     CharacterLook{.skin = C{0.96f, 0.80f, 0.66f, 1},
                   .hair = C{0.36f, 0.22f, 0.12f, 1},
                   .jacket = C{0.22f, 0.5f, 0.95f, 1},
                   .shirt = C{0.96f, 0.96f, 0.96f, 1},
                   .trousers = C{0.3f, 0.36f, 0.6f, 1},
                   .shoes = C{0.5f, 0.3f, 0.16f, 1},
                   .hat = C{},
                   .headwear = Headwear::ShortHair}},
    {"Char01", 50, 1.05f, 1,
     CharacterLook{.skin = C{0.58f, 0.38f, 0.26f, 1},
                   .hair = C{0.08f, 0.06f, 0.05f, 1},
                   .jacket = C{0.92f, 0.24f, 0.2f, 1},
                   .shirt = C{0.12f, 0.12f, 0.14f, 1},
                   .trousers = C{0.55f, 0.55f, 0.58f, 1},
                   .shoes = C{0.97f, 0.97f, 0.97f, 1},
                   .hat = C{0.12f, 0.12f, 0.14f, 1},
                   .headwear = Headwear::Cap}},
    {"Char02", 100, 0.9f, 1,
     CharacterLook{.skin = C{0.98f, 0.86f, 0.76f, 1},
                   .hair = C{0.98f, 0.82f, 0.35f, 1},
                   .jacket = C{0.25f, 0.78f, 0.42f, 1},
                   .shirt = C{0.85f, 0.98f, 0.88f, 1},
                   .trousers = C{0.18f, 0.22f, 0.3f, 1},
                   .shoes = C{0.95f, 0.45f, 0.65f, 1},
                   .hat = C{},
                   .headwear = Headwear::LongHair,
                   .shortSleeves = true,
                   .build = 0.92f}},
    {"Char03", 150, 1.1f, 1,
     CharacterLook{.skin = C{0.82f, 0.62f, 0.47f, 1},
                   .hair = C{0.25f, 0.18f, 0.1f, 1},
                   .jacket = C{1.0f, 0.86f, 0.15f, 1},
                   .shirt = C{0.4f, 0.45f, 0.55f, 1},
                   .trousers = C{0.22f, 0.34f, 0.7f, 1},
                   .shoes = C{0.35f, 0.22f, 0.12f, 1},
                   .hat = C{1.0f, 0.55f, 0.1f, 1},
                   .headwear = Headwear::HardHat,
                   .build = 1.12f}},
    {"Char04", 250, 0.8f, 1,
     CharacterLook{.skin = C{0.92f, 0.72f, 0.57f, 1},
                   .hair = C{0.18f, 0.11f, 0.06f, 1},
                   .jacket = C{0.65f, 0.32f, 0.85f, 1},
                   .shirt = C{1.0f, 0.88f, 0.3f, 1},
                   .trousers = C{0.16f, 0.16f, 0.18f, 1},
                   .shoes = C{0.9f, 0.2f, 0.2f, 1},
                   .hat = C{0.45f, 0.2f, 0.65f, 1},
                   .headwear = Headwear::Beanie,
                   .build = 0.94f}},
    {"Char05", 400, 1.2f, 1,
     CharacterLook{.skin = C{0.46f, 0.31f, 0.23f, 1},
                   .hair = C{0.06f, 0.05f, 0.05f, 1},
                   .jacket = C{0.16f, 0.16f, 0.19f, 1},
                   .shirt = C{0.97f, 0.97f, 0.97f, 1},
                   .trousers = C{0.14f, 0.14f, 0.17f, 1},
                   .shoes = C{0.06f, 0.06f, 0.06f, 1},
                   .hat = C{0.1f, 0.1f, 0.11f, 1},
                   .headwear = Headwear::Fedora,
                   .tie = true,
                   .build = 1.05f}},
};

// The info component is added first because the later steps write their results into it.
void BuildCharacter(engine::GameObject& root, const CharacterSpec& spec) {
    auto& info = root.AddComponent<game::CharacterModelInfo>();
    info.itemInfo.ID = spec.id;
    info.itemInfo.cost = spec.cost;
    info.itemInfo.display = &Portrait(spec.id, spec.look);
    info.heightModifier = spec.height;
    info.climbSpeed = spec.climbSpeed;

    // The same height goes into the generated body and into heightModifier, so the two agree. The
    // body's rope doubles as the grappling hook.
    const HumanoidParts body = BuildHumanoid(root, spec.look, spec.height);
    info.leftArm = body.leftArm;
    info.rightArm = body.rightArm;
    info.grapplingHook = body.rope;

    // The model's own animator poses it on its own (the menu's podium); on the player the kit's
    // animator takes over and only this one's avatar is kept.
    auto& animator = root.AddComponent<engine::Animator>();
    // Controller and avatar are stored by address, so both functions must return objects that
    // outlive the character.
    animator.controller = &CharacterController();
    animator.avatar = &HumanoidAvatar();
    info.animator = &animator;

    // Taller characters speak lower.
    const float pitch = std::round(100 / spec.height) / 100;
    // A clip that is not found comes back null, and the checks keep null entries out of the lists.
    if (engine::AudioClip* jump = engine::SynthClips::Get("jump")) info.jumpSound.push_back(jump);
    if (engine::AudioClip* hit = engine::SynthClips::Get("hit")) info.hitSound.push_back(hit);
    // The pitch is the inverse of the height, rounded to hundredths: a height of 1.2 gives 83 /
    // 100 = 0.83, and 0.8 gives 1.25. The grunt joins the impact sound instead of replacing it, so
    // there is still a hit sound when the impact clip is not found.
    info.hitSound.push_back(&HurtGrunt(pitch));
    info.deadSound.push_back(&DeathCry(pitch));
}

} // namespace

void RegisterCharacters(engine::Assets& assets) {
    // Each lambda keeps a reference to its row, not a copy. That holds however late the builder
    // runs because kCharacters has static storage; a table local to this function would leave the
    // references dangling.
    for (const CharacterSpec& spec : kCharacters)
        assets.AddTemplate(std::string("Characters/") + spec.id,
                           [&spec](engine::GameObject& root) { BuildCharacter(root, spec); },
                           {"CharacterModel"});
}

} // namespace content
