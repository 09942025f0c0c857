/*
 * Tests when a particle effect starts, how long it counts as playing and when its particles are
 * gone. Playing and being alive are separate: an effect can play with no particles left, and after
 * a stop its particles live on unless they are cleared. Each test configures an effect while its
 * object is inactive, activates it and then advances time in frames.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/TestEngine.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class ParticleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        E().GetScenes().CreateEmptyScene("P");
    }
    // Created inactive because activation starts the effect, and the fields must be set by then.
    // With no steady rate, the single burst of 20 at time 0 makes the counts exact.
    ParticleSystem& Effect(bool looping) {
        GameObject& g = GameObject::Create("fx");
        g.SetActive(false);
        auto& p = g.AddComponent<ParticleSystem>();
        p.looping = looping;
        p.duration = 1;
        p.rateOverTime = 0;
        p.bursts = {{0, 20}};
        p.startLifetime = {0.5f, 0.8f};
        p.startSpeed = 2;
        return p;
    }
    // Converts seconds to frames at 60 a second, rounding to the nearest: 0.9 s gives 54 frames.
    void RunSeconds(float s) { Frames(int(std::lround(s * 60))); }
};

TEST_F(ParticleTest, AOneShotEffectPlaysForItsDurationThenUntilItsParticlesDie) {
    ParticleSystem& fx = Effect(false);
    fx.GetGameObject().SetActive(true); // plays on enable
    Frames(1);
    EXPECT_TRUE(fx.IsPlaying());
    EXPECT_EQ(fx.ParticleCount(), 20);
    // With the first frame this makes 55, about 0.92 s: past the longest lifetime of 0.8 but short
    // of the duration of 1.
    RunSeconds(0.9f);
    EXPECT_TRUE(fx.IsPlaying()); // within its duration, though every particle is gone
    EXPECT_EQ(fx.ParticleCount(), 0);
    RunSeconds(0.2f);
    EXPECT_FALSE(fx.IsPlaying());
    // Playing again after the end starts from time 0, so the burst comes once more.
    fx.Play();
    Frames(1);
    EXPECT_EQ(fx.ParticleCount(), 20);
}

TEST_F(ParticleTest, LoopingEffectsBurstEveryCycleUntilStopped) {
    ParticleSystem& fx = Effect(true);
    fx.rateOverTime = 30;
    fx.gravityModifier = 1;
    fx.GetGameObject().SetActive(true);
    RunSeconds(2.5f); // bursts at 0, 1 and 2 s, plus 30 a second in between
    EXPECT_TRUE(fx.IsPlaying());
    EXPECT_GT(fx.ParticleCount(), 20);
    bool falling = false;
    for (const Particle& p : fx.Particles())
        falling = falling || p.velocity.y < -1;
    EXPECT_TRUE(falling);
    fx.Stop();
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_TRUE(fx.IsAlive()); // what was emitted lives on
    // Longer than the longest lifetime of 0.8 s, so the last particle has died.
    RunSeconds(1);
    EXPECT_FALSE(fx.IsAlive());
}

TEST_F(ParticleTest, EffectsFollowGameTimeAndObeyTheirLimits) {
    ParticleSystem& fx = Effect(false);
    // The limit cuts the burst of 20 down to 5; the long lifetime keeps those from dying during
    // the test.
    fx.maxParticles = 5;
    fx.startLifetime = 10;
    fx.GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(fx.ParticleCount(), 5);
    Time::SetTimeScale(0.001);
    // Five seconds of frames advance the game by about 0.005 s, far short of the duration.
    RunSeconds(5);
    EXPECT_TRUE(fx.IsPlaying()); // a paused game keeps the effect out
    fx.GetGameObject().SetActive(false);
    EXPECT_FALSE(fx.IsAlive());
}

TEST_F(ParticleTest, ChildEffectsPlayAndStopWithTheirParent) {
    ParticleSystem& parent = Effect(true);
    parent.playOnAwake = false;
    GameObject& child = GameObject::Create("sparks", &parent.GetTransform());
    auto& sparks = child.AddComponent<ParticleSystem>();
    sparks.playOnAwake = false;
    // Both have playOnAwake off, so activation starts neither and only Play does.
    parent.GetGameObject().SetActive(true);
    EXPECT_FALSE(sparks.IsPlaying());
    parent.Play();
    EXPECT_TRUE(sparks.IsPlaying());
    // Clearing drops the particles at once, so the child is no longer alive without a frame being
    // run.
    parent.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(sparks.IsAlive());
}

} // namespace
