#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Font;

// Where text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Lines of text broken to a width and placed in a box, in pixels: pen positions on each line's baseline,
// measured from the box's top-left corner, x right and y down.
class TextLayout {
public:
    struct Glyph {
        std::uint32_t codepoint;
        float x, baseline;
    };
    struct Settings {
        float pixels = 32;          // em size
        float lineSpacing = 1;      // times the font's line height
        float characterSpacing = 0; // extra pixels after each character
        bool wrap = true;
        TextAnchor alignment = TextAnchor::MiddleCenter;
    };

    // Lays `text` out in a box of width x height pixels ("\n" breaks lines; with wrap, long lines break at
    // spaces, or anywhere when a word is wider than the box).
    void Build(const Font& font, const std::string& text, const Settings& settings, float width, float height);

    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    float width() const { return width_; }    // of the widest line
    float height() const { return height_; }  // of all lines
    int lineCount() const { return lines_; }
    bool Fits(float width, float height) const { return width_ <= width + 0.5f && height_ <= height + 0.5f; }

    // The largest whole pixel size from minPixels to maxPixels at which the text fits the box (minPixels when
    // none does).
    static int FitPixels(const Font& font, const std::string& text, Settings settings, float width, float height,
                         int minPixels, int maxPixels);

private:
    std::vector<Glyph> glyphs_;
    float width_ = 0, height_ = 0;
    int lines_ = 0;
};

}  // namespace engine
