#pragma once
// A text label. The string is kept as written; its markup (sizes, colours, inline sprites)
// is parsed into styled runs that the window client lays out and draws.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"
#include <string>
#include <vector>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    // Labels let pointers through to what lies under them unless asked otherwise.
    Text() { raycastTarget = false; }
    explicit Text(std::string text) : Text() { SetText(std::move(text)); }

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    float FontSize() const { return fontSize; }
    void SetFontSize(float size);
    bool RichText() const { return richText; }
    void SetRichText(bool on);

    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Pictures for <sprite=N>; an index outside the list draws nothing and is logged once.
    std::vector<Ref<Sprite>> sprites;

    // The styled runs of the current string (colour is the label's own, not faded by groups).
    const std::vector<TextRun>& Runs() const;
    // What the label reads without markup.
    std::string PlainText() const;
    // The sprite a run shows, or null.
    Sprite* SpriteFor(const TextRun& run) const;

    void AppendMesh(std::vector<UIVertex>&) const override {}

private:
    std::string text;
    float fontSize = 36;
    bool richText = true;
    mutable std::vector<TextRun> runs;
    mutable Color parsedColor;
    mutable bool parsed = false;
    mutable bool warnedSprite = false;
};

} // namespace engine
