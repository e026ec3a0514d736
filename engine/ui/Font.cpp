#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wshadow=local"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    mutable std::unordered_map<std::uint32_t, int> glyphs;  // code point to glyph index
    mutable std::unordered_map<std::uint32_t, int> advances;

    int Glyph(std::uint32_t codepoint) const {
        auto it = glyphs.find(codepoint);
        if (it != glyphs.end()) return it->second;
        int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
        glyphs.emplace(codepoint, index);
        return index;
    }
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
float Font::Descent(float pixels) const { return -static_cast<float>(impl_->descent) * impl_->Scale(pixels); }
float Font::LineHeight(float pixels) const {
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
    stbtt_GetGlyphBitmapBox(&impl_->info, index, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return glyph;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    stbtt_MakeGlyphBitmap(&impl_->info, coverage.data(), w, h, w, scale, scale, index);

    const int o = std::max(0, outline);
    glyph.image = PaintedImage(w + 2 * o, h + 2 * o);
    glyph.left = x0 - o;
    glyph.top = y0 - o;
    auto cover = [&](int x, int y) -> float {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
        return static_cast<float>(coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]) / 255.0f;
    };
    for (int y = 0; y < glyph.image.height; ++y) {
        for (int x = 0; x < glyph.image.width; ++x) {
            float a = 0;
            if (o == 0) {
                a = cover(x, y);
            } else {
                // The outline: the glyph grown by a disc of radius o, its edge anti-aliased.
                for (int dy = -o; dy <= o; ++dy) {
                    for (int dx = -o; dx <= o; ++dx) {
                        const float reach = std::clamp(static_cast<float>(o) + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 0.0f, 1.0f);
                        if (reach <= a) continue;
                        a = std::max(a, std::min(reach, cover(x - o + dx, y - o + dy)));
                    }
                }
            }
            glyph.image.at(x, y)[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    }
    return glyph;
}

std::uint32_t NextCodepoint(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char first = byte(i++);
    if (first < 0x80) return first;
    int extra = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    std::uint32_t cp = first & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

}  // namespace engine
