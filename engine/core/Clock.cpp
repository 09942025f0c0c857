/*
 * Converts between calendar dates and Unix seconds, and supplies the real and simulated clocks.
 * DateTime arithmetic goes through a day count from 1 January 1970, with DaysFromCivil and
 * CivilFromDays as inverses. The simulated clock derives its reading from a base plus whole steps,
 * and its calendar adds that reading to a start time.
 */
#include "engine/core/Clock.h"
#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

namespace {
// Days from civil, Howard Hinnant's public-domain algorithm.
std::int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
    // January and February count with the year before, which puts the leap day at the year's end.
    // 1 March 2000 gives era 5 and day 0 within it, so 5 * 146097 - 719468 = 11017.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(std::int64_t(yoe) + era * 400 + (m <= 2));
}
} // namespace

DateTime DateTime::FromUnix(std::int64_t s) {
    // Rounds towards the earlier day, so the remainder is never negative: -1 gives day -1 and
    // 86399 seconds, which is 23:59:59 on 31 December 1969.
    std::int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    std::int64_t rem = s - days * 86400;
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = int(rem / 3600);
    t.minute = int(rem / 60 % 60);
    t.second = int(rem % 60);
    return t;
}

std::int64_t DateTime::ToUnix() const {
    return DaysFromCivil(year, unsigned(month), unsigned(day)) * 86400 + hour * 3600 + minute * 60 + second;
}

int DateTime::DayOfYear() const {
    return int(DaysFromCivil(year, unsigned(month), unsigned(day)) - DaysFromCivil(year, 1, 1)) + 1;
}

int DateTime::DayOfWeek() const {
    const std::int64_t z = DaysFromCivil(year, unsigned(month), unsigned(day));
    // Day 0 was a Thursday, hence 4. The second form keeps earlier days in 0..6, where a plain %
    // would go negative: day -5 gives 6, a Saturday.
    return int(z >= -4 ? (z + 4) % 7 : (z + 5) % 7 + 6);
}

DateTime DateTime::AddDays(int days) const {
    return FromUnix(ToUnix() + std::int64_t(days) * 86400);
}

WallClock::WallClock()
    : startNs(std::chrono::duration_cast<std::chrono::nanoseconds>(
                  std::chrono::steady_clock::now().time_since_epoch())
                  .count()) {}

double WallClock::RealSeconds() const {
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count();
    // Subtracting as integers first keeps the nanoseconds that a large double would round away.
    return double(now - startNs) * 1e-9;
}

DateTime WallClock::Now() const {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

SimulatedClock::SimulatedClock(double frameStep, std::int64_t start) : step(frameStep), startUnix(start) {}

void SimulatedClock::Tick() {
    ++ticks;
    if (hasNextTick) {
        hasNextTick = false;
        // A requested reading that is not ahead is dropped and time stands still for this tick, so
        // the clock never runs backwards here. An accepted one becomes the base with zero steps,
        // which returns it exactly.
        if (nextTick > RealSeconds()) {
            base = nextTick;
            stepsSinceBase = 0;
        }
        return;
    }
    ++stepsSinceBase;
}

DateTime SimulatedClock::Now() const {
    return DateTime::FromUnix(startUnix + std::int64_t(std::floor(RealSeconds())));
}

void SimulatedClock::SetNow(const DateTime& now) {
    // Takes off the whole seconds already elapsed, so Now() gives `now` at once: after 90.7
    // seconds, 90 are subtracted here and added back there.
    startUnix = now.ToUnix() - std::int64_t(std::floor(RealSeconds()));
}

} // namespace engine
