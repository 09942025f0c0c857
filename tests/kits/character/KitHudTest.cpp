/*
 * Binds a KitHud on bare UI objects to the hero's health and shooter, then checks its readouts
 * through damage, shots and putting the gun away. It is one running sequence, so later ammunition
 * texts and hit counts build on the earlier steps.
 */
#include "kits/character/hud/KitHud.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/kits/character/CombatFixture.h"

using namespace combat_test;

namespace {

TEST_F(CombatTest, TheHudShowsHealthAmmunitionAndFlashesTheHitMarkerOnDamage) {
    auto& hud = GameObject::Create("hud").AddComponent<KitHud>();
    hud.healthFill = &CreateUIObject("health").GetGameObject().AddComponent<Image>();
    hud.ammoText = &CreateUIObject("ammo").GetGameObject().AddComponent<Text>();
    hud.hitMarker = &CreateUIObject("marker").GetGameObject().AddComponent<Image>();
    HealthController& health = *hero->GetComponent<HealthController>();
    gun->clipSize = gun->ammoCount = 12;
    ammo->AddAmmo(kRounds, 48);
    hud.Bind(&health, shooter);
    Frames(1);
    EXPECT_EQ(hud.ammoText->GetText(), "12 / 48");
    EXPECT_FLOAT_EQ(hud.healthFill->FillAmount(), 1);
    EXPECT_FALSE(hud.hitMarker->IsEnabled());

    Damage hit;
    hit.damageValue = 25;
    // No frame runs before the next check, so the fill has to follow the damage at once: 25 off
    // 100 leaves 0.75.
    health.TakeDamage(hit);
    EXPECT_FLOAT_EQ(hud.healthFill->FillAmount(), 0.75f);

    // A shot into a wall is no hit; one into a target is.
    GameObject& wall = Wall("wall", {0, 1.2f, 6}, {2, 2, 0.2f});
    ASSERT_TRUE(shooter->Shoot(Ahead(20)));
    ASSERT_TRUE(RunUntil([&] { return hits.size() == 1; }));
    Frames(1);
    EXPECT_EQ(hud.ammoText->GetText(), "11 / 48");
    EXPECT_FALSE(hud.HitMarkerShown());
    // The target takes the wall's place at z 6, so the wall has to be gone at once or it could
    // stop the second shot.
    DestroyImmediate(&wall);
    Target("target", {0, 1.2f, 6});
    // Gives the fire rate time to allow another shot.
    Seconds(0.3);
    ASSERT_TRUE(shooter->Shoot(Ahead(20)));
    ASSERT_TRUE(RunUntil([&] { return hits.size() == 2; }));
    EXPECT_TRUE(hud.hitMarker->IsEnabled());
    Seconds(0.3);
    EXPECT_FALSE(hud.hitMarker->IsEnabled()) << "a flash, not a lasting mark";

    shooter->SetCurrentWeapon(nullptr);
    Frames(1);
    EXPECT_EQ(hud.ammoText->GetText(), "") << "nothing to count with bare hands";
}

} // namespace
