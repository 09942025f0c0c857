// The simulated clock counts frames, so a run of N seconds is exactly N times the rate, however
// long it is, and changes of step or time jumps still add up.
#include "engine/core/Engine.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(SimulatedClockTest, ARunForSecondsTakesExactlyTheirFrames) {
    struct Case {
        double rate, seconds;
        std::uint64_t frames;
    };
    const Case cases[] = {
        {60, 1800, 108000}, {60, 1, 60}, {144, 600, 86400}, {30, 0.5, 15}, {50, 7200, 360000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EngineConfig cfg;
        cfg.logToStderr = false;
        cfg.frameStep = 1.0 / c.rate;
        Engine e(std::move(cfg));
        e.RunFor(c.seconds);
        EXPECT_EQ(e.GetTime().frameCount, c.frames);
        EXPECT_EQ(e.GetSimulatedClock()->Ticks(), std::int64_t(c.frames));
        EXPECT_NEAR(e.GetClock().RealSeconds(), c.seconds, 1e-9);
        // A second run goes on from there by the same count.
        e.RunFor(c.seconds);
        EXPECT_EQ(e.GetTime().frameCount, 2 * c.frames);
    }
}

TEST(SimulatedClockTest, StepChangesAndJumpsCountFromTheReadingThen) {
    SimulatedClock clock(0.1);
    for (int i = 0; i < 10; ++i)
        clock.Tick();
    EXPECT_DOUBLE_EQ(clock.RealSeconds(), 1.0);
    clock.SetFrameStep(0.25);
    clock.Tick();
    EXPECT_DOUBLE_EQ(clock.RealSeconds(), 1.25);
    clock.Advance(10);
    clock.Tick();
    EXPECT_DOUBLE_EQ(clock.RealSeconds(), 11.5);
    // A replay's recorded reading is taken as it is; one in the past holds the clock still.
    clock.SetNextTick(20.123456789);
    clock.Tick();
    EXPECT_EQ(clock.RealSeconds(), 20.123456789);
    clock.SetNextTick(3);
    clock.Tick();
    EXPECT_EQ(clock.RealSeconds(), 20.123456789);
    clock.Tick();
    EXPECT_DOUBLE_EQ(clock.RealSeconds(), 20.373456789);
    EXPECT_EQ(clock.Ticks(), 15);
}

} // namespace
