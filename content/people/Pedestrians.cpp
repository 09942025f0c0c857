/*
 * Defines the kinds of passer-by and builds a person of any of them from code. RegisterPedestrians
 * files one template per kind, and each template calls BuildPedestrian with its row of kKinds.
 * That draws the height, hair length, tie and sleeves once, builds the humanoid, hangs hats on its
 * head and then adds colouring, animation, AI and enemy control. Colours are not fixed at build
 * time: Tint matches meshes by the ends of their names and links them to a shared palette. The
 * meshes must therefore exist before Tint runs.
 */
#include "content/people/Pedestrians.h"
#include "content/PhysicsLayers.h"
#include "content/characters/CharacterAnimator.h"
#include "content/characters/CharacterExtras.h"
#include "content/characters/HumanoidBody.h"
#include "content/characters/SharedParts.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/law/ExtraEnemyControl.h"
#include "game/world/CustomColorOptions.h"
#include "game/world/DestroyFarObject.h"
#include "game/world/RandomModel.h"
#include "game/world/RandomizeColor.h"
#include "kits/character/HealthController.h"
#include "kits/character/ai/AIBehaviourController.h"
#include "kits/character/ai/AIController.h"
#include "kits/character/ai/PedestrianBehaviour.h"
#include "kits/character/motor/AnimatorEventReceiver.h"
#include <cmath>
#include <fmt/format.h>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace content {

