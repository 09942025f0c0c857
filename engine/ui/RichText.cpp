/*
 * Turns marked-up text into styled runs in one pass from left to right. Open sizes and colours sit
 * on stacks, while bold and italic are depth counters, so closing a tag brings back what was in
 * force before it. At a tag, the text waiting before it is emitted with the current style, and
 * only then does the tag change that style or add a sprite run. A refused tag stays in the waiting
 * text and comes out as written. The value parsers signal failure by returning false.
 */
#include "engine/ui/RichText.h"
#include <charconv>
#include <cstdlib>

namespace engine {

namespace {
struct Style {
    float size;
    Color color;
    bool bold, italic;
};

// Gives -1 for a character that is no hex digit, which ParseHtmlColor uses to reject a colour
// before it computes with the digits.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The whole view must be a number: leftover characters, such as the x in 12x, make it fail.
bool ParseNumber(std::string_view s, float& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A percentage counts from the base size, a signed value from the size now in force. With base 40
// and current 30, 150% gives 60, +5 gives 35 and -50 stops at 0.
bool ParseSize(std::string_view v, float base, float current, float& out) {
    if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
    float n = 0;
    if (!v.empty() && v.back() == '%') {
        if (!ParseNumber(v.substr(0, v.size() - 1), n) || n < 0) return false;
        out = base * n / 100.0f;
        return true;
    }
    // Tested before the plain number, so -5 means five smaller, not a negative size. The sign is
    // cut off first because from_chars takes no leading plus.
    if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
        if (!ParseNumber(v.substr(1), n)) return false;
        out = std::max(0.0f, current + (v[0] == '+' ? n : -n));
        return true;
    }
    if (!ParseNumber(v, n) || n < 0) return false;
    out = n;
    return true;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}
} // namespace

bool ParseHtmlColor(std::string_view t, Color& out) {
    t = Unquote(t);
    struct Named {
        const char* name;
        Color c;
    };
    static const Named names[] = {
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},      {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}};
    if (t.empty()) return false;
    if (t[0] != '#') {
        for (const auto& n : names)
            if (t == n.name) {
                out = n.c;
                return true;
            }
        return false;
    }
    t.remove_prefix(1);
    for (char c : t)
        if (Hex(c) < 0) return false;
    // Alpha starts at 1, so the forms without alpha digits come out opaque.
    float ch[4] = {1, 1, 1, 1};
    if (t.size() == 3 || t.size() == 4) {
        // Multiplying by 17 doubles the digit: 8 becomes 136, the same as 88 in the long form.
        for (size_t i = 0; i < t.size(); ++i)
            ch[i] = float(Hex(t[i]) * 17) / 255.0f;
    } else if (t.size() == 6 || t.size() == 8) {
        for (size_t i = 0; i < t.size() / 2; ++i)
            ch[i] = float(Hex(t[2 * i]) * 16 + Hex(t[2 * i + 1])) / 255.0f;
    } else {
        return false;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

void ParseRichText(std::string_view src, float baseSize, const Color& baseColor, std::vector<TextRun>& out) {
    out.clear();
    // The base entry is never popped, so back() stays valid even after surplus closing tags.
    std::vector<float> sizes{baseSize};
    std::vector<Color> colors{baseColor};
    int bold = 0, italic = 0;

    auto append = [&](std::string_view text) {
        if (text.empty()) return;
        const Style st{sizes.back(), colors.back(), bold > 0, italic > 0};
        if (!out.empty()) {
            TextRun& last = out.back();
            // Text on both sides of an empty bold pair, or of a refused tag, ends up in one run; a
            // sprite between them keeps them apart.
            if (last.kind == TextRun::Kind::Text && last.size == st.size && last.color == st.color &&
                last.bold == st.bold && last.italic == st.italic) {
                last.text.append(text);
                return;
            }
        }
        TextRun r;
        r.text = std::string(text);
        r.size = st.size;
        r.color = st.color;
        r.bold = st.bold;
        r.italic = st.italic;
        out.push_back(std::move(r));
    };

    // Applies a tag; false when it is not one we understand, so it is shown as written.
    auto apply = [&](std::string_view tag) -> bool {
        const bool closing = !tag.empty() && tag[0] == '/';
        if (closing) tag.remove_prefix(1);
        const size_t eq = tag.find('=');
        const std::string_view name = tag.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : tag.substr(eq + 1);
        if (closing) {
            if (!value.empty()) return false;
            if (name == "size") {
                // A closing tag with nothing open is still accepted, so it vanishes from the text.
                if (sizes.size() > 1) sizes.pop_back();
            } else if (name == "color") {
                if (colors.size() > 1) colors.pop_back();
            } else if (name == "b") {
                bold = std::max(0, bold - 1);
            } else if (name == "i") {
                italic = std::max(0, italic - 1);
            } else {
                return false;
            }
            return true;
        }
        if (name == "b" && value.empty()) return ++bold, true;
        if (name == "i" && value.empty()) return ++italic, true;
        if (name == "size") {
            float s = 0;
            if (!ParseSize(Unquote(value), baseSize, sizes.back(), s)) return false;
            sizes.push_back(s);
            return true;
        }
        if (name == "color") {
            Color c;
            if (!ParseHtmlColor(value, c)) return false;
            colors.push_back(c);
            return true;
        }
        if (name == "sprite") {
            float n = 0;
            const std::string_view v = Unquote(value);
            if (!ParseNumber(v, n) || n < 0 || n != float(int(n))) return false;
            TextRun r;
            r.kind = TextRun::Kind::Sprite;
            r.spriteIndex = int(n);
            r.size = sizes.back();
            r.color = colors.back();
            r.bold = bold > 0;
            r.italic = italic > 0;
            out.push_back(std::move(r));
            return true;
        }
        return false;
    };

    size_t textStart = 0;
    size_t i = 0;
    while (i < src.size()) {
        if (src[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = src.find('>', i + 1);
        // With no closing bracket left, the rest of the source cannot hold a tag and is literal.
        if (close == std::string_view::npos) break;
        const std::string_view tag = src.substr(i + 1, close - i - 1);
        // A second opening bracket before the closing one means the first was ordinary text, such
        // as a less-than sign; the scan goes on to the later one.
        if (tag.find('<') != std::string_view::npos) {
            ++i;
            continue;
        }
        const std::string_view before = src.substr(textStart, i - textStart);
        // Style must be looked up before the tag changes it, so flush the text first.
        append(before);
        textStart = i;
        if (apply(tag)) textStart = close + 1;
        i = close + 1;
    }
    append(src.substr(textStart));
}

std::string PlainText(const std::vector<TextRun>& runs) {
    std::string s;
    for (const auto& r : runs)
        if (r.kind == TextRun::Kind::Text) s += r.text;
    return s;
}

} // namespace engine
