#pragma once
// Free climbing on the faces of buildings, beside the CharacterController on a character.
//
// Which faces: those whose collider's object (or an object above it) carries an enabled
// kits::Climbable, among the layers of `climbLayers`; any other wall is only a wall.
//
// A face is taken when the character meets it squarely and close (within `enterReach` of the
// capsule, body and push within `enterAngle` of it): running into it with the stick pushed
// towards it, jumping or falling into it, or flying into it while the game moves the body
// itself (a glide, a swing). From then the climb owns the body: the motor is disabled (its
// capsule hands the Rigidbody back), gravity is off and each physics step sets the body's
// velocity, holding the capsule `holdGap` off the face. The stick moves the character on the
// face: up and down, and sideways as the camera sees it; pushing down with the ground under the
// feet steps off. Reaching the top edge with room on the roof pulls the character over it in a
// short scripted move that ends standing on the roof; a top without room stops the climb there.
// A jump press (the record's `jump`) or DropOff() lets go; QuickEnd lets go (or finishes a
// pull-up) sooner. When a climb ends the motor, gravity and the player's input come back.
//
// While it climbs, the player's fighting input on the object (ShooterMeleeInput) is disabled,
// so no strike, shot or aim starts on the wall; the climb reads its movement, camera look and
// HUD for it, unless that input is locked for another driver (AI, replays), who then writes
// the character's input record.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Layers.h"
#include <cstdint>

namespace engine {
class Animator;
class CapsuleCollider;
class Collider;
class Rigidbody;
class Transform;
struct RaycastHit;
} // namespace engine

namespace kits {

class CharacterController;
class ShooterMeleeInput;

class FreeClimb : public engine::Component {
public:
    // Tuning.
    float climbSpeed = 1;        // times the speeds below: the character's own pace
    float upSpeed = 2.2f;        // metres per second on the face, at full stick
    float downSpeed = 2.6f;      //
    float sideSpeed = 1.8f;      //
    float enterReach = 0.3f;     // metres between the capsule and a face it may take
    float enterAngle = 40;       // degrees off square that still takes a face
    float enterInput = 0.3f;     // stick towards the face that takes it from the ground
    float maxGrabFallSpeed = 15; // falling faster, a face is not caught
    float holdGap = 0.06f;       // metres kept between the capsule and the face
    float chestHeight = 1.2f;    // above the feet: where the body feels the face
    float handHeight = 2.0f;     // above the feet: where the hands reach
    float pullUpSeconds = 1.0f;  // the climb over the top edge
    float exitSeconds = 0.25f;   // letting go at a quick end's full length
    float dropPush = 1.5f;       // metres per second off the face when letting go
    float regrabDelay = 0.6f;    // seconds after a climb before a face is taken again
    int climbLayers = engine::LayerMask::DefaultRaycastLayers; // what the body and hands feel

    engine::Event<> onEnterClimb; // a face was taken; the climb owns the body already
    engine::Event<> onExitClimb;  // the motor has the body again
    engine::Event<> onClimbedUp;  // a pull-up ended standing on top (before onExitClimb)

    // From taking a face until the motor has the body again (the pull-up and the letting go
    // included).
    bool IsClimbing() const { return phase != Phase::None; }
    bool IsPullingUp() const { return phase == Phase::PullUp; }
    // Lets go of the face now, pushed off it; a pull-up under way goes on to the top.
    void DropOff();
    // Ends the climb sooner: letting go of the face takes `shorteningTime` × exitSeconds (0:
    // at once) and the rest of a pull-up that share of its time. Used when something else
    // takes the body over (a hook that found its anchor, death).
    void QuickEnd(float shorteningTime);
    // The face now (or last) climbed, and its outward normal (horizontal).
    engine::Collider* ClimbedCollider() const { return face.Get(); }
    engine::Vector3 FaceNormal() const { return normal; }
    // Completed pull-ups onto a top since creation.
    int ClimbedUpCount() const { return climbedUp; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    enum class Phase { None, Hold, PullUp, Exit };
    enum class Ending { LetGo, OnTop, OnGround };
    struct Probe;

    bool FindParts();
    bool TryEnter(float dt);
    void Enter(const Probe& chest);
    void Hold(float dt);
    void PullUp(float dt);
    void Exit(float dt);
    void End(Ending how, engine::Vector3 velocity);

    bool FeelFace(const engine::Vector3& from, const engine::Vector3& direction, float reach,
                  Probe& out) const;
    bool FindTop(const Probe& chest, engine::Vector3& standAt) const;
    bool RoomFor(const engine::Vector3& feet) const;
    // Metres from the feet down to the ground, when it is within `within`; else infinity.
    float GroundBelow(float within) const;
    engine::Vector2 StickOnFace() const;
    engine::Vector3 PullPath(float progress) const;
    void SetBody(const engine::Vector3& velocity);
    void Turn(float dt);
    void Animate();
    void Play(std::string_view state, float seconds);
    void HoldVisual();
    void ReleaseVisual();

    engine::Ref<CharacterController> motor;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::CapsuleCollider> capsule;
    engine::Ref<ShooterMeleeInput> playerInput;
    engine::Ref<engine::Collider> face;
    bool partsMissingLogged = false;

    Phase phase = Phase::None;
    engine::Vector3 normal{0, 0, -1}; // the face's outward normal, horizontal
    engine::Vector3 move{0, 0, 0};    // on the face: x sideways, y up, in metres per second
    bool sideways = false;            // the sideways cycle is the one playing
    double regrabAt = -1e9;
    bool restoreInput = false; // the player's input comes back with the motor
    int climbedUp = 0;

    // The pull-up: from where, over which height, to where; progress 0..1 at `rate` per second.
    engine::Vector3 pullFrom{0, 0, 0}, pullTo{0, 0, 0};
    float pullOver = 0, progress = 0, rate = 1;
    float exitLeft = 0;

    // The body's visible part, drawn between physics steps as the motor would.
    engine::Ref<engine::Transform> visual;
    engine::Vector3 visualRest{0, 0, 0};
    engine::Vector3 stepFrom{0, 0, 0};
    bool stepped = false;

    // Which of the climb's names the animator's controller has, looked up once per controller.
    struct AnimatorNames {
        const void* controller = nullptr;
        std::uint32_t revision = 0;
        bool climbing = false, vertical = false, horizontal = false;
        bool climb = false, side = false, over = false, locomotion = false, fall = false;
    };
    const AnimatorNames& Names(engine::Animator& a);
    AnimatorNames names;
};

} // namespace kits
