#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

// A place in the atlas: page, texel rectangle (x, y from the bottom left, without the padding) and its
// texture coordinates.
struct AtlasRegion {
    int page = -1;
    int x = 0, y = 0, width = 0, height = 0;
    Vector2 uvMin, uvMax;
    // Where the image's top-left corner goes relative to the point it is drawn at (glyph bearings).
    int originX = 0, originY = 0;
    bool valid() const { return page >= 0; }
    // Texture coordinates of a point given in texels from the region's lower-left corner.
    Vector2 Uv(float tx, float ty) const;
};

// A straight-alpha RGBA image, rows from the top (how painters and the font rasteriser write them).
struct PaintedImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    int originX = 0, originY = 0;  // kept with the region
    PaintedImage() = default;
    PaintedImage(int w, int h);
    std::uint8_t* at(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4]; }
};

// Every shape, icon and glyph the UI draws, packed into a few large textures so that a whole screen is drawn
// in one or two batches. Images are painted once, at the pixel size they are drawn at, when first asked for.
// When the pages are full the atlas starts again empty (what is on screen is painted again as it is drawn).
class UiAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 8;

    UiAtlas();
    ~UiAtlas();

    // The region stored under `key`, painting and packing it first when it is new. An image larger than a
    // page, or a painter that gives nothing, yields an invalid region.
    AtlasRegion Get(std::uint64_t key, const std::function<PaintedImage()>& paint);
    bool Contains(std::uint64_t key) const { return regions_.count(key) != 0; }
    // A small opaque white square: plain quads sample it so that they join the batch.
    AtlasRegion white();

    // The texture of a page, with the pixels painted so far.
    const std::shared_ptr<Texture>& PageTexture(int page);
    // Hands changed pages to their textures (once per frame, before drawing).
    void Upload();
    int pageCount() const { return static_cast<int>(pages_.size()); }
    std::size_t regionCount() const { return regions_.size(); }
    // How many times the atlas started again because it was full.
    int resets() const { return resets_; }
    // Grows each time the atlas is cleared: regions handed out before are gone.
    std::uint64_t generation() const { return generation_; }
    void Clear();

private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        std::vector<std::uint8_t> pixels;  // rows from the bottom, as textures hold them
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
        bool dirty = true;
        std::shared_ptr<Texture> texture;
    };
    bool Place(int width, int height, int& page, int& x, int& y);
    bool PlaceOn(Page& page, int width, int height, int& x, int& y);
    Page& AddPage();
    void Blit(Page& page, int x, int y, const PaintedImage& image);

    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, AtlasRegion> regions_;
    AtlasRegion white_;
    int resets_ = 0;
    std::uint64_t generation_ = 0;
};

// Keys of the atlas: a kind and up to three small numbers packed in 64 bits.
enum class AtlasKind : std::uint8_t { Glyph = 1, RoundedRect = 2, Shadow = 3, Icon = 4, Ring = 5 };
inline std::uint64_t AtlasKey(AtlasKind kind, std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0) {
    return (static_cast<std::uint64_t>(kind) << 56) | (static_cast<std::uint64_t>(a & 0x1FFFFF) << 32) |
           (static_cast<std::uint64_t>(b & 0xFFFF) << 16) | static_cast<std::uint64_t>(c & 0xFFFF);
}

}  // namespace engine
