#pragma once
// Inline markup of UI texts: <size=N|N%|+N|-N>, <color=#RGB[A]|#RRGGBB[AA]|name>, <b>, <i>,
// <sprite=N> and their closing tags. Unknown or malformed tags stay as literal text.
#include "engine/core/Math.h"
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    enum class Kind { Text, Sprite };
    Kind kind = Kind::Text;
    std::string text;     // Text runs
    int spriteIndex = -1; // Sprite runs
    float size = 0;       // in pixels
    Color color;
    bool bold = false;
    bool italic = false;
};

// Splits `source` into runs of uniform style. Consecutive text with the same style forms
// one run; every sprite is its own run.
void ParseRichText(std::string_view source, float baseSize, const Color& baseColor,
                   std::vector<TextRun>& out);

// The text a reader sees, without markup; sprites are left out.
std::string PlainText(const std::vector<TextRun>& runs);

// Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic colour name.
bool ParseHtmlColor(std::string_view text, Color& out);

} // namespace engine
