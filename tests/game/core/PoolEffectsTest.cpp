/*
 * Takes effects from the particle pool and follows them until they come back by themselves. Get
 * hands out a copy that is already playing; when its particles stop, the copy waits a moment, goes
 * inactive and joins the stack kept under its name. Waiting is measured in game time while the
 * tests' own limits use real time, so a slowed game can be told from a stuck effect.
 */
#include "content/effects/PoolsAndAudioContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/pools/ParticleElement.h"
#include "game/core/pools/SimpleParticleManager.h"
#include "tests/support/TestEngine.h"
#include <string>

using namespace engine;
using game::ParticleElement;
using game::SimpleParticleManager;

namespace {

class PoolEffectsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterPoolsAndAudioContent(E());
        E().GetScenes().CreateEmptyScene("City");
    }
    // Runs frames until `done` holds, at most `seconds` of real time; the game time it took.
    template <class F> double GameTimeUntil(F done, double seconds) {
        const double start = Time::Now();
        const double realEnd = Time::RealtimeSinceStartup() + seconds;
        while (!done() && Time::RealtimeSinceStartup() < realEnd)
            Frames(1);
        return Time::Now() - start;
    }
};

TEST_F(PoolEffectsTest, EveryEffectGoesBackToItsStackSoonAfterItsParticlesStop) {
    SimpleParticleManager& fx = SimpleParticleManager::Instance();
    for (const Ref<ParticleElement>& effect : {fx.bloodFX, fx.sparkFX, fx.pickupFX, fx.dustFX}) {
        ASSERT_TRUE(effect);
        const std::string name = effect->GetGameObject().Name();
        SCOPED_TRACE(name);
        ParticleElement* copy = fx.Get(*effect);
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy->Particle(), nullptr);
        EXPECT_TRUE(copy->Particle()->IsPlaying()) << "handing it out starts it";
        EXPECT_EQ(copy->GetGameObject().Name(), name);

        GameTimeUntil([&] { return !copy->Particle()->IsPlaying(); }, 10);
        ASSERT_FALSE(copy->Particle()->IsPlaying()) << "a pooled effect must end by itself";
        // The particles have stopped but the copy is still out: going back is a separate, later
        // step.
        EXPECT_TRUE(copy->GetGameObject().ActiveSelf());
        const double back = GameTimeUntil([&] { return !copy->GetGameObject().ActiveSelf(); }, 1);
        EXPECT_GT(back, 0.0);
        // The wait is a tenth of a second plus frame rounding. With frames of 1/60 s the limit is
        // 0.1 + 0.025 = 0.125 s.
        EXPECT_LE(back, 0.1 + 1.5 * Time::DeltaTime());
        EXPECT_EQ(fx.CachedCount(name), 1u);

        EXPECT_EQ(fx.Get(*effect), copy) << "the next one reuses it";
        EXPECT_TRUE(copy->Particle()->IsPlaying());
        EXPECT_EQ(fx.CachedCount(name), 0u);
        // Lets the reused copy finish too, so no effect is still out when the next one is tried.
        GameTimeUntil([&] { return !copy->GetGameObject().ActiveSelf(); }, 10);
    }
}

TEST_F(PoolEffectsTest, APausedGameKeepsItsEffectsOutUntilPlayResumes) {
    SimpleParticleManager& fx = SimpleParticleManager::Instance();
    ParticleElement* blood = fx.Get(*fx.bloodFX);
    // At this scale the 60 real seconds below are 0.06 s of game time, too short for the effect to
    // end.
    Time::SetTimeScale(0.001);
    E().RunFor(60);
    EXPECT_TRUE(blood->GetGameObject().ActiveSelf()) << "a minute of pause is a moment of game time";
    EXPECT_TRUE(blood->Particle()->IsPlaying());
    Time::SetTimeScale(1);
    E().RunFor(2);
    EXPECT_FALSE(blood->GetGameObject().ActiveSelf());
    EXPECT_EQ(fx.CachedCount("BloodFX"), 1u);
}

TEST_F(PoolEffectsTest, AnEffectReturnedEarlyIsKeptOnceAndReplaysWhenHandedOutAgain) {
    SimpleParticleManager& fx = SimpleParticleManager::Instance();
    ParticleElement* dust = fx.Get(*fx.dustFX);
    ParticleElement* other = fx.Get(*fx.dustFX);
    EXPECT_NE(dust, other) << "both are in use at once";
    Frames(3);
    // Returning by hand must also stop the particles, or the copy would come back still playing.
    fx.Return(*dust);
    EXPECT_FALSE(dust->Particle()->IsPlaying());
    EXPECT_EQ(fx.CachedCount("DustFX"), 1u);

    EXPECT_EQ(fx.Get(*fx.dustFX), dust);
    EXPECT_TRUE(dust->Particle()->IsPlaying());
    // Long enough for both to end. The early return must not leave a second return pending for
    // dust: that would show as a count of 3 or a copy handed out while in use.
    E().RunFor(5);
    EXPECT_EQ(fx.CachedCount("DustFX"), 2u) << "each copy came back exactly once";
}

} // namespace
