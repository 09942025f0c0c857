#include "content/people/Pedestrians.h"
#include "content/PhysicsLayers.h"
#include "content/characters/CharacterAnimator.h"
#include "content/characters/CharacterExtras.h"
#include "content/characters/HumanoidBody.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/law/ExtraEnemyControl.h"
#include "kits/character/HealthController.h"
#include "kits/character/ai/AIBehaviourController.h"
#include "kits/character/ai/AIController.h"
#include "kits/character/ai/PedestrianBehaviour.h"
#include "kits/character/motor/AnimatorEventReceiver.h"
#include <cmath>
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
constexpr float kHeights[] = {0.9f, 0.95f, 1.0f, 1.05f, 1.1f};

struct Kind {
    const char* name;
    std::span<const Headwear> headwear;
    std::span<const C> hair, jackets, shirts, trousers, hats;
    float tieChance, shortSleeveChance;
    float build, heightShift; // heightShift moves the draw of heights up or down
    float walkSpeed;          // metres per second, the kind's usual stroll
};

constexpr Headwear kOfficeHats[] = {Headwear::ShortHair, Headwear::LongHair, Headwear::Fedora};
constexpr C kOfficeJackets[] = {
    {0.14f, 0.18f, 0.32f, 1}, {0.22f, 0.22f, 0.24f, 1}, {0.45f, 0.46f, 0.48f, 1}, {0.66f, 0.58f, 0.44f, 1}};
constexpr C kOfficeShirts[] = {{0.96f, 0.96f, 0.96f, 1}, {0.72f, 0.82f, 0.95f, 1}, {0.95f, 0.90f, 0.80f, 1}};
constexpr C kOfficeTrousers[] = {
    {0.16f, 0.16f, 0.18f, 1}, {0.14f, 0.17f, 0.30f, 1}, {0.35f, 0.35f, 0.37f, 1}};
constexpr C kDarkHats[] = {{0.10f, 0.10f, 0.11f, 1}, {0.30f, 0.22f, 0.15f, 1}};

constexpr Headwear kCasualHats[] = {Headwear::ShortHair, Headwear::LongHair, Headwear::Cap};
constexpr C kCasualJackets[] = {{0.85f, 0.22f, 0.20f, 1},
                                {0.20f, 0.60f, 0.35f, 1},
                                {0.95f, 0.80f, 0.20f, 1},
                                {0.15f, 0.55f, 0.60f, 1},
                                {0.95f, 0.50f, 0.15f, 1}};
constexpr C kCasualShirts[] = {{0.96f, 0.96f, 0.96f, 1}, {0.55f, 0.55f, 0.58f, 1}, {0.12f, 0.12f, 0.14f, 1}};
constexpr C kJeans[] = {{0.22f, 0.32f, 0.58f, 1}, {0.62f, 0.55f, 0.40f, 1}, {0.12f, 0.12f, 0.14f, 1}};
constexpr C kBrightHats[] = {{0.85f, 0.15f, 0.15f, 1}, {0.15f, 0.25f, 0.65f, 1}, {0.95f, 0.95f, 0.95f, 1}};

constexpr Headwear kWorkerHats[] = {Headwear::HardHat, Headwear::Cap, Headwear::Beanie};
constexpr C kWorkerJackets[] = {{1.0f, 0.50f, 0.05f, 1}, {0.95f, 0.90f, 0.15f, 1}, {0.18f, 0.30f, 0.62f, 1}};
constexpr C kWorkerShirts[] = {{0.40f, 0.45f, 0.55f, 1}, {0.85f, 0.85f, 0.85f, 1}};
constexpr C kWorkerTrousers[] = {{0.16f, 0.22f, 0.40f, 1}, {0.38f, 0.38f, 0.40f, 1}};
constexpr C kWorkerHatColours[] = {
    {1.0f, 0.85f, 0.10f, 1}, {0.95f, 0.95f, 0.95f, 1}, {1.0f, 0.45f, 0.05f, 1}};

constexpr Headwear kStudentHats[] = {Headwear::Beanie, Headwear::LongHair, Headwear::Cap,
                                     Headwear::ShortHair};
constexpr C kStudentJackets[] = {
    {0.60f, 0.30f, 0.80f, 1}, {0.95f, 0.50f, 0.70f, 1}, {0.60f, 0.85f, 0.25f, 1}, {0.45f, 0.70f, 0.95f, 1}};
constexpr C kStudentShirts[] = {{1.0f, 0.88f, 0.30f, 1}, {0.96f, 0.96f, 0.96f, 1}, {0.20f, 0.20f, 0.22f, 1}};
constexpr C kStudentHatColours[] = {
    {0.45f, 0.20f, 0.65f, 1}, {0.20f, 0.55f, 0.35f, 1}, {0.90f, 0.30f, 0.25f, 1}};

