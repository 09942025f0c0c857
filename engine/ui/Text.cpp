/*
 * Keeps a label's styled runs cached: the setters only mark them stale, and the next call of
 * Runs() rebuilds them. With markup off, the whole string becomes one run, and an empty string
 * gives none. Sprite runs carry just an index, looked up in the sprite list on request.
 */
#include "engine/ui/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Text::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    parsed = false;
}

void Text::SetFontSize(float size) {
    fontSize = size > 0 ? size : 1.0f;
    parsed = false;
}

void Text::SetRichText(bool on) {
    richText = on;
    parsed = false;
}

const std::vector<TextRun>& Text::Runs() const {
    // The colour is compared because changing it does not clear the parsed flag.
    if (parsed && parsedColor == color) return runs;
    if (richText) {
        ParseRichText(text, fontSize, color, runs);
    } else {
        runs.clear();
        if (!text.empty()) {
            TextRun r;
            r.text = text;
            r.size = fontSize;
            r.color = color;
            runs.push_back(std::move(r));
        }
    }
    parsedColor = color;
    parsed = true;
    return runs;
}

std::string Text::PlainText() const {
    return engine::PlainText(Runs());
}

Sprite* Text::SpriteFor(const TextRun& run) const {
    if (run.kind != TextRun::Kind::Sprite) return nullptr;
    if (run.spriteIndex >= 0 && run.spriteIndex < int(sprites.size()))
        if (Sprite* s = sprites[size_t(run.spriteIndex)].Get()) return s;
    // One flag serves the whole label, so a second bad index stays silent.
    if (!warnedSprite) {
        warnedSprite = true;
        Log::Warning("text \"{}\" shows sprite {} but has {} sprites", GetGameObject().Name(),
                     run.spriteIndex, sprites.size());
    }
    return nullptr;
}

} // namespace engine
