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

class SimulatedClock final : public Clock {
public:
    explicit SimulatedClock(double frameStep = 1.0 / 60.0, std::int64_t startUnix = 1798761600);
    void Tick() override;
    double RealSeconds() const override { return elapsed; }
    DateTime Now() const override;
    void Advance(double seconds) { elapsed += seconds; }
    // Moves the calendar without touching elapsed real time (a device clock change).
    void SetNow(const DateTime& now);
    double FrameStep() const { return step; }
    void SetFrameStep(double s) { step = s; }
    // The next Tick lands on exactly this reading instead of one step on, so a replay gets
    // recorded frame times back bit for bit (a sum of deltas would drift in the last bits).
    void SetNextTick(double realSeconds) {
        nextTick = realSeconds;
        hasNextTick = true;
    }

private:
    double step;
    double elapsed = 0;
    double nextTick = 0;
    bool hasNextTick = false;
    std::int64_t startUnix;
};

} // namespace engine