namespace {

using C = engine::Color;

// Palettes are short lists, so the shared paints they make stay few however many people come.
constexpr C kSkins[] = {{0.98f, 0.86f, 0.76f, 1}, {0.94f, 0.77f, 0.62f, 1}, {0.82f, 0.62f, 0.47f, 1},
                        {0.66f, 0.46f, 0.32f, 1}, {0.50f, 0.34f, 0.24f, 1}, {0.36f, 0.24f, 0.17f, 1}};
constexpr C kHair[] = {{0.08f, 0.06f, 0.05f, 1},
                       {0.25f, 0.16f, 0.09f, 1},
                       {0.45f, 0.30f, 0.15f, 1},
                       {0.85f, 0.70f, 0.40f, 1},
                       {0.55f, 0.20f, 0.10f, 1}};
constexpr C kGreyHair[] = {{0.62f, 0.62f, 0.62f, 1}, {0.85f, 0.85f, 0.84f, 1}, {0.45f, 0.44f, 0.43f, 1}};
constexpr C kShoes[] = {{0.07f, 0.07f, 0.07f, 1}, {0.35f, 0.22f, 0.12f, 1}, {0.92f, 0.92f, 0.92f, 1}};
// Factors, not metres: the capsule is 1.8 m times the factor, so these give 1.62 m to 1.98 m
// before a kind's heightShift.
constexpr float kHeights[] = {0.9f, 0.95f, 1.0f, 1.05f, 1.1f};

// A kind of person: the palettes its clothes are picked from each time one appears, the hats it
// may wear (none is always possible), and how it is built and walks.
enum class Hat { Cap, Beanie, Brimmed, HardHat };

// The spans own nothing and point at the constexpr arrays below, which live as long as the
// program. Each colour list needs at least one entry, because BuildPedestrian reads element 0 of
// the clothes and hair lists for its starting look.
struct Kind {
    const char* name;
    std::span<const Hat> hats;
    std::span<const C> hair, jackets, shirts, trousers, hatColours;
    // Probabilities from 0 to 1, drawn once when the body is built; 0 rules the feature out, as
    // with ties for students.
    float tieChance, shortSleeveChance, longHairChance;
    float build, heightShift; // heightShift moves the draw of heights up or down
    float walkSpeed;          // metres per second, the kind's usual stroll
};

constexpr Hat kOfficeHats[] = {Hat::Brimmed};
constexpr C kOfficeJackets[] = {
    {0.14f, 0.18f, 0.32f, 1}, {0.22f, 0.22f, 0.24f, 1}, {0.45f, 0.46f, 0.48f, 1}, {0.66f, 0.58f, 0.44f, 1}};
constexpr C kOfficeShirts[] = {{0.96f, 0.96f, 0.96f, 1}, {0.72f, 0.82f, 0.95f, 1}, {0.95f, 0.90f, 0.80f, 1}};
constexpr C kOfficeTrousers[] = {
    {0.16f, 0.16f, 0.18f, 1}, {0.14f, 0.17f, 0.30f, 1}, {0.35f, 0.35f, 0.37f, 1}};
constexpr C kDarkHats[] = {{0.10f, 0.10f, 0.11f, 1}, {0.30f, 0.22f, 0.15f, 1}};

constexpr Hat kCasualHats[] = {Hat::Cap, Hat::Beanie};
constexpr C kCasualJackets[] = {{0.85f, 0.22f, 0.20f, 1},
                                {0.20f, 0.60f, 0.35f, 1},
                                {0.95f, 0.80f, 0.20f, 1},
                                {0.15f, 0.55f, 0.60f, 1},
                                {0.95f, 0.50f, 0.15f, 1}};
constexpr C kCasualShirts[] = {{0.96f, 0.96f, 0.96f, 1}, {0.55f, 0.55f, 0.58f, 1}, {0.12f, 0.12f, 0.14f, 1}};
constexpr C kJeans[] = {{0.22f, 0.32f, 0.58f, 1}, {0.62f, 0.55f, 0.40f, 1}, {0.12f, 0.12f, 0.14f, 1}};
constexpr C kBrightHats[] = {{0.85f, 0.15f, 0.15f, 1}, {0.15f, 0.25f, 0.65f, 1}, {0.95f, 0.95f, 0.95f, 1}};

// The repeat is deliberate weighting: Hats makes one child per entry plus a bare one, so two of
// the worker's five choices are hard hats.
constexpr Hat kWorkerHats[] = {Hat::HardHat, Hat::HardHat, Hat::Cap, Hat::Beanie};
constexpr C kWorkerJackets[] = {{1.0f, 0.50f, 0.05f, 1}, {0.95f, 0.90f, 0.15f, 1}, {0.18f, 0.30f, 0.62f, 1}};
constexpr C kWorkerShirts[] = {{0.40f, 0.45f, 0.55f, 1}, {0.85f, 0.85f, 0.85f, 1}};
constexpr C kWorkerTrousers[] = {{0.16f, 0.22f, 0.40f, 1}, {0.38f, 0.38f, 0.40f, 1}};
constexpr C kWorkerHatColours[] = {
    {1.0f, 0.85f, 0.10f, 1}, {0.95f, 0.95f, 0.95f, 1}, {1.0f, 0.45f, 0.05f, 1}};

constexpr Hat kStudentHats[] = {Hat::Beanie, Hat::Cap};
constexpr C kStudentJackets[] = {
    {0.60f, 0.30f, 0.80f, 1}, {0.95f, 0.50f, 0.70f, 1}, {0.60f, 0.85f, 0.25f, 1}, {0.45f, 0.70f, 0.95f, 1}};
constexpr C kStudentShirts[] = {{1.0f, 0.88f, 0.30f, 1}, {0.96f, 0.96f, 0.96f, 1}, {0.20f, 0.20f, 0.22f, 1}};
constexpr C kStudentHatColours[] = {
    {0.45f, 0.20f, 0.65f, 1}, {0.20f, 0.55f, 0.35f, 1}, {0.90f, 0.30f, 0.25f, 1}};

// Two brimmed hats among four choices, counting the bare head.
constexpr Hat kElderHats[] = {Hat::Brimmed, Hat::Brimmed, Hat::Beanie};
constexpr C kElderJackets[] = {{0.42f, 0.30f, 0.20f, 1}, {0.40f, 0.42f, 0.28f, 1}, {0.85f, 0.80f, 0.68f, 1}};
constexpr C kElderShirts[] = {{0.90f, 0.88f, 0.82f, 1}, {0.60f, 0.65f, 0.72f, 1}};
constexpr C kElderTrousers[] = {{0.30f, 0.28f, 0.26f, 1}, {0.50f, 0.46f, 0.40f, 1}};

// The values are positional and must follow the field order of Kind. After the hat colours come
// the tie, short-sleeve and long-hair chances, then build, heightShift and walkSpeed. Several
// neighbours are plain floats, so swapping two still compiles. The templates keep references to
// these rows, so the array must keep static storage.
const Kind kKinds[] = {
    {"Office", kOfficeHats, kHair, kOfficeJackets, kOfficeShirts, kOfficeTrousers, kDarkHats, 0.7f, 0, 0.4f,
     1.0f, 0, 1.6f},
    {"Casual", kCasualHats, kHair, kCasualJackets, kCasualShirts, kJeans, kBrightHats, 0, 0.5f, 0.4f, 1.0f, 0,
     1.5f},
    {"Worker", kWorkerHats, kHair, kWorkerJackets, kWorkerShirts, kWorkerTrousers, kWorkerHatColours, 0, 0.4f,
     0.1f, 1.12f, 0.05f, 1.5f},
    {"Student", kStudentHats, kHair, kStudentJackets, kStudentShirts, kJeans, kStudentHatColours, 0, 0.6f,
     0.6f, 0.92f, -0.05f, 1.7f},
    {"Elder", kElderHats, kGreyHair, kElderJackets, kElderShirts, kElderTrousers, kDarkHats, 0.2f, 0, 0.3f,
     0.98f, -0.05f, 1.2f},
};

// The list must not be empty. The result refers into the caller's array, so it stays valid only as
// long as that array does.
template <class T> const T& Pick(std::span<const T> options, engine::Random& random) {
    return options[size_t(random.Range(0, int(options.size())))];
}

// One palette per kind and part, made once per engine and shared by every copy.
game::CustomColorOptions& Palette(const Kind& kind, const char* part, std::span<const C> colours) {
    // The kind is part of the key, so every kind has its own skin palette, such as
    // "Pedestrian/Office/Skin", although all are filled from kSkins. The colours are read only
    // when the key is first made; asking again with other colours does not change the palette.
    const std::string key = fmt::format("Pedestrian/{}/{}", kind.name, part);
    return SharedParts::Get().Find<game::CustomColorOptions>(key, [&]() -> game::CustomColorOptions& {
        auto& p = engine::Resources::Shared().Create<game::CustomColorOptions>(key);
        p.colors.assign(colours.begin(), colours.end());
        return p;
    });
}

// The size test comes first because the subtraction is unsigned and would wrap round for a name
// shorter than the tail. The comparison is case-sensitive.
bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Gives every mesh of the body whose name ends in one of `parts` a colour from `palette` each
// time the person appears.
void Tint(engine::GameObject& root, game::CustomColorOptions& palette,
          std::initializer_list<std::string_view> parts, engine::GameObject* within = nullptr) {
    // Each call adds a separate component to the root, even when `within` narrows the search, so
    // every group of parts has its own colour choice.
    auto& tint = root.AddComponent<game::RandomizeColor>();
    tint.options = &palette;
    for (engine::MeshRenderer* r :
         (within ? *within : root).GetComponentsInChildren<engine::MeshRenderer>(true))
        for (std::string_view part : parts)
            if (EndsWith(r->GetGameObject().Name(), part)) {
                // The break lists a mesh once, even if its name ends in more than one of the
                // parts.
                tint.targetMaterials.push_back({.renderer = r, .index = 0});
                break;
            }
}

// A hat over the hair, one of the kind's or none, chosen each time the person appears.
engine::GameObject& Hats(engine::Transform& head, const Kind& kind) {
    // Every hat of the kind is built up front as a child of this object, in the head's local
    // space. BuildPedestrian then adds the RandomModel that chooses among them.
    engine::GameObject& hats = engine::GameObject::Create("Hats", head.GetGameObject());
    // Only a starting colour: the hat palette is applied by the Tint call at the end of the
    // colouring.
    const C grey{0.5f, 0.5f, 0.5f, 1};
    using engine::PrimitiveType;
    // An empty child, so that choosing it leaves the hair uncovered.
    engine::GameObject::Create("Bare", hats);
    for (Hat hat : kind.hats) {
        // Shape names must end in Crown, Peak, Cuff, Brim or Shell, the endings BuildPedestrian
        // tints. A new hat with any other ending would stay grey.
        switch (hat) {
        case Hat::Cap: {
            engine::Transform& cap = engine::GameObject::Create("Cap", hats).GetTransform();
            AddShape(PrimitiveType::Sphere, cap, "CapCrown", {0, 0.218f, -0.004f}, {0.236f, 0.155f, 0.256f},
                     grey);
            // The peak is 0.11 deep and centred at z 0.142, so before its tilt it runs from 0.087
            // to 0.197. The crown reaches about 0.124, so the peak starts inside it and no gap
            // shows.
            AddShape(PrimitiveType::Box, cap, "CapPeak", {0, 0.222f, 0.142f}, {0.17f, 0.016f, 0.11f}, grey,
                     {-8, 0, 0});
            break;
        }
        case Hat::Beanie: {
            engine::Transform& beanie = engine::GameObject::Create("Beanie", hats).GetTransform();
            AddShape(PrimitiveType::Sphere, beanie, "BeanieCrown", {0, 0.228f, -0.008f},
                     {0.242f, 0.205f, 0.262f}, grey);
            AddShape(PrimitiveType::Cylinder, beanie, "BeanieCuff", {0, 0.192f, -0.006f},
                     {0.246f, 0.032f, 0.266f}, grey);
            break;
        }
        case Hat::Brimmed: {
            engine::Transform& brimmed = engine::GameObject::Create("Brimmed", hats).GetTransform();
            AddShape(PrimitiveType::Cylinder, brimmed, "BrimmedCrown", {0, 0.292f, 0},
                     {0.212f, 0.05f, 0.232f}, grey);
            AddShape(PrimitiveType::Cylinder, brimmed, "BrimmedBrim", {0, 0.247f, 0}, {0.37f, 0.008f, 0.39f},
                     grey);
            break;
        }
        case Hat::HardHat: {
            engine::Transform& helmet = engine::GameObject::Create("HardHat", hats).GetTransform();
            AddShape(PrimitiveType::Sphere, helmet, "HardHatShell", {0, 0.232f, 0}, {0.25f, 0.185f, 0.27f},
                     grey);
            AddShape(PrimitiveType::Cylinder, helmet, "HardHatBrim", {0, 0.2f, 0.015f},
                     {0.305f, 0.008f, 0.335f}, grey);
            break;
        }
        }
    }
    return hats;
}

// Searches depth first, beginning with the given transform itself, and returns the first exact
// match. The result is null if no name matches, so callers must test it.
engine::Transform* FindBone(engine::Transform& t, std::string_view name) {
    if (t.GetGameObject().Name() == name) return &t;
    for (int i = 0; i < t.ChildCount(); ++i)
        if (engine::Transform* found = FindBone(*t.GetChild(i), name)) return found;
    return nullptr;
}

// Fills in an empty root. BuildHumanoid has to come before the bone lookups and tints, which
// search what it made, and the hats have to be in place before they are tinted.
void BuildPedestrian(engine::GameObject& root, const Kind& kind) {
    engine::Random& random = engine::Random::Shared();
    // The build of the body is the copy's own; its colours and hat change each time it appears.
    CharacterLook look;
    // The first entry of each list is only a starting colour; the tints below replace it from the
    // same lists.
    look.skin = kSkins[0];
    look.hair = kind.hair[0];
    look.jacket = kind.jackets[0];
    look.shirt = kind.shirts[0];
    look.trousers = kind.trousers[0];
    look.shoes = kShoes[0];
    look.headwear = random.Chance(kind.longHairChance) ? Headwear::LongHair : Headwear::ShortHair;
    look.tie = random.Chance(kind.tieChance);
    look.shortSleeves = random.Chance(kind.shortSleeveChance);
    look.build = kind.build;
    // The shift is added to the drawn factor. A worker can reach 1.1 + 0.05 = 1.15, a capsule of
    // 2.07 m, and a student or elder can be as short as 0.85, or 1.53 m. Capsule, agent, body and
    // aim point all use this one value so that they agree.
    const float height = Pick(std::span<const float>(kHeights), random) + kind.heightShift;
    root.SetTag(tags::Enemy);
    root.SetLayer(layers::Enemy);

    // Moved by its crowd agent; the capsule is what shots, blows and the hero meet.
    root.AddComponent<engine::CapsuleCollider>(0.3f, 1.8f * height, engine::Vector3(0, 0.9f * height, 0));
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(70);
    // Kinematic, so gravity and collisions do not move the body against the agent.
    body.SetKinematic(true);
    root.AddComponent<kits::HealthController>().maxHealth = 50;
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    // Slightly wider than the 0.3 capsule, which leaves a little room round it on the agent's
    // path.
    agent.radius = 0.35f;
    agent.height = 1.8f * height;
    agent.angularSpeed = 540;
    agent.acceleration = 10;

    const HumanoidParts parts = BuildHumanoid(root, look, height);
    // Stays null if the skeleton has no "Head" bone; the person is then built without hats and the
    // hat tint is skipped.
    engine::GameObject* hats = nullptr;
    if (engine::Transform* head = FindBone(*parts.armature, "Head")) {
        hats = &Hats(*head, kind);
        hats->AddComponent<game::RandomModel>();
    }
    Tint(root, Palette(kind, "Skin", kSkins), {"Neck", "Skull", "Nose", "Ear", "Fist"});
    if (look.shortSleeves) Tint(root, Palette(kind, "Skin", kSkins), {"Forearm"});
    Tint(root, Palette(kind, "Hair", kind.hair), {"HeadHair", "Ponytail", "HairSides"});
    // "Forearm" goes to the skin with short sleeves and to the jacket with long ones, never to
    // both, so two tints do not compete for the same mesh.
    Tint(root, Palette(kind, "Jacket", kind.jackets),
         look.shortSleeves
             ? std::initializer_list<std::string_view>{"Shoulder", "Sleeve", "Belly", "Torso"}
             : std::initializer_list<std::string_view>{"Shoulder", "Sleeve", "Belly", "Torso", "Forearm"});
    Tint(root, Palette(kind, "Shirt", kind.shirts), {"ShirtFront"});
    Tint(root, Palette(kind, "Trousers", kind.trousers), {"Pelvis", "Thigh", "Shin"});
    Tint(root, Palette(kind, "Shoes", kShoes), {"Shoe"});
    // Limited to the hats, so a body mesh with a similar ending cannot pick up the hat's colour.
    if (hats)
        Tint(root, Palette(kind, "Hat", kind.hatColours), {"Crown", "Peak", "Cuff", "Brim", "Shell"}, hats);

    auto& animator = root.AddComponent<engine::Animator>();
    animator.controller = &CharacterController();
    animator.avatar = &HumanoidAvatar();
    root.AddComponent<engine::AudioSource>();
    root.AddComponent<kits::AnimatorEventReceiver>();

    auto& ai = root.AddComponent<kits::AIController>();
    ai.groundLayers = 1 << layers::Ground;
    // Up to a tenth either way keeps people of one kind out of step: an elder strolls at 1.08 to
    // 1.32. The run below uses the kind's plain speed instead, so every elder runs at 3.84.
    ai.walkSpeed = kind.walkSpeed * random.Range(0.9f, 1.1f);
    ai.runSpeed = kind.walkSpeed * 3.2f;
    auto& machine = root.AddComponent<kits::AIBehaviourController>();
    // RegisterPedestrians adds the data under this address, so it must have run before a person is
    // built.
    machine.behaviour = engine::Assets::Shared().LoadData<kits::AIBehaviour>(kPedestrianBehaviourAddress);

    // Aimed at the chest; on the people's layer, so the lock-on takes it for one of them.
    auto& aim = engine::GameObject::Create("LockOnPoint", root);
    aim.SetTag(tags::LockOnPoint);
    aim.SetLayer(layers::Enemy);
    // Scales with the body: 1.3 m up at height 1, about 72 percent of the capsule at any height.
    aim.GetTransform().SetLocalPosition({0, 1.3f * height, 0});

    // Far and unseen, a passer-by goes back to the population's pool (or away).
    auto& far = root.AddComponent<game::DestroyFarObject>();
    far.clearDistance = 100;
    // A renderer under the chest stands for the whole body. Without a "Chest" bone, myBody is left
    // as it was.
    if (engine::Transform* chest = FindBone(*parts.armature, "Chest"))
        far.myBody = chest->GetComponentInChildren<engine::MeshRenderer>();

    // The cry's value is one over the height, rounded to two decimals: 1.15 gives 0.87 and 0.85
    // gives 1.18. Five heights and three shifts overlap to only seven values, and the rounding
    // hides tiny float differences between equal heights reached by different sums. In the drop
    // table the entry with chance 1 must stay last, since it leaves nothing for a later one.
    auto& enemy = root.AddComponent<game::ExtraEnemyControl>();
    // Taller people cry out lower, as the heroes do.
    enemy.deathSound.push_back(&DeathCry(std::round(100 / height) / 100));
    using game::DropType;
    // Mostly cash; the last entry takes what the others leave.
    enemy.dropTable = {
        {DropType::Ammo, 0.15f}, {DropType::Healing, 0.1f}, {DropType::Weapon, 0.05f}, {DropType::Common, 1}};
}

} // namespace

// Run this before anything asks for the label or the behaviour address. The lambda's reference is
// to the row in kKinds, not to the loop variable, so it remains valid after the loop ends.
void RegisterPedestrians(engine::Assets& assets) {
    assets.AddData(std::string(kPedestrianBehaviourAddress), [] { return kits::MakePedestrianBehaviour(); });
    for (const Kind& kind : kKinds)
        assets.AddTemplate(std::string("People/") + kind.name,
                           [&kind](engine::GameObject& root) { BuildPedestrian(root, kind); },
                           {std::string(kPedestrianLabel)});
}

} // namespace content
