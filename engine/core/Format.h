#pragma once
// The one place where dates and numbers become text and back. Dates use a single fixed short
// form (month/day/year) so a stored date always parses with the code that wrote it; numbers
// follow the display patterns the game uses ("0.#", "F1", "mm\:ss") and parse with a point as
// the decimal separator whatever the machine's locale.
#include "engine/core/Clock.h"
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// "3/7/2026": month and day without leading zeros, four-digit year.
[[nodiscard]] std::string FormatShortDate(const DateTime& date);
// The date written by FormatShortDate (time of day zero), or nothing for any other text.
[[nodiscard]] std::optional<DateTime> ParseShortDate(std::string_view text);

// A number through a display pattern: standard "F<n>" (fixed decimals) and "N<n>" (fixed
// decimals with thousands separators), or a custom pattern of '0' (digit always shown), '#'
// (digit shown when significant), ',' (group thousands) and '.' such as "0.#" or "#,##0.00".
// Halves round away from zero; the separators are always ',' and '.'.
[[nodiscard]] std::string FormatNumber(double value, std::string_view pattern);

// A duration in seconds through a custom time-span pattern: d, h/hh, m/mm, s/ss (components,
// not totals), f.. (fractions), and literals escaped with '\' or quoted ("mm\:ss" -> "02:05").
// The sign is not shown.
[[nodiscard]] std::string FormatDuration(double seconds, std::string_view pattern);

// Decimal text with a point separator, optional sign, exponent and surrounding blanks.
[[nodiscard]] std::optional<double> ParseInvariantDouble(std::string_view text);
[[nodiscard]] std::optional<int> ParseInvariantInt(std::string_view text);

} // namespace engine
