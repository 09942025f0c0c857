/*
 * Pins number, duration and date formatting to fixed strings, and checks that the parsers return
 * an empty optional for input outside their form. The formatting tables are the contract for text
 * shown to players and for dates stored in preferences, so a changed expectation changes both.
 */
#include "engine/core/Format.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(FormatTest, NumberPatterns) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    // Halves round away from zero: 1.25 gives 1.3 and 2.5 gives 3. The double nearest 1.005 lies
    // just below it, so F2 gives 1.00. A negative that rounds to zero loses its sign, as -0.04
    // does, and rounding may carry into a new digit, as 999.96 does.
    const Case cases[] = {
        {1.5, "0.#", "1.5"},
        {2, "0.#", "2"},
        {1.25, "0.#", "1.3"},
        {0.04, "0.#", "0"},
        {-1.55, "0.#", "-1.6"},
        {-0.04, "0.#", "0"},
        {999.96, "0.#", "1000"},
        {59.94, "F1", "59.9"},
        {2.25, "F1", "2.3"},
        {3, "F1", "3.0"},
        {1.005, "F2", "1.00"},
        {2.5, "F0", "3"},
        {1234567.891, "N2", "1,234,567.89"},
        {1234, "#,##0", "1,234"},
        {0.5, "#.#", ".5"},
        {7, "00", "07"},
        {0.125, "0.00", "0.13"},
        {12, "0.#K", "12K"},
        {NAN, "0.#", "NaN"},
        {-INFINITY, "F1", "-Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(FormatTest, DurationPatternsShowComponents) {
    EXPECT_EQ(FormatDuration(125, "mm\\:ss"), "02:05");
    // 3725 seconds are 1 h 2 min 5 s, and the pattern has no place for the hour.
    EXPECT_EQ(FormatDuration(3725, "mm\\:ss"), "02:05") << "minutes of the hour, not total minutes";
    EXPECT_EQ(FormatDuration(3725, "hh\\:mm\\:ss"), "01:02:05");
    EXPECT_EQ(FormatDuration(29.9996, "mm\\:ss"), "00:30") << "rounded to the millisecond first";
    EXPECT_EQ(FormatDuration(29.4, "mm\\:ss"), "00:29");
    // The sign is dropped, not shown.
    EXPECT_EQ(FormatDuration(-5, "mm\\:ss"), "00:05");
    EXPECT_EQ(FormatDuration(0.5, "ss'.'ff"), "00.50");
    // 90061 is 86400 + 3600 + 60 + 1: one day, one hour, one minute, and a second that the pattern
    // leaves out.
    EXPECT_EQ(FormatDuration(90061, "d\\.hh\\:mm"), "1.01:01");
}

TEST(FormatTest, ShortDatesRoundTripAndRejectAnythingElse) {
    // Covers both sides of a year's end and a leap day.
    for (DateTime d :
         {DateTime{2026, 12, 31}, DateTime{2027, 1, 1}, DateTime{2028, 2, 29}, DateTime{1999, 7, 4}}) {
        auto back = ParseShortDate(FormatShortDate(d));
        ASSERT_TRUE(back) << FormatShortDate(d);
        EXPECT_EQ(*back, d);
    }
    EXPECT_EQ(FormatShortDate({2026, 3, 7}), "3/7/2026");
    EXPECT_EQ(ParseShortDate(" 03/07/2026 "), (DateTime{2026, 3, 7}));
    // Impossible days and months, other separators, two-digit years and trailing characters are
    // all refused, not adjusted.
    for (const char* bad : {"2/30/2026", "2/29/2027", "13/1/2026", "0/1/2026", "1-1-2026", "", "1/1/26",
                            "1/1/2026x", "2026-01-01", "a/b/cdef"})
        EXPECT_FALSE(ParseShortDate(bad)) << bad;
}

TEST(FormatTest, InvariantParsingTakesAPointAndNothingElse) {
    EXPECT_EQ(ParseInvariantDouble("1.5"), 1.5);
    EXPECT_EQ(ParseInvariantDouble(" 45 "), 45.0);
    EXPECT_EQ(ParseInvariantDouble("+3.25e1"), 32.5);
    EXPECT_EQ(ParseInvariantDouble("-.5"), -0.5);
    for (const char* bad : {"1,5", "abc", "", " ", "1.5x", "inf", "nan", "+-1", "--1"})
        EXPECT_FALSE(ParseInvariantDouble(bad)) << bad;
    EXPECT_EQ(ParseInvariantInt("42"), 42);
    EXPECT_EQ(ParseInvariantInt(" -7"), -7);
    // The first is one above the largest int: it must fail, not wrap or clamp.
    for (const char* bad : {"2147483648", "4.0", "", "1e3", "0x10"})
        EXPECT_FALSE(ParseInvariantInt(bad)) << bad;
}

} // namespace
