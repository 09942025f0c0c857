#pragma once
// Where time comes from: the wall clock in a window, simulated fixed steps headless. The
// calendar date comes from the same clock so day changes can be tested.
#include <cstdint>
#include <string>

namespace engine {

// A calendar moment in local time (the simulated clock keeps UTC as its local time).
struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    [[nodiscard]] static DateTime FromUnix(std::int64_t seconds);
    [[nodiscard]] std::int64_t ToUnix() const;
    [[nodiscard]] int DayOfYear() const; // 1..366
    [[nodiscard]] int DayOfWeek() const; // 0 Sunday .. 6 Saturday
    [[nodiscard]] DateTime Date() const { return {year, month, day, 0, 0, 0}; }
    [[nodiscard]] DateTime AddDays(int days) const;
    [[nodiscard]] DateTime AddSeconds(std::int64_t s) const { return FromUnix(ToUnix() + s); }
    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime& o) const { return ToUnix() <=> o.ToUnix(); }
};

class Clock {
public:
    virtual ~Clock() = default;
    // Called once per frame; the simulated clock steps here, the wall clock does nothing.
    virtual void Tick() {}
    // Seconds since the clock started, never going backwards.
    virtual double RealSeconds() const = 0;
    virtual DateTime Now() const = 0;
};

class WallClock final : public Clock {
public:
    WallClock();
    double RealSeconds() const override;
    DateTime Now() const override;

private:
    std::int64_t startNs;
};

// Counts its ticks in an integer and derives the time from the count, so N seconds at a step
// of 1/R are exactly N * R frames, however long the run (a sum of steps would drift).
class SimulatedClock final : public Clock {
public:
    explicit SimulatedClock(double frameStep = 1.0 / 60.0, std::int64_t startUnix = 1798761600);
    void Tick() override;
    double RealSeconds() const override { return base + double(stepsSinceBase) * step; }
    DateTime Now() const override;
    [[nodiscard]] std::int64_t Ticks() const { return ticks; }
    void Advance(double seconds) {
        Rebase();
        base += seconds;
    }
    // Moves the calendar without touching elapsed real time (a device clock change).
    void SetNow(const DateTime& now);
    [[nodiscard]] double FrameStep() const { return step; }
    void SetFrameStep(double s) {
        Rebase();
        step = s;
    }
    // The next Tick lands on exactly this reading instead of one step on, so a replay gets
    // recorded frame times back bit for bit.
    void SetNextTick(double realSeconds) {
        nextTick = realSeconds;
        hasNextTick = true;
    }

private:
    // Later steps count from the present reading.
    void Rebase() {
        base = RealSeconds();
        stepsSinceBase = 0;
    }

    double step;
    double base = 0;                 // the reading when the step last changed or time jumped
    std::int64_t stepsSinceBase = 0; // steps of `step` since then
    std::int64_t ticks = 0;
    double nextTick = 0;
    bool hasNextTick = false;
    std::int64_t startUnix;
};

} // namespace engine
