/*
 * Breaks text into lines and places each glyph at an x and a baseline inside a box, with y growing
 * downward. Build decodes the text, wraps each paragraph, measures the block, then aligns it.
 * FitPixels runs Build at different sizes to find a large one that fits. Measuring and placing
 * must add up advance, spacing and kerning in the same way, or aligned lines would drift from
 * their measured width.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine {
namespace {

struct Line {
    std::vector<std::uint32_t> codepoints;
    float width = 0;
};

// Spacing is added after the last glyph too, while kerning counts only between two glyphs of the
// range.
float Measure(const Font& font, const std::vector<std::uint32_t>& cps, std::size_t from, std::size_t to, float px,
              float spacing) {
    float w = 0;
    for (std::size_t i = from; i < to; ++i) {
        w += font.Advance(cps[i], px) + spacing;
        if (i + 1 < to) w += font.Kerning(cps[i], cps[i + 1], px);
    }
    return w;
}

// Splits one paragraph into lines no wider than `width`.
void Wrap(const Font& font, const std::vector<std::uint32_t>& cps, float px, float spacing, float width, bool wrap,
          std::vector<Line>& out) {
    // An empty paragraph still gives one line of zero width, so blank lines take up height.
    if (!wrap || cps.empty()) {
        out.push_back({cps, Measure(font, cps, 0, cps.size(), px, spacing)});
        return;
    }
    std::size_t start = 0;
    while (start < cps.size()) {
        std::size_t end = start, lastBreak = std::string::npos;
        float w = 0;
        while (end < cps.size()) {
            float next = font.Advance(cps[end], px) + spacing + (end > start ? font.Kerning(cps[end - 1], cps[end], px) : 0.0f);
            // The half pixel absorbs rounding. The first glyph is always taken, even when it is
            // wider than the box, so each pass moves on and the loop ends.
            if (w + next > width + 0.5f && end > start) break;
            if (cps[end] == ' ') lastBreak = end;
            w += next;
            ++end;
        }
        // Goes back to the last space that fitted; with none, the word is split between glyphs. At
        // 10 per glyph and width 40, "ab cd" overflows at the d, returns to the space and gives
        // "ab" and "cd".
        if (end < cps.size() && lastBreak != std::string::npos && lastBreak > start) end = lastBreak;
        std::size_t lineEnd = end;
        while (lineEnd > start && cps[lineEnd - 1] == ' ') --lineEnd;  // trailing spaces take no room
        std::vector<std::uint32_t> line(cps.begin() + static_cast<std::ptrdiff_t>(start), cps.begin() + static_cast<std::ptrdiff_t>(lineEnd));
        // Measured anew because the running width may include spaces or part of a word that moved
        // to the next line.
        out.push_back({line, Measure(font, line, 0, line.size(), px, spacing)});
        start = end;
        while (start < cps.size() && cps[start] == ' ') ++start;
    }
}

}  // namespace

void TextLayout::Build(const Font& font, const std::string& text, const Settings& settings, float width, float height) {
    glyphs_.clear();
    std::vector<Line> lines;
    std::vector<std::uint32_t> paragraph;
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t cp = NextCodepoint(text, i);
        if (cp == '\r') continue;
        if (cp == '\n') {
            Wrap(font, paragraph, settings.pixels, settings.characterSpacing, width, settings.wrap, lines);
            paragraph.clear();
            continue;
        }
        if (cp == '\t') cp = ' ';
        paragraph.push_back(cp);
    }
    // The last paragraph has no newline to end it. Empty text therefore gives one empty line, and
    // a final newline adds one.
    Wrap(font, paragraph, settings.pixels, settings.characterSpacing, width, settings.wrap, lines);

    const float px = settings.pixels;
    const float ascent = font.Ascent(px), descent = font.Descent(px);
    const float lineStep = font.LineHeight(px) * settings.lineSpacing;
    lines_ = static_cast<int>(lines.size());
    // The block is as tall as its lines, measured from the first ascent to the last descent.
    height_ = lines.empty() ? 0 : ascent + descent + lineStep * static_cast<float>(lines.size() - 1);
    width_ = 0;
    for (const Line& line : lines) width_ = std::max(width_, line.width);

    // Alignments are numbered row by row, three columns to a row: 5 is column 2, row 1, which is
    // right and middle.
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    // A block 60 high in a box of 100 starts at 0, 20 or 40. One taller than the box starts above
    // it when centred or aligned to the bottom.
    const float top = row == 0 ? 0.0f : row == 1 ? (height - height_) * 0.5f : height - height_;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float x = column == 0 ? 0.0f : column == 1 ? (width - line.width) * 0.5f : width - line.width;
        const float baseline = top + ascent + lineStep * static_cast<float>(l);
        for (std::size_t i = 0; i < line.codepoints.size(); ++i) {
            const std::uint32_t cp = line.codepoints[i];
            glyphs_.push_back({cp, x, baseline});
            x += font.Advance(cp, px) + settings.characterSpacing;
            if (i + 1 < line.codepoints.size()) x += font.Kerning(cp, line.codepoints[i + 1], px);
        }
    }
}

int TextLayout::FitPixels(const Font& font, const std::string& text, Settings settings, float width, float height,
                          int minPixels, int maxPixels) {
    minPixels = std::max(1, minPixels);
    maxPixels = std::max(minPixels, maxPixels);
    TextLayout probe;
    // Binary search, which relies on larger sizes not fitting once a smaller one fails. From 10 to
    // 40 it tries 25; if that fits it goes on with 26 to 40, otherwise with 10 to 24. When no
    // tried size fits, the minimum is returned, so the text may still overflow.
    int lo = minPixels, hi = maxPixels, best = minPixels;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        // The settings are a copy, so trying sizes leaves the caller's own unchanged.
        settings.pixels = static_cast<float>(mid);
        probe.Build(font, text, settings, width, height);
        if (probe.Fits(width, height)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace engine
