#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/UiAtlas.h"

namespace engine {

// A TrueType font read at run time (the UI's DejaVu Sans Bold), measured and rasterised at the exact pixel
// size text is drawn at, so that labels are crisp on any screen. Sizes are em sizes in pixels.
class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads a font file; false with the reason when it cannot be used.
    bool Load(const std::string& file, std::string& error);
    const std::string& file() const { return file_; }

    // The UI font: the file set by SetDefaultPath (Settings/UI.json "font"), else DejaVu Sans Bold found under
    // /usr/share/fonts. Loaded on first use; nullptr (reported once) when there is none.
    static Font* Default();
    static void SetDefaultPath(std::string file);
    static const std::string& DefaultPath();
    // Where DejaVu Sans Bold is on this machine, or empty.
    static std::string FindSystemFont();
    // Drops the loaded default font (tests, a changed setting).
    static void ResetDefault();

    // Vertical metrics at a pixel size: ascent above the baseline, descent below it (positive), line gap.
    float Ascent(float pixels) const;
    float Descent(float pixels) const;
    float LineHeight(float pixels) const;
    float Advance(std::uint32_t codepoint, float pixels) const;
    float Kerning(std::uint32_t left, std::uint32_t right, float pixels) const;
    bool HasGlyph(std::uint32_t codepoint) const;

    // A glyph's image at a whole pixel size, grown by `outline` pixels on every side when asked (text outlines),
    // and where its top-left corner sits from the pen on the baseline (x right, y down).
    struct GlyphImage {
        PaintedImage image;
        int left = 0, top = 0;
    };
    GlyphImage Rasterise(std::uint32_t codepoint, int pixels, int outline) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string file_;
};

// Reads the next UTF-8 code point from text at index i (advancing i); malformed bytes read as U+FFFD.
std::uint32_t NextCodepoint(const std::string& text, std::size_t& i);

}  // namespace engine
