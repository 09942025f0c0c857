#include "content/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"

namespace content {

void RegisterPhysicsLayers(engine::PhysicsWorld& world) {
    struct Named {
        int layer;
        const char* name;
    };
    const Named names[] = {
        {layers::Player, "Player"},           {layers::Enemy, "Enemy"},
        {layers::Obstacle, "Obstacle"},       {layers::Corpse, "Corpse"},
        {layers::MiniMap, "MiniMap"},         {layers::Vehicle, "Vehicle"},
        {layers::Ground, "Ground"},           {layers::RoadNode, "RoadNode"},
        {layers::Trigger, "Trigger"},         {layers::Ragdoll, "Ragdoll"},
        {layers::Projectile, "Projectile"},   {layers::Pickup, "Pickup"},
        {layers::TrafficStop, "TrafficStop"}, {layers::TargetDetector, "TargetDetector"},
    };
    for (const Named& n : names)
        world.SetLayerName(n.layer, n.name);
    for (const char* tag : {tags::Player, tags::Enemy, tags::Vehicle, tags::Border, tags::LockOnPoint})
        world.DefineTag(tag);

    // Minimap markers are drawn, never touched; road nodes and light barriers are only found by
    // queries, so they make no contact pairs either.
    for (int other = 0; other < engine::kLayerCount; ++other)
        for (int untouched : {layers::MiniMap, layers::RoadNode, layers::TrafficStop})
            world.IgnoreLayerCollision(untouched, other);
    // The hero walks through bodies on the ground, and his own ragdoll never meets his capsule.
    world.IgnoreLayerCollision(layers::Corpse, layers::Player);
    world.IgnoreLayerCollision(layers::Ragdoll, layers::Player);
    // Shots do not hit each other.
    world.IgnoreLayerCollision(layers::Projectile, layers::Projectile);
    // The lock-on volume reaches far; it looks for nothing but targets.
    for (int other = 0; other < engine::kLayerCount; ++other)
        if (other != layers::Enemy && other != layers::Vehicle)
            world.IgnoreLayerCollision(layers::TargetDetector, other);
}

} // namespace content
