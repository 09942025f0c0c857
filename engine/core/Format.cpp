/*
 * Converts numbers, durations and short dates to text and parses numbers and dates back, without
 * consulting the locale. FormatNumber settles non-finite values first, then chooses between the
 * standard and custom formatters, which both get their digits from RoundDigits and drop the minus
 * sign when those digits are all zero. FormatDuration works on whole milliseconds instead. The
 * parsers trim blanks, require the rest of the text to be consumed, and return nothing on failure.
 */
#include "engine/core/Format.h"
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>

namespace engine {

namespace {

std::string_view Trim(std::string_view s) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// One optional leading sign: from_chars takes '-' but not '+'. False when nothing is left
// or a second sign follows.
bool StripPlus(std::string_view& s) {
    const bool plus = !s.empty() && s.front() == '+';
    if (plus) s.remove_prefix(1);
    return !s.empty() && s.front() != '+' && !(plus && s.front() == '-');
}

// Takes up to maxDigits digits off the front of s and leaves the rest for the caller to check. The
// callers' small limits also keep out from overflowing. On failure, digits already read stay
// consumed.
bool ReadNumber(std::string_view& s, int minDigits, int maxDigits, int& out) {
    int digits = 0;
    out = 0;
    while (!s.empty() && s.front() >= '0' && s.front() <= '9' && digits < maxDigits) {
        out = out * 10 + (s.front() - '0');
        s.remove_prefix(1);
        ++digits;
    }
    return digits >= minDigits;
}

std::string GroupThousands(const std::string& digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes wherever a multiple of three digits remains: for "1234567" that is before
        // the 2 and the 5, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// |value| rounded half away from zero to `decimals`, as integer and fraction digit strings.
void RoundDigits(double value, int decimals, std::string& intDigits, std::string& fracDigits) {
    // Scaling first leaves one whole number to round and split: 0.125 with 2 decimals becomes
    // 12.5, then 13, and reads as "0" and "13".
    const long double scaled =
        std::round(std::fabs(static_cast<long double>(value)) * std::pow(10.0L, decimals));
    std::string all = fmt::format("{:.0f}", scaled);
    // Pads so that at least one integer digit remains: 0.05 with 2 decimals scales to "5", becomes
    // "005" and splits into "0" and "05".
    if (int(all.size()) <= decimals) all.insert(0, size_t(decimals + 1 - int(all.size())), '0');
    intDigits = all.substr(0, all.size() - size_t(decimals));
    fracDigits = all.substr(all.size() - size_t(decimals));
}

bool AllZero(const std::string& a, const std::string& b) {
    for (char c : a)
        if (c != '0') return false;
    for (char c : b)
        if (c != '0') return false;
    return true;
}

std::optional<std::string> NonFinite(double value) {
    if (std::isnan(value)) return std::string("NaN");
    if (std::isinf(value)) return std::string(value > 0 ? "Infinity" : "-Infinity");
    return std::nullopt;
}

std::string FormatStandard(double value, char kind, int decimals) {
    std::string intDigits, fracDigits;
    RoundDigits(value, decimals, intDigits, fracDigits);
    // The sign depends on the rounded digits, so -0.001 with two decimals shows "0.00".
    std::string out = (value < 0 && !AllZero(intDigits, fracDigits)) ? "-" : "";
    out += kind == 'N' ? GroupThousands(intDigits) : intDigits;
    if (decimals > 0) out += "." + fracDigits;
    return out;
}

// Scans the pattern once for digit counts, grouping and literals, then formats. Literals before
// the first placeholder form the prefix and later ones the suffix, even those written between
// placeholders.
std::string FormatCustom(double value, std::string_view pattern) {
    std::string prefix, suffix;
    int minInt = 0, minFrac = 0, maxFrac = 0;
    bool grouping = false, inFraction = false, seenPlaceholder = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        std::string literal;
        if (c == '0' || c == '#') {
            seenPlaceholder = true;
            if (inFraction) {
                ++maxFrac;
                // The last '0' after the point sets the minimum, so "0.#0" always shows two
                // decimals.
                if (c == '0') minFrac = maxFrac;
            } else if (c == '0') {
                ++minInt;
            }
            continue;
        }
        if (c == '.' && !inFraction) {
            inFraction = true;
            seenPlaceholder = true;
            continue;
        }
        // A comma before any placeholder, or after the point, falls through and is kept as a
        // literal.
        if (c == ',' && !inFraction && seenPlaceholder) {
            grouping = true;
            continue;
        }
        if (c == '\\' && i + 1 < pattern.size()) {
            literal = pattern[++i];
        } else if (c == '\'' || c == '"') {
            const size_t end = pattern.find(c, i + 1);
            const size_t stop = end == std::string_view::npos ? pattern.size() : end;
            literal = std::string(pattern.substr(i + 1, stop - i - 1));
            // Leaves i on the closing quote, which the loop's increment then passes. An unclosed
            // quote takes the rest of the pattern.
            i = stop;
        } else {
            literal = c;
        }
        (seenPlaceholder ? suffix : prefix) += literal;
    }
    std::string intDigits, fracDigits;
    RoundDigits(value, maxFrac, intDigits, fracDigits);
    const bool zero = AllZero(intDigits, fracDigits);
    // Drops optional trailing zeros: 1.5 through "0.##" is rounded to "50" after the point and
    // shown as "1.5".
    while (int(fracDigits.size()) > minFrac && fracDigits.back() == '0')
        fracDigits.pop_back();
    size_t lead = intDigits.find_first_not_of('0');
    // Integer digits are reduced to the significant ones, then padded to minInt. So 0.5 gives ".5"
    // through "#.#" but "0.5" through "0.#".
    intDigits = lead == std::string::npos ? std::string() : intDigits.substr(lead);
    if (int(intDigits.size()) < minInt) intDigits.insert(0, size_t(minInt) - intDigits.size(), '0');
    std::string out = (value < 0 && !zero) ? "-" : "";
    out += prefix;
    // Grouping comes after the padding, so 5 through "0,000" gives "0,005".
    out += grouping ? GroupThousands(intDigits) : intDigits;
    if (!fracDigits.empty()) out += "." + fracDigits;
    return out + suffix;
}

} // namespace

std::string FormatShortDate(const DateTime& date) {
    return fmt::format("{}/{}/{:04}", date.month, date.day, date.year);
}

std::optional<DateTime> ParseShortDate(std::string_view text) {
    std::string_view s = Trim(text);
    int month = 0, day = 0, year = 0;
    if (!ReadNumber(s, 1, 2, month) || s.empty() || s.front() != '/') return std::nullopt;
    s.remove_prefix(1);
    if (!ReadNumber(s, 1, 2, day) || s.empty() || s.front() != '/') return std::nullopt;
    s.remove_prefix(1);
    // Exactly four digits must end the text; a fifth digit stays in s and refuses the date.
    if (!ReadNumber(s, 4, 4, year) || !s.empty()) return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const DateTime date{year, month, day, 0, 0, 0};
    // A day past the end of its month would roll over into the next one.
    if (DateTime::FromUnix(date.ToUnix()) != date) return std::nullopt;
    return date;
}

std::string FormatNumber(double value, std::string_view pattern) {
    if (auto text = NonFinite(value)) return *text;
    if (!pattern.empty()) {
        // Clearing this bit folds ASCII lower case to upper, so "f1" and "F1" act alike.
        const char kind = char(pattern.front() & ~0x20);
        if (kind == 'F' || kind == 'N') {
            int decimals = 2;
            std::string_view rest = pattern.substr(1);
            // ReadNumber zeroes its output, so a bare "F" must be caught first to keep the default
            // of 2. Anything but one or two digits after the letter, such as "F1x", is treated as
            // a custom pattern.
            if (rest.empty() || (ReadNumber(rest, 1, 2, decimals) && rest.empty()))
                return FormatStandard(value, kind, decimals);
        }
    }
    return FormatCustom(value, pattern);
}

std::string FormatDuration(double seconds, std::string_view pattern) {
    if (!std::isfinite(seconds)) return std::string();
    // Rounding before the split lets carries reach the larger units: 59.9996 seconds becomes 60000
    // ms, shown as one minute and zero seconds, not 60 seconds.
    const std::int64_t ms = std::llround(std::fabs(seconds) * 1000.0);
    // Days, hours, minutes, seconds: 93784 seconds gives 1, 2, 3 and 4. Days have no upper bound.
    const std::int64_t parts[] = {ms / 86400000, ms / 3600000 % 24, ms / 60000 % 60, ms / 1000 % 60};
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        switch (c) {
        case 'd':
        case 'h':
        case 'm':
        case 's': {
            const int index = c == 'd' ? 0 : c == 'h' ? 1 : c == 'm' ? 2 : 3;
            // The run length is a minimum width: 5 minutes gives "5" for m and "05" for mm, and
            // longer values are not cut.
            out += fmt::format("{:0{}}", parts[index], int(run));
            i += run;
            break;
        }
        case 'f':
        case 'F': {
            std::string frac = fmt::format("{:03}", ms % 1000);
            // Cuts or pads without rounding: 250 ms gives "2" for f and "2500" for ffff. F then
            // strips trailing zeros, possibly leaving nothing.
            frac.resize(run, '0');
            if (c == 'F')
                while (!frac.empty() && frac.back() == '0')
                    frac.pop_back();
            out += frac;
            i += run;
            break;
        }
        case '\\':
            if (i + 1 < pattern.size()) out += pattern[i + 1];
            // Also steps past the end when the backslash is last, which ends the loop with nothing
            // added.
            i += 2;
            break;
        case '\'':
        case '"': {
            const size_t end = pattern.find(c, i + 1);
            const size_t stop = end == std::string_view::npos ? pattern.size() : end;
            out += pattern.substr(i + 1, stop - i - 1);
            i = stop + 1;
            break;
        }
        default:
            out += c;
            ++i;
        }
    }
    return out;
}

std::optional<double> ParseInvariantDouble(std::string_view text) {
    std::string_view s = Trim(text);
    if (!StripPlus(s)) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // from_chars stops at the first character it cannot use, so the end check refuses "1.5x". It
    // also accepts "inf" and "nan", which isfinite refuses.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> ParseInvariantInt(std::string_view text) {
    std::string_view s = Trim(text);
    if (!StripPlus(s)) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // A value outside int's range sets ec and gives nothing, as does a fraction such as "1.5".
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

} // namespace engine
