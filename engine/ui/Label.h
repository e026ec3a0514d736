#pragma once
#include <string>

#include "engine/core/NotCopied.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

// Text in its element's rectangle, in the UI font (DejaVu Sans Bold), drawn at the exact pixel size it is seen
// at. Optional outline and drop shadow; `autoFit` shrinks the size until the text fits the rectangle.
class Label : public Graphic {
public:
    Label();

    std::string text;
    // Em size in the canvas's units (reference pixels on a screen canvas).
    float fontSize = 48;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool autoFit = false;
    float minFontSize = 12;
    float lineSpacing = 1;
    float characterSpacing = 0;
    // A rim of this width around every letter (0: none).
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.35f};
    Vector2 shadowOffset{0, -5};

    void SetText(std::string value) { text = std::move(value); }
    const std::string& GetText() const { return text; }

    // The width and height the text needs at its font size, in the canvas's units (0 when there is no font).
    Vector2 PreferredSize(float maxWidth = 1e9f) const;

    void Populate(UiDrawContext& context) const override;
    std::uint64_t Digest() const override;

private:
    struct Cache {
        std::string text;
        float pixels = -1, width = -1, height = -1;
        TextLayout::Settings settings;
        TextLayout layout;
        // The last auto-fit: its question and its answer.
        std::string fitText;
        float fitWidth = -1, fitHeight = -1;
        int fitMin = 0, fitMax = 0, fitPixels = 0;
    };
    const TextLayout* LayoutFor(const Font& font, float pixels, float width, float height) const;
    mutable NotCopied<Cache> cache_;
};

}  // namespace engine