constexpr Headwear kElderHats[] = {Headwear::Fedora, Headwear::ShortHair, Headwear::Beanie};
constexpr C kElderJackets[] = {{0.42f, 0.30f, 0.20f, 1}, {0.40f, 0.42f, 0.28f, 1}, {0.85f, 0.80f, 0.68f, 1}};
constexpr C kElderShirts[] = {{0.90f, 0.88f, 0.82f, 1}, {0.60f, 0.65f, 0.72f, 1}};
constexpr C kElderTrousers[] = {{0.30f, 0.28f, 0.26f, 1}, {0.50f, 0.46f, 0.40f, 1}};

const Kind kKinds[] = {
    {"Office", kOfficeHats, kHair, kOfficeJackets, kOfficeShirts, kOfficeTrousers, kDarkHats, 0.7f, 0, 1.0f,
     0, 1.6f},
    {"Casual", kCasualHats, kHair, kCasualJackets, kCasualShirts, kJeans, kBrightHats, 0, 0.5f, 1.0f, 0,
     1.5f},
    {"Worker", kWorkerHats, kHair, kWorkerJackets, kWorkerShirts, kWorkerTrousers, kWorkerHatColours, 0, 0.4f,
     1.12f, 0.05f, 1.5f},
    {"Student", kStudentHats, kHair, kStudentJackets, kStudentShirts, kJeans, kStudentHatColours, 0, 0.6f,
     0.92f, -0.05f, 1.7f},
    {"Elder", kElderHats, kGreyHair, kElderJackets, kElderShirts, kElderTrousers, kDarkHats, 0.2f, 0, 0.98f,
     -0.05f, 1.2f},
};

template <class T> const T& Pick(std::span<const T> options, engine::Random& random) {
    return options[size_t(random.Range(0, int(options.size())))];
}

CharacterLook Dress(const Kind& kind, engine::Random& random) {
    CharacterLook look;
    look.skin = Pick(std::span<const C>(kSkins), random);
    look.hair = Pick(kind.hair, random);
    look.jacket = Pick(kind.jackets, random);
    look.shirt = Pick(kind.shirts, random);
    look.trousers = Pick(kind.trousers, random);
    look.shoes = Pick(std::span<const C>(kShoes), random);
    look.hat = Pick(kind.hats, random);
    look.headwear = Pick(kind.headwear, random);
    look.tie = random.Chance(kind.tieChance);
    look.shortSleeves = random.Chance(kind.shortSleeveChance);
    look.build = kind.build;
    return look;
}

void BuildPedestrian(engine::GameObject& root, const Kind& kind) {
    engine::Random& random = engine::Random::Shared();
    const CharacterLook look = Dress(kind, random);
    const float height = Pick(std::span<const float>(kHeights), random) + kind.heightShift;
    root.SetTag(tags::Enemy);
    root.SetLayer(layers::Enemy);

    // Moved by its crowd agent; the capsule is what shots, blows and the hero meet.
    root.AddComponent<engine::CapsuleCollider>(0.3f, 1.8f * height, engine::Vector3(0, 0.9f * height, 0));
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(70);
    body.SetKinematic(true);
    root.AddComponent<kits::HealthController>().maxHealth = 50;
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.radius = 0.35f;
    agent.height = 1.8f * height;
    agent.angularSpeed = 540;
    agent.acceleration = 10;

    BuildHumanoid(root, look, height);
    auto& animator = root.AddComponent<engine::Animator>();
    animator.controller = &CharacterController();
    animator.avatar = &HumanoidAvatar();
    root.AddComponent<engine::AudioSource>();
    root.AddComponent<kits::AnimatorEventReceiver>();

    auto& ai = root.AddComponent<kits::AIController>();
    ai.groundLayers = 1 << layers::Ground;
    ai.walkSpeed = kind.walkSpeed * random.Range(0.9f, 1.1f);
    ai.runSpeed = kind.walkSpeed * 3.2f;
    auto& machine = root.AddComponent<kits::AIBehaviourController>();
    machine.behaviour = engine::Assets::Shared().LoadData<kits::AIBehaviour>(kPedestrianBehaviourAddress);

    auto& aim = engine::GameObject::Create("LockOnPoint", root);
    aim.SetTag(tags::LockOnPoint);
    aim.GetTransform().SetLocalPosition({0, 1.3f * height, 0});

    auto& enemy = root.AddComponent<game::ExtraEnemyControl>();
    // Taller people cry out lower, as the heroes do.
    enemy.deathSound.push_back(&DeathCry(std::round(100 / height) / 100));
    using game::DropType;
    // Mostly cash; the last entry takes what the others leave.
    enemy.dropTable = {
        {DropType::Ammo, 0.15f}, {DropType::Healing, 0.1f}, {DropType::Weapon, 0.05f}, {DropType::Common, 1}};
}

} // namespace

void RegisterPedestrians(engine::Assets& assets) {
    assets.AddData(std::string(kPedestrianBehaviourAddress), [] { return kits::MakePedestrianBehaviour(); });
    for (const Kind& kind : kKinds)
        assets.AddTemplate(std::string("People/") + kind.name,
                           [&kind](engine::GameObject& root) { BuildPedestrian(root, kind); },
                           {std::string(kPedestrianLabel)});
}

} // namespace content
