/*
 * Loads a TrueType file through stb_truetype, measures its glyphs and paints them as alpha images,
 * with an outline when asked. Load must succeed before measuring or rasterising, since both read
 * the font bytes held in Impl. Glyph indices and advances are cached there in font units and
 * scaled per call, so one entry serves every size. The shared default font is loaded lazily by
 * Default() and its outcome remembered until ResetDefault. Text reaches these methods as code
 * points, which NextCodepoint decodes from UTF-8.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "engine/core/VendorHeadersBegin.h"
#include <stb_truetype.h>
#include "engine/core/VendorHeadersEnd.h"

namespace engine {
namespace {

// Outlines up to this width grow the glyph by an exact anti-aliased disc; wider ones (a world-space label seen
// from close by) by the distance to the glyph, which costs the same whatever the width.
constexpr int kExactOutlinePixels = 6;

// Squared distances along one line: d[q] = min over p of (q - p)^2 + f[p], the lower envelope of the parabolas
// rooted at the samples, in linear time.
void SquaredDistanceLine(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v, std::vector<float>& z) {
    // v lists the samples whose parabolas form the envelope, and v[k] is lowest from z[k] to z[k +
    // 1]. That takes n entries in v and n + 1 in z, and at least one sample. For f = {9, 0, 9} the
    // borders are -4 and 6, so sample 1 rules the whole line and d = {1, 0, 1}.
    const int n = static_cast<int>(f.size());
    constexpr float kFar = 1e20f;
    int k = 0;
    v[0] = 0;
    z[0] = -kFar;
    z[1] = kFar;
    for (int q = 1; q < n; ++q) {
        float s = 0;
        for (;;) {
            const int p = v[static_cast<std::size_t>(k)];
            // Where the parabolas of q and p cross; to the right of s the new one is lower.
            s = ((f[static_cast<std::size_t>(q)] + static_cast<float>(q * q)) - (f[static_cast<std::size_t>(p)] + static_cast<float>(p * p))) /
                static_cast<float>(2 * q - 2 * p);
            // A crossing at or before the start of the last parabola's stretch means that parabola
            // is nowhere lowest, so it is dropped and the one before it tried. Each sample is
            // dropped at most once, which keeps the pass linear.
            if (s > z[static_cast<std::size_t>(k)] || k == 0) break;
            --k;
        }
        if (s <= z[static_cast<std::size_t>(k)]) {  // k == 0 and the new parabola wins everywhere
            v[0] = q;
            z[0] = -kFar;
            z[1] = kFar;
            continue;
        }
        ++k;
        v[static_cast<std::size_t>(k)] = q;
        z[static_cast<std::size_t>(k)] = s;
        // The far border ends the search loop in the read-out below at the last parabola.
        z[static_cast<std::size_t>(k) + 1] = kFar;
    }
    // k only moves forward, because the positions q are read in rising order.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[static_cast<std::size_t>(k) + 1] < static_cast<float>(q)) ++k;
        const int p = v[static_cast<std::size_t>(k)];
        d[static_cast<std::size_t>(q)] = static_cast<float>((q - p) * (q - p)) + f[static_cast<std::size_t>(p)];
    }
}

// Distance from every pixel of a width x height image to the nearest pixel that `inside` holds.
std::vector<float> DistanceToInside(int width, int height, const std::vector<bool>& inside) {
    // Farther than any pixel can be, yet small enough that sums of it with squared offsets stay exact in floats.
    const float kHuge = static_cast<float>((width + height) * (width + height));
    std::vector<float> grid(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // A finite value rather than infinity, as the crossing formula subtracts samples and infinity
    // minus infinity is not a number. If no pixel is inside, every distance comes out as width +
    // height.
    for (std::size_t i = 0; i < grid.size(); ++i) grid[i] = inside[i] ? 0.0f : kHuge;
    const int longest = std::max(width, height);
    std::vector<float> f, d;
    std::vector<int> v(static_cast<std::size_t>(longest));
    std::vector<float> z(static_cast<std::size_t>(longest) + 1);
    auto at = [&](int x, int y) -> float& { return grid[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; };
    f.resize(static_cast<std::size_t>(height));
    d.resize(static_cast<std::size_t>(height));
    // Columns first, leaving squared vertical distances; the row pass then adds the squared
    // horizontal part, and only its result is rooted. For a lone inside pixel 3 columns and 4 rows
    // away, the columns give 16 and the rows 9 + 16 = 25, so the distance is 5.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) f[static_cast<std::size_t>(y)] = at(x, y);
        SquaredDistanceLine(f, d, v, z);
        for (int y = 0; y < height; ++y) at(x, y) = d[static_cast<std::size_t>(y)];
    }
    f.resize(static_cast<std::size_t>(width));
    d.resize(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) f[static_cast<std::size_t>(x)] = at(x, y);
        SquaredDistanceLine(f, d, v, z);
        for (int x = 0; x < width; ++x) at(x, y) = std::sqrt(d[static_cast<std::size_t>(x)]);
    }
    return grid;
}

}  // namespace

// info points into data, so the bytes must stay in place and unchanged as long as the font is
// used. The caches are mutable because const measuring calls fill them.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    mutable std::unordered_map<std::uint32_t, int> glyphs;  // code point to glyph index
    mutable std::unordered_map<std::uint32_t, int> advances;

    int Glyph(std::uint32_t codepoint) const {
        auto it = glyphs.find(codepoint);
        if (it != glyphs.end()) return it->second;
        // Index 0 is the font's missing-glyph shape; it is cached like the others, so an absent
        // character is looked up once.
        int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
        glyphs.emplace(codepoint, index);
        return index;
    }
    // Pixels per font unit: with 2048 units to the em, an advance of 1024 at 32 pixels is 16
    // pixels.
    float Scale(float pixels) const { return stbtt_ScaleForMappingEmToPixels(&info, pixels); }
};

namespace {
std::string& DefaultPathSetting() {
    static std::string path;
    return path;
}
std::unique_ptr<Font>& DefaultFont() {
    static std::unique_ptr<Font> font;
    return font;
}
// Remembers a load attempt even when it failed, so Default() neither searches the disk nor logs
// again for each label.
bool& DefaultTried() {
    static bool tried = false;
    return tried;
}
}  // namespace

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

bool Font::Load(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the font file '" + file + "'";
        return false;
    }
    impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Index 0 picks the first font of a collection; a negative offset means the bytes are not a
    // font.
    const int offset = stbtt_GetFontOffsetForIndex(impl_->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl_->info, impl_->data.data(), offset)) {
        error = "'" + file + "' is not a TrueType font";
        impl_->data.clear();
        return false;
    }
    stbtt_GetFontVMetrics(&impl_->info, &impl_->ascent, &impl_->descent, &impl_->lineGap);
    file_ = file;
    return true;
}

std::string Font::FindSystemFont() {
    const std::string usual = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::error_code ec;
    if (std::filesystem::is_regular_file(usual, ec)) return usual;
    // The error_code overloads make a missing or unreadable directory end the search with an empty
    // result instead of an exception.
    for (std::filesystem::recursive_directory_iterator it("/usr/share/fonts", std::filesystem::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it->path().filename() == "DejaVuSans-Bold.ttf") return it->path().string();
    }
    return {};
}

void Font::SetDefaultPath(std::string file) {
    DefaultPathSetting() = std::move(file);
    ResetDefault();
}

const std::string& Font::DefaultPath() { return DefaultPathSetting(); }

void Font::ResetDefault() {
    // Destroys the font, so pointers obtained earlier from Default() must not be used afterwards.
    DefaultFont().reset();
    DefaultTried() = false;
}

Font* Font::Default() {
    if (DefaultFont()) return DefaultFont().get();
    if (DefaultTried()) return nullptr;
    DefaultTried() = true;
    std::string file = DefaultPathSetting().empty() ? FindSystemFont() : DefaultPathSetting();
    if (file.empty()) {
        Log::Error("no UI font: DejaVu Sans Bold is not under /usr/share/fonts (install fonts-dejavu-core, or set "
                   "\"font\" in Settings/UI.json); labels are not drawn");
        return nullptr;
    }
    auto font = std::make_unique<Font>();
    std::string error;
    if (!font->Load(file, error)) {
        Log::Error("UI font: " + error + "; labels are not drawn");
        return nullptr;
    }
    DefaultFont() = std::move(font);
    return DefaultFont().get();
}

float Font::Ascent(float pixels) const { return static_cast<float>(impl_->ascent) * impl_->Scale(pixels); }
// Font files store the descent as a negative number below the baseline; the sign is turned to
// match the header.
float Font::Descent(float pixels) const { return -static_cast<float>(impl_->descent) * impl_->Scale(pixels); }
float Font::LineHeight(float pixels) const {
    // Subtracting the negative descent adds it: 1536 + 512 units with no gap in a 2048-unit em
    // make 32 pixels at size 32.
    return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(pixels);
}

bool Font::HasGlyph(std::uint32_t codepoint) const { return impl_->Glyph(codepoint) != 0; }

float Font::Advance(std::uint32_t codepoint, float pixels) const {
    auto it = impl_->advances.find(codepoint);
    int advance = 0;
    if (it != impl_->advances.end()) {
        advance = it->second;
    } else {
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, impl_->Glyph(codepoint), &advance, &bearing);
        impl_->advances.emplace(codepoint, advance);
    }
    return static_cast<float>(advance) * impl_->Scale(pixels);
}

float Font::Kerning(std::uint32_t left, std::uint32_t right, float pixels) const {
    const int kern = stbtt_GetGlyphKernAdvance(&impl_->info, impl_->Glyph(left), impl_->Glyph(right));
    return static_cast<float>(kern) * impl_->Scale(pixels);
}

Font::GlyphImage Font::Rasterise(std::uint32_t codepoint, int pixels, int outline) const {
    GlyphImage glyph;
    const int index = impl_->Glyph(codepoint);
    const float scale = impl_->Scale(static_cast<float>(pixels));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen with y growing downwards, so y0 is negative for what rises
    // above the baseline.
    stbtt_GetGlyphBitmapBox(&impl_->info, index, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // A glyph without ink, such as a space, gives an empty image; its advance still comes from
    // Advance().
    if (w <= 0 || h <= 0) return glyph;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    stbtt_MakeGlyphBitmap(&impl_->info, coverage.data(), w, h, w, scale, scale, index);

    const int o = std::max(0, outline);
    // The margin goes on all four sides and the corner moves out with it: a 10 x 14 box at (1,
    // -14) with outline 2 becomes 14 x 18 at (-1, -16).
    glyph.image = PaintedImage(w + 2 * o, h + 2 * o);
    glyph.left = x0 - o;
    glyph.top = y0 - o;
    // Zero outside the glyph's box, so the loops below may probe into the margin without bounds
    // checks of their own.
    auto cover = [&](int x, int y) -> float {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
        return static_cast<float>(coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]) / 255.0f;
    };
    std::vector<float> distance;
    if (o > kExactOutlinePixels) {
        std::vector<bool> inside(static_cast<std::size_t>(glyph.image.width) * static_cast<std::size_t>(glyph.image.height));
        for (int y = 0; y < glyph.image.height; ++y) {
            for (int x = 0; x < glyph.image.width; ++x) {
                // Pixels at least half covered count as the glyph's body, from which distances are
                // measured.
                inside[static_cast<std::size_t>(y) * static_cast<std::size_t>(glyph.image.width) + static_cast<std::size_t>(x)] =
                    cover(x - o, y - o) >= 0.5f;
            }
        }
        distance = DistanceToInside(glyph.image.width, glyph.image.height, inside);
    }
    for (int y = 0; y < glyph.image.height; ++y) {
        for (int x = 0; x < glyph.image.width; ++x) {
            float a = 0;
            if (!distance.empty()) {
                const float d = distance[static_cast<std::size_t>(y) * static_cast<std::size_t>(glyph.image.width) + static_cast<std::size_t>(x)];
                // The half pixel centres the soft edge on the outline's width: for o = 8, a
                // distance of 7.5 is opaque, 8 is half and 8.5 is clear. Taking the larger value
                // keeps the glyph's own coverage where it is stronger.
                a = std::max(cover(x - o, y - o), std::clamp(static_cast<float>(o) + 0.5f - d, 0.0f, 1.0f));
            } else if (o == 0) {
                a = cover(x, y);
            } else {
                // The outline: the glyph grown by a disc of radius o, its edge anti-aliased.
                for (int dy = -o; dy <= o; ++dy) {
                    for (int dx = -o; dx <= o; ++dx) {
                        // How much of the disc covers this offset: for o = 2, (1, 1) gives 1, (2,
                        // 0) gives 0.5 and the corner (2, 2) gives 0.
                        const float reach = std::clamp(static_cast<float>(o) + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 0.0f, 1.0f);
                        // The result is capped by reach, so an offset that cannot beat the current
                        // a is skipped.
                        if (reach <= a) continue;
                        a = std::max(a, std::min(reach, cover(x - o + dx, y - o + dy)));
                    }
                }
            }
            // Only the alpha channel is written here.
            glyph.image.at(x, y)[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    }
    return glyph;
}

// The caller must keep i below text.size(); at least one byte is consumed per call, so a loop over
// the text ends.
std::uint32_t NextCodepoint(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char first = byte(i++);
    if (first < 0x80) return first;
    // The lead byte tells how many bytes follow; 0x80 to 0xBF can only continue a character, so
    // one found here is malformed.
    int extra = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Strips the length marker from the lead byte. E2 82 AC starts with 2, becomes 0x82 and then
    // 0x20AC, the euro sign.
    std::uint32_t cp = first & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call starts with it and a
        // following good character survives.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

}  // namespace engine
