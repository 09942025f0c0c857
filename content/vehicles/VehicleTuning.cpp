/*
 * Holds the numbers each vehicle type is built and driven with, and hands them out by type. One
 * builder per type fills a VehicleTuning; the police car starts from the Saloon and the two bikes
 * from a common base. The builders run once, on the first lookup, and later lookups share that
 * constant table. Fields a builder leaves alone keep the defaults of the layout and handling
 * structs, so changing a default can shift several types at once.
 */
#include "content/vehicles/VehicleTuning.h"
#include "content/PhysicsLayers.h"
#include <array>

namespace content {

namespace {

using kits::VehicleHandling;

// Assigning a braced list replaces the whole struct, and members left out of the list go back to
// that struct's defaults. Assigning one field, as with tyres.grip, leaves its neighbours as they
// were. The other builders mix both forms, so check which one is used before adding a value.
VehicleTuning SmallCar() {
    VehicleTuning t;
    t.type = VehicleType::SmallCar;
    t.name = "SmallCar";
    // The boxes are given by centre and full size, so heights must be worked out together: the
    // chassis spans 0.55 ± 0.31, from 0.24 to 0.86, and the cabin's underside is at 1.14 - 0.28 =
    // 0.86, resting exactly on it. Changing one height means moving the other centre.
    t.layout = {.chassisSize = {1.66f, 0.62f, 3.7f},
                .chassisCentre = {0, 0.55f, 0},
                .cabinSize = {1.5f, 0.56f, 1.9f},
                .cabinCentre = {0, 1.14f, -0.2f},
                .wheelRadius = 0.3f,
                .track = 1.42f,
                .wheelbase = 2.4f,
                .axlesAhead = 0.05f,
                .driven = DrivenWheels::Front};
    VehicleHandling& h = t.handling;
    h.mass = 950;
    // The torque pairs are engine speed, then torque, in rising order, and the last one sits at
    // maxRpm; keep them in step when either changes.
    h.engine = {.idleRpm = 850,
                .maxRpm = 6500,
                .torqueCurve = {{{1000, 100}, {2500, 128}, {4000, 140}, {5500, 132}, {6500, 110}}},
                .revResponse = 9,
                .engineBraking = 0.7f};
    // The array has six slots and gearCount says how many are real. The trailing 0 fills the spare
    // one, so the count must not reach it.
    h.gearbox.ratios = {3.6f, 2.1f, 1.4f, 1.05f, 0.85f, 0};
    h.gearbox.gearCount = 5;
    h.gearbox.finalDrive = 5.3f;
    // The two shift points need a wide gap. Changing from first to second at 5600 drops the revs
    // to 5600 * 2.1 / 3.6, about 3270, still above 2100; a shiftDownRpm above that figure would
    // call for first again at once.
    h.gearbox.shiftUpRpm = 5600;
    h.gearbox.shiftDownRpm = 2100;
    h.steering = {.maxAngle = 36, .highSpeedAngle = 8, .highSpeed = 28, .steerRate = 160, .returnRate = 240};
    h.suspension = {.restLength = 0.28f, .frequency = 1.9f, .dampingRatio = 0.45f};
    h.tyres.grip = 1.05f;
    h.brakes = {.deceleration = 9, .handbrakeDeceleration = 5};
    h.speed = {.topSpeed = 40, .reverseTopSpeed = 8, .airDrag = 0.00038f};
    h.stability = {.centreOfMassDrop = 0.3f,
                   .rollInfluence = 0.3f,
                   .airLevelling = 6,
                   .airLevellingDamping = 2.5f,
                   .downforce = 0.0003f,
                   .liftedWheelPull = 0.6f,
                   .tractionControl = 0.8f};
    return t;
}

VehicleTuning Saloon() {
    VehicleTuning t;
    t.type = VehicleType::Saloon;
    t.name = "Saloon";
    t.layout = {.chassisSize = {1.8f, 0.66f, 4.6f},
                .chassisCentre = {0, 0.58f, 0},
                .cabinSize = {1.6f, 0.56f, 2.4f},
                .cabinCentre = {0, 1.19f, -0.15f},
                .wheelRadius = 0.33f,
                .track = 1.56f,
                .wheelbase = 2.8f,
                .axlesAhead = 0.05f,
                .driven = DrivenWheels::Rear};
    VehicleHandling& h = t.handling;
    h.mass = 1350;
    h.engine.torqueCurve = {{{1000, 170}, {2500, 215}, {4000, 235}, {5500, 220}, {6500, 180}}};
    // Five ratios and a spare slot. The gear count is not set here, so it comes from the gearbox
    // default, which has to agree with these five; the police car inherits both.
    h.gearbox.ratios = {3.4f, 2.1f, 1.45f, 1.1f, 0.87f, 0};
    h.gearbox.finalDrive = 4.9f;
    h.suspension = {.restLength = 0.3f, .frequency = 1.7f, .dampingRatio = 0.45f};
    h.tyres.grip = 1.1f;
    h.speed.topSpeed = 46;
    h.stability.centreOfMassDrop = 0.32f;
    h.stability.rollInfluence = 0.25f;
    return t;
}

VehicleTuning SportsCar() {
    VehicleTuning t;
    t.type = VehicleType::SportsCar;
    t.name = "SportsCar";
    t.layout = {.chassisSize = {1.9f, 0.56f, 4.4f},
                .chassisCentre = {0, 0.5f, 0},
                .cabinSize = {1.5f, 0.42f, 1.8f},
                .cabinCentre = {0, 0.99f, -0.3f},
                .wheelRadius = 0.34f,
                .track = 1.64f,
                .wheelbase = 2.6f,
                .axlesAhead = 0,
                .driven = DrivenWheels::Rear};
    VehicleHandling& h = t.handling;
    h.mass = 1300;
    h.engine = {.idleRpm = 1000,
                .maxRpm = 7800,
                .torqueCurve = {{{1000, 260}, {3000, 360}, {5000, 400}, {6500, 380}, {7800, 320}}},
                .revResponse = 12,
                .engineBraking = 0.8f};
    h.gearbox.ratios = {3.2f, 2.2f, 1.6f, 1.25f, 1.0f, 0.82f};
    h.gearbox.gearCount = 6;
    h.gearbox.finalDrive = 4.8f;
    h.gearbox.shiftUpRpm = 7200;
    h.gearbox.shiftDownRpm = 3000;
    h.gearbox.shiftTime = 0.12f;
    h.gearbox.launchRpm = 3500;
    h.steering = {.maxAngle = 32, .highSpeedAngle = 6, .highSpeed = 38, .steerRate = 180, .returnRate = 260};
    h.suspension = {.restLength = 0.24f, .frequency = 2.3f, .dampingRatio = 0.55f};
    h.tyres.grip = 1.25f;
    h.tyres.peakSlip = 6;
    h.tyres.handbrakeGrip = 0.4f;
    h.brakes = {.deceleration = 11, .handbrakeDeceleration = 5};
    h.speed = {.topSpeed = 62, .reverseTopSpeed = 9, .airDrag = 0.0003f};
    h.boost.torqueScale = 1.5f;
    h.stability = {.centreOfMassDrop = 0.25f,
                   .rollInfluence = 0.2f,
                   .airLevelling = 6,
                   .airLevellingDamping = 2.5f,
                   .downforce = 0.0006f,
                   .liftedWheelPull = 0.6f,
                   .tractionControl = 0.85f};
    return t;
}

VehicleTuning Van() {
    VehicleTuning t;
    t.type = VehicleType::Van;
    t.name = "Van";
    // One tall box, from 0.38 to 2.28, makes up the whole body. Leaving cabinSize out keeps its
    // zero default, which means no second box.
    t.layout = {.chassisSize = {2.0f, 1.9f, 5.2f},
                .chassisCentre = {0, 1.33f, 0},
                .wheelRadius = 0.36f,
                .track = 1.72f,
                .wheelbase = 3.3f,
                .axlesAhead = 0.1f,
                .driven = DrivenWheels::Rear};
    VehicleHandling& h = t.handling;
    h.mass = 2100;
    h.engine = {.idleRpm = 750,
                .maxRpm = 5000,
                .torqueCurve = {{{1000, 260}, {2000, 320}, {3000, 330}, {4000, 300}, {5000, 240}}},
                .revResponse = 6,
                .engineBraking = 0.8f};
    h.gearbox.ratios = {3.8f, 2.2f, 1.45f, 1.0f, 0.8f, 0};
    h.gearbox.finalDrive = 5.7f;
    h.gearbox.shiftUpRpm = 4300;
    h.gearbox.shiftDownRpm = 1600;
    h.gearbox.shiftTime = 0.3f;
    h.gearbox.launchRpm = 2000;
    h.steering = {.maxAngle = 33, .highSpeedAngle = 7, .highSpeed = 26, .steerRate = 110, .returnRate = 180};
    h.suspension = {.restLength = 0.32f, .frequency = 1.5f, .dampingRatio = 0.4f};
    h.tyres.grip = 0.95f;
    h.tyres.slideGrip = 0.7f;
    h.brakes = {.deceleration = 8, .handbrakeDeceleration = 4};
    h.speed = {.topSpeed = 36, .reverseTopSpeed = 7, .airDrag = 0.00055f};
    // The tallest body gets the largest centreOfMassDrop and the lowest rollInfluence of the cars.
    h.stability = {.centreOfMassDrop = 0.55f,
                   .rollInfluence = 0.18f,
                   .airLevelling = 5,
                   .airLevellingDamping = 2.5f,
                   .downforce = 0.0002f,
                   .liftedWheelPull = 0.8f,
                   .tractionControl = 0.75f};
    return t;
}

VehicleTuning PoliceCar() {
    // Works on a copy, so the Saloon's own entry is untouched, while any later change to the
    // Saloon's layout or unlisted handling carries over. Type and name must be replaced: with the
    // old type TuningFor would not find this entry, and with the old name both cars would share a
    // template address.
    VehicleTuning t = Saloon();
    t.type = VehicleType::PoliceCar;
    t.name = "PoliceCar";
    VehicleHandling& h = t.handling;
    h.mass = 1450;
    h.engine.torqueCurve = {{{1000, 240}, {2500, 310}, {4000, 340}, {5500, 320}, {6500, 270}}};
    // A longer final drive makes room for the higher top speed. Taking speeds as metres per
    // second, 54 on 0.33 m wheels is about 1563 wheel rpm; in fifth that needs 1563 * 0.87 * 4.2,
    // about 5710 engine rpm. The Saloon's 4.9 would need about 6660, past the last torque point at
    // 6500.
    h.gearbox.finalDrive = 4.2f;
    h.gearbox.shiftTime = 0.15f;
    h.steering.steerRate = 170;
    h.suspension.frequency = 2.0f;
    h.suspension.dampingRatio = 0.5f;
    h.tyres.grip = 1.15f;
    h.brakes.deceleration = 10;
    h.speed.topSpeed = 54;
    h.stability.centreOfMassDrop = 0.35f;
    h.stability.downforce = 0.0004f;
    return t;
}

// Not a complete type: type, name and layout are still the defaults, which say Saloon, so each
// bike builder has to set all three. The bike flag set here is what later picks the bike
// components, camera and door trigger size.
VehicleTuning BikeBase() {
    VehicleTuning t;
    t.bike = true;
    VehicleHandling& h = t.handling;
    h.steering = {.maxAngle = 30, .highSpeedAngle = 4, .highSpeed = 30, .steerRate = 130, .returnRate = 200};
    h.tyres.grip = 1.2f;
    h.tyres.peakSlip = 8;
    // Roll is the balance assist's alone; side forces act at the height of the centre of mass.
    h.stability = {.centreOfMassDrop = 0.1f,
                   .rollInfluence = 0,
                   .airLevelling = 6,
                   .airLevellingDamping = 3,
                   .downforce = 0.0002f,
                   .liftedWheelPull = 0.5f,
                   .tractionControl = 0.8f};
    return t;
}

VehicleTuning Scooter() {
    VehicleTuning t = BikeBase();
    t.type = VehicleType::Scooter;
    t.name = "Scooter";
    // A track of 0 puts the wheels in line, and with no cabin given the chassis is the whole body.
    t.layout = {.chassisSize = {0.5f, 0.7f, 1.6f},
                .chassisCentre = {0, 0.62f, 0},
                .wheelRadius = 0.26f,
                .track = 0,
                .wheelbase = 1.25f,
                .axlesAhead = 0,
                .driven = DrivenWheels::Rear};
    VehicleHandling& h = t.handling;
    h.mass = 170;
    h.engine = {.idleRpm = 1500,
                .maxRpm = 8500,
                .torqueCurve = {{{1500, 14}, {3500, 19}, {5500, 21}, {7000, 19}, {8500, 15}}},
                .revResponse = 10,
                .engineBraking = 0.6f};
    // Four gears leave two spare slots at 0, matching the gearCount of 4 below.
    h.gearbox.ratios = {3.0f, 2.0f, 1.5f, 1.2f, 0, 0};
    h.gearbox.gearCount = 4;
    h.gearbox.finalDrive = 6.8f;
    h.gearbox.shiftUpRpm = 7600;
    h.gearbox.shiftDownRpm = 3200;
    h.gearbox.launchRpm = 4000;
    h.suspension = {.restLength = 0.2f, .frequency = 2.0f, .dampingRatio = 0.5f};
    // Overrides the 1.2 of the bike base; peakSlip stays at the base's 8.
    h.tyres.grip = 1.1f;
    h.brakes = {.deceleration = 8, .handbrakeDeceleration = 4};
    h.speed = {.topSpeed = 25, .reverseTopSpeed = 3, .airDrag = 0.0008f};
    h.balance = {.maxLean = 32, .stiffness = 70, .damping = 14};
    return t;
}

VehicleTuning Motorbike() {
    VehicleTuning t = BikeBase();
    t.type = VehicleType::Motorbike;
    t.name = "Motorbike";
    t.layout = {.chassisSize = {0.55f, 0.75f, 1.9f},
                .chassisCentre = {0, 0.7f, 0},
                .wheelRadius = 0.31f,
                .track = 0,
                .wheelbase = 1.45f,
                .axlesAhead = 0,
                .driven = DrivenWheels::Rear};
    VehicleHandling& h = t.handling;
    h.mass = 240;
    h.engine = {.idleRpm = 1200,
                .maxRpm = 10500,
                .torqueCurve = {{{1500, 50}, {4000, 75}, {7000, 90}, {9000, 85}, {10500, 70}}},
                .revResponse = 14,
                .engineBraking = 0.9f};
    // All six slots are in use. The widest step is first to second: at 9800 the revs fall to 9800
    // * 2.0 / 2.8 = 7000, well clear of the 4500 downshift point.
    h.gearbox.ratios = {2.8f, 2.0f, 1.6f, 1.35f, 1.15f, 1.0f};
    h.gearbox.gearCount = 6;
    h.gearbox.finalDrive = 5.4f;
    h.gearbox.shiftUpRpm = 9800;
    h.gearbox.shiftDownRpm = 4500;
    h.gearbox.shiftTime = 0.1f;
    h.gearbox.launchRpm = 5000;
    h.suspension = {.restLength = 0.24f, .frequency = 2.2f, .dampingRatio = 0.5f};
    h.brakes = {.deceleration = 10, .handbrakeDeceleration = 4};
    h.speed = {.topSpeed = 55, .reverseTopSpeed = 3, .airDrag = 0.0005f};
    h.boost.torqueScale = 1.4f;
    h.balance = {.maxLean = 42, .stiffness = 80, .damping = 15};
    return t;
}

// The local static is built on the first call and lives until the program ends, so references into
// it stay valid. The Saloon must stay second, because TuningFor falls back to index 1. A new type
// needs a larger array size as well as its builder; a size larger than the list would leave
// default entries that pass for Saloons.
const std::array<VehicleTuning, 7>& All() {
    static const std::array<VehicleTuning, 7> all{SmallCar(),  Saloon(),  SportsCar(), Van(),
                                                  PoliceCar(), Scooter(), Motorbike()};
    return all;
}

// Kept apart from the table, so a new type has to be added here too, or it gets no template.
constexpr VehicleType kTypes[] = {VehicleType::SmallCar, VehicleType::Saloon,    VehicleType::SportsCar,
                                  VehicleType::Van,      VehicleType::PoliceCar, VehicleType::Scooter,
                                  VehicleType::Motorbike};

} // namespace

// Searches by the type stored in each entry, not by enum value, so the table's order matters just
// for the fallback.
const VehicleTuning& TuningFor(VehicleType type) {
    for (const VehicleTuning& t : All())
        if (t.type == type) return t;
    return All()[1];
}

// The span views a constant array with static storage, so callers may keep it.
std::span<const VehicleType> VehicleTypes() {
    return kTypes;
}

// Builds a bit mask with one bit per layer number: layer 3, for example, would add 1 << 3 = 8.
// Layer 0 is included besides the three named ones; a layer left out, such as Projectile, is not
// in the mask.
int WheelLayers() {
    return (1 << 0) | (1 << layers::Obstacle) | (1 << layers::Vehicle) | (1 << layers::Ground);
}

} // namespace content
