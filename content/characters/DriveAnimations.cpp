/*
 * Adds the states for entering, driving and leaving a car or a bike to a character's controller,
 * and one for a low landing. The pose functions supply joint angles, the clips string them
 * together with hip positions, and the states add events and transitions. Each vehicle runs
 * through a chain: the getting-in state passes to a seat loop by itself, the loop waits for a
 * trigger, and the getting-out state ends in "Idle". That state is not added here, so the
 * controller must have it. No transition made here leads into the getting-in states or the
 * landing; they have to be started by name.
 */
#include "content/characters/DriveAnimations.h"
#include "content/characters/PoseClips.h"
#include "engine/anim/AnimatorController.h"
#include <string>

namespace content {

namespace {

using poses::Bend;
using poses::Key;
using poses::kHipsHeight;
using poses::Part;
namespace dm = drivemoments;

// The hero's root sits on the seat point, where the hips rest.
constexpr engine::Vector3 kSeated{0, 0.04f, 0};

std::vector<Bend> Standing() {
    return {{"LeftUpperArm", {0, 0, -7}},
            {"RightUpperArm", {0, 0, 7}},
            {"LeftLowerArm", {-10, 0, 0}},
            {"RightLowerArm", {-10, 0, 0}}};
}

// At the wheel: thighs level, shins down to the pedals, hands on the rim.
std::vector<Bend> CarSeat() {
    // The knee's 78 nearly cancels the thigh's -82, which leaves the shin 4 degrees off vertical.
    // The spine leans back by 8 into the seat.
    return {{"LeftUpperLeg", {-82, 0, -4}}, {"RightUpperLeg", {-82, 0, 4}},  {"LeftLowerLeg", {78, 0, 0}},
            {"RightLowerLeg", {78, 0, 0}},  {"LeftFoot", {-10, 0, 0}},       {"RightFoot", {-10, 0, 0}},
            {"Spine", {-8, 0, 0}},          {"LeftUpperArm", {-55, 0, -12}}, {"RightUpperArm", {-55, 0, 12}},
            {"LeftLowerArm", {-35, 0, 0}},  {"RightLowerArm", {-35, 0, 0}}};
}

// Astride: knees out round the tank, leaning over the bars.
std::vector<Bend> BikeSeat() {
    // Thigh, knee and foot add up to zero (-55 + 70 - 15), so the soles stay level. The head's -14
    // takes back most of the spine's 18, so the rider looks ahead and not at the tank.
    return {{"LeftUpperLeg", {-55, 0, -18}}, {"RightUpperLeg", {-55, 0, 18}}, {"LeftLowerLeg", {70, 0, 0}},
            {"RightLowerLeg", {70, 0, 0}},   {"LeftFoot", {-15, 0, 0}},       {"RightFoot", {-15, 0, 0}},
            {"Spine", {18, 0, 0}},           {"Head", {-14, 0, 0}},           {"LeftUpperArm", {-65, 0, -15}},
            {"RightUpperArm", {-65, 0, 15}}, {"LeftLowerArm", {-20, 0, 0}},   {"RightLowerArm", {-20, 0, 0}}};
}

// Half down into the seat: one leg in, the other still on the street.
std::vector<Bend> CarHalfIn() {
    // Serves both directions, getting in and getting out, so a change here shows in both clips.
    return {{"LeftUpperLeg", {-60, 0, -4}},  {"RightUpperLeg", {-25, 0, 4}},  {"LeftLowerLeg", {70, 0, 0}},
            {"RightLowerLeg", {40, 0, 0}},   {"Spine", {20, 0, 0}},           {"Head", {-10, 0, 0}},
            {"LeftUpperArm", {-40, 0, -20}}, {"RightUpperArm", {-70, 0, 10}}, {"RightLowerArm", {-20, 0, 0}}};
}

// The right leg swung high over the saddle.
std::vector<Bend> LegOver() {
    // Also shared by mounting and dismounting; the 45 degrees outward on the right thigh clear the
    // saddle.
    return {{"LeftUpperLeg", {-10, 0, -4}}, {"RightUpperLeg", {-70, 0, 45}}, {"RightLowerLeg", {60, 0, 0}},
            {"Spine", {15, 0, 0}},          {"LeftUpperArm", {-50, 0, -15}}, {"RightUpperArm", {-50, 0, 15}}};
}

// Each leg's angles cancel out (-70 + 110 - 40 on the left, -65 + 105 - 40 on the right), which
// keeps both soles flat on the ground.
std::vector<Bend> Crouch() {
    return {{"LeftUpperLeg", {-70, 0, -8}},  {"RightUpperLeg", {-65, 0, 8}}, {"LeftLowerLeg", {110, 0, 0}},
            {"RightLowerLeg", {105, 0, 0}},  {"LeftFoot", {-40, 0, 0}},      {"RightFoot", {-40, 0, 0}},
            {"Spine", {30, 0, 0}},           {"Head", {-25, 0, 0}},          {"LeftUpperArm", {-40, 0, -35}},
            {"RightUpperArm", {-40, 0, 35}}, {"LeftLowerArm", {-40, 0, 0}},  {"RightLowerArm", {-40, 0, 0}}};
}

const engine::Vector3 kStandingHips{0, kHipsHeight, 0};

std::string S(const char* v) {
    return v;
}

} // namespace

// The moments from drivemoments serve twice, as key times in the clips and as event times on the
// states. That keeps the body's move in step with its event, so change the constant and not one of
// its uses.
void AddDrivingStates(engine::AnimatorController& c) {
    using engine::AnimatorConditionMode;
    // Car and bike share this trigger; the seat loop that is playing decides which way of getting
    // out follows.
    c.AddParameter("GetOutVehicle", engine::AnimatorParameterType::Trigger);
    c.AddParameter("GroundDistance", engine::AnimatorParameterType::Float);

    // The hips sink from standing height through 0.55 to the seat at 0.04. The seated pose is then
    // held from 0.85 to the end, so the blend into the seat loop starts from the pose that loop
    // opens with.
    engine::AnimationClip& carIn = poses::Build(
        "StartDriveCar", 1.6f, false, Part::WholeBody,
        {{0, Standing(), kStandingHips},
         {dm::kCarGetIn, poses::With(Standing(), {{"RightUpperArm", {-60, 0, 10}}, {"Spine", {10, 0, 0}}}),
          kStandingHips},
         {0.55f, CarHalfIn(), {0, 0.55f, 0}},
         {0.85f, CarSeat(), kSeated},
         {1, CarSeat(), kSeated}});
    // Only the head moves, by 6 degrees, so the hands stay on the wheel.
    engine::AnimationClip& carSeat = poses::Build(
        "DriveCar", 2, true, Part::WholeBody,
        {{0, CarSeat(), kSeated}, {0.5f, poses::With(CarSeat(), {{"Head", {0, 6, 0}}}), kSeated}});
    // The seated pose is repeated at the moment of getting out, which keeps the body still until
    // that event fires.
    engine::AnimationClip& carOut = poses::Build("GetOutCar", 1.3f, false, Part::WholeBody,
                                                 {{0, CarSeat(), kSeated},
                                                  {dm::kCarGetOut, CarSeat(), kSeated},
                                                  {0.55f, CarHalfIn(), {0, 0.55f, 0}},
                                                  {0.85f, Standing(), kStandingHips},
                                                  {1, Standing(), kStandingHips}});
    // Standing is held up to the getting-in moment for the same reason; then the hips pass at
    // 0.75, high enough for the leg swing.
    engine::AnimationClip& bikeIn = poses::Build("StartDriveBike", 1.0f, false, Part::WholeBody,
                                                 {{0, Standing(), kStandingHips},
                                                  {dm::kBikeGetIn, Standing(), kStandingHips},
                                                  {0.5f, LegOver(), {0, 0.75f, 0}},
                                                  {0.8f, BikeSeat(), kSeated},
                                                  {1, BikeSeat(), kSeated}});
    // The head's -10 replaces the seat pose's -14, so the rider nods by 4 degrees as well as
    // turning by 5.
    engine::AnimationClip& bikeSeat = poses::Build(
        "RideBike", 2, true, Part::WholeBody,
        {{0, BikeSeat(), kSeated}, {0.5f, poses::With(BikeSeat(), {{"Head", {-10, 5, 0}}}), kSeated}});
    engine::AnimationClip& bikeOut = poses::Build("GetOffBike", 0.9f, false, Part::WholeBody,
                                                  {{0, BikeSeat(), kSeated},
                                                   {dm::kBikeGetOut, BikeSeat(), kSeated},
                                                   {0.5f, LegOver(), {0, 0.75f, 0}},
                                                   {0.85f, Standing(), kStandingHips},
                                                   {1, Standing(), kStandingHips}});
    // The crouch is held for 0.45 of 0.9 seconds, about 0.4, sinking by a mere 0.02 before the
    // body rises.
    engine::AnimationClip& landLow = poses::Build(
        "LandLow", 0.9f, false, Part::WholeBody,
        {{0, Crouch(), {0, 0.5f, 0}}, {0.45f, Crouch(), {0, 0.48f, 0}}, {1, Standing(), kStandingHips}});

    // Car: the door opens, the hero takes the seat, the door shuts, he has the wheel.
    engine::AnimatorState& startCar = c.AddState(S("StartDriveCar"), carIn);
    // The event names are plain strings that must match their receivers. The number tells the two
    // uses of a name apart: 1 opens the door or hands over the wheel, 0 undoes it.
    startCar.AddEvent(dm::kCarDoorOpen, "ChangeDoorState", 1)
        .AddEvent(dm::kCarGetIn, "GetIn")
        .AddEvent(dm::kCarDoorShut, "ChangeDoorState", 0)
        .AddEvent(dm::kCarSwitch, "SwitchControl", 1);
    // Leaving only at the clip's end lets all four events come up first.
    startCar.AddTransition("DriveCar").ExitTime(1).Duration(0.1f);
    c.AddState(S("DriveCar"), carSeat)
        .AddTransition("GetOutCar")
        .When("GetOutVehicle", AnimatorConditionMode::If)
        .Duration(0.1f);
    // Out again: the door opens, he steps down to the door point, shuts it and is on foot,
    // so the car is left as found, engine off.
    engine::AnimatorState& outCar = c.AddState(S("GetOutCar"), carOut);
    outCar.AddEvent(dm::kCarOutDoorOpen, "ChangeDoorState", 1)
        .AddEvent(dm::kCarGetOut, "GetOut")
        .AddEvent(dm::kCarOutDoorShut, "ChangeDoorState", 0)
        .AddEvent(dm::kCarOutSwitch, "SwitchControl", 0);
    // The clip already ends upright, so this blend has just the small difference to the idle
    // stance to cover.
    outCar.AddTransition("Idle").ExitTime(1).Duration(0.2f);

    // Bike: no door; astride, then away.
    engine::AnimatorState& startBike = c.AddState(S("StartDriveBike"), bikeIn);
    // With no door to work, two events are enough: taking the seat, then control.
    startBike.AddEvent(dm::kBikeGetIn, "GetIn").AddEvent(dm::kBikeSwitch, "SwitchControl", 1);
    startBike.AddTransition("RideBike").ExitTime(1).Duration(0.1f);
    c.AddState(S("RideBike"), bikeSeat)
        .AddTransition("GetOffBike")
        .When("GetOutVehicle", AnimatorConditionMode::If)
        .Duration(0.1f);
    engine::AnimatorState& outBike = c.AddState(S("GetOffBike"), bikeOut);
    outBike.AddEvent(dm::kBikeGetOut, "GetOut").AddEvent(dm::kBikeOutSwitch, "SwitchControl", 0);
    outBike.AddTransition("Idle").ExitTime(1).Duration(0.2f);

    // Plays through once and returns to standing, with no events and no condition.
    c.AddState(S("LandLow"), landLow).AddTransition("Idle").ExitTime(1).Duration(0.2f);
}

} // namespace content
