// An AI person's death: once, in the kit's death pose, out of the crowd, and back on its feet
// when its health is restored (as a pooled person is).
#include "tests/kits/character/AiFixture.h"

using namespace character_test;
using namespace engine;

namespace {

TEST_F(AiTest, APersonDiesOnceLiesStillAndWalksAgainWhenHealed) {
    kits::WaypointArea& area = Area({{-10, 0, 0}, {10, 0, 0}});
    area.Link(0, 1);
    kits::AIController& ai = Person("passer-by", {-10, 0, 0});
    BuildNavMesh();
    ai.SetWaypointArea(&area);
    Seconds(2);
    ASSERT_GT(ai.Speed(), 1);

    int deaths = 0, hits = 0, starts = 0;
    auto d = ai.onDead.Connect([&] { ++deaths; });
    auto h = ai.onReceiveDamage.Connect([&](const kits::Damage&) { ++hits; });
    auto s = ai.onStartReceiveDamage.Connect([&](kits::Damage&) { ++starts; });
    kits::Damage fatal;
    fatal.damageValue = 150;
    for (int blow = 0; blow < 3; ++blow)
        ai.Health()->TakeDamage(fatal);
    ai.Health()->ChangeHealth(0);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(ai.IsDead());
    EXPECT_FALSE(ai.Agent()->IsEnabled());

    Frames(2);
    EXPECT_EQ(State(ai), kits::pedestrian::kDead);
    // A fright does not reach the dead.
    ai.Alarm({-12, 0, 0});
    EXPECT_FALSE(ai.IsAlarmed());
    const Vector3 lying = Feet(ai);
    Seconds(2);
    EXPECT_EQ(Feet(ai), lying);
    EXPECT_EQ(State(ai), kits::pedestrian::kDead);
    Animator& body = *ai.GetComponent<Animator>();
    EXPECT_TRUE(body.GetBool(kits::anim::kIsDead));
    EXPECT_TRUE(body.GetCurrentAnimatorStateInfo(0).IsName(kits::anim::kDie));
    EXPECT_FLOAT_EQ(body.GetFloat(kits::anim::kSpeed), 0);

    ai.Health()->ResetHealth();
    EXPECT_FALSE(ai.IsDead());
    EXPECT_TRUE(ai.Agent()->IsEnabled());
    Seconds(3);
    EXPECT_EQ(State(ai), kits::pedestrian::kWander);
    EXPECT_GT(ai.Speed(), 1);
    EXPECT_FALSE(body.GetBool(kits::anim::kIsDead));
    EXPECT_EQ(deaths, 1);
}

} // namespace
