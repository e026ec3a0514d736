/*
 * Packs painted images into shared 1024 by 1024 RGBA pages and gives back where each one landed.
 * Get looks a key up and, on a miss, runs the painter, finds a spot through Place and copies the
 * pixels into the page's memory with Blit. The texture comes later: PageTexture creates it on
 * first use and Upload sends what has changed since. When no page has room, Clear empties
 * everything and raises the generation, so regions held from before point at pixels that are gone.
 */
#include "engine/ui/UiAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
constexpr int kPadding = 1;
constexpr std::size_t kPageBytes = static_cast<std::size_t>(UiAtlas::kPageSize) * UiAtlas::kPageSize * 4;

// Transparent texels are white so that filtering at an edge never darkens a white shape.
std::vector<std::uint8_t> BlankPage() {
    std::vector<std::uint8_t> pixels(kPageBytes, 255);
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
    return pixels;
}
}  // namespace

Vector2 AtlasRegion::Uv(float tx, float ty) const {
    const float size = static_cast<float>(UiAtlas::kPageSize);
    return {(static_cast<float>(x) + tx) / size, (static_cast<float>(y) + ty) / size};
}

PaintedImage::PaintedImage(int w, int h)
    : width(w), height(h), rgba(static_cast<std::size_t>(std::max(0, w)) * static_cast<std::size_t>(std::max(0, h)) * 4, 0) {
    // A negative size gives an empty buffer but stays in width or height, where Get turns it away.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
}

UiAtlas::UiAtlas() = default;
UiAtlas::~UiAtlas() = default;

void UiAtlas::Clear() {
    ++generation_;
    pages_.clear();
    regions_.clear();
    white_ = {};
}

// push_back may move the pages, so a Page reference taken earlier does not outlive this call.
UiAtlas::Page& UiAtlas::AddPage() {
    Page page;
    page.pixels = BlankPage();
    pages_.push_back(std::move(page));
    return pages_.back();
}

bool UiAtlas::PlaceOn(Page& page, int width, int height, int& x, int& y) {
    // The lowest shelf that is tall enough without wasting much of its height.
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves) {
        // A shelf may exceed the image by a third plus 4 texels: height 24 accepts shelves from 24
        // to 36.
        if (shelf.height < height || shelf.height > height + height / 3 + 4) continue;
        if (shelf.x + width > kPageSize) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    if (!best) {
        // A new shelf takes the image's exact height and starts at x 0, where the width fits
        // because Get has refused anything wider than a page.
        if (page.nextShelfY + height > kPageSize) return false;
        page.shelves.push_back({page.nextShelfY, height, 0});
        page.nextShelfY += height;
        best = &page.shelves.back();
    }
    x = best->x;
    y = best->y;
    best->x += width;
    return true;
}

bool UiAtlas::Place(int width, int height, int& page, int& x, int& y) {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (PlaceOn(pages_[i], width, height, x, y)) {
            page = static_cast<int>(i);
            return true;
        }
    }
    if (static_cast<int>(pages_.size()) >= kMaxPages) return false;
    AddPage();
    page = static_cast<int>(pages_.size()) - 1;
    return PlaceOn(pages_.back(), width, height, x, y);
}

// With y 1 and height 10, painted row 0 lands on page row 10 and row 9 on page row 1.
void UiAtlas::Blit(Page& page, int x, int y, const PaintedImage& image) {
    for (int row = 0; row < image.height; ++row) {
        // Painted rows run from the top; the page's from the bottom.
        const int pageRow = y + image.height - 1 - row;
        const std::uint8_t* source = &image.rgba[static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width) * 4];
        std::uint8_t* target = &page.pixels[(static_cast<std::size_t>(pageRow) * kPageSize + static_cast<std::size_t>(x)) * 4];
        std::copy(source, source + static_cast<std::ptrdiff_t>(image.width) * 4, target);
    }
    page.dirty = true;
}

AtlasRegion UiAtlas::Get(std::uint64_t key, const std::function<PaintedImage()>& paint) {
    if (auto it = regions_.find(key); it != regions_.end()) return it->second;
    PaintedImage image = paint();
    // Failures are not stored, so the painter runs again at the next request for this key.
    if (image.width <= 0 || image.height <= 0) return {};
    // The border keeps filtering from reaching a neighbour: a 10 by 10 image takes 12 by 12
    // texels, and the largest side that fits is 1022.
    const int w = image.width + 2 * kPadding, h = image.height + 2 * kPadding;
    if (w > kPageSize || h > kPageSize) return {};
    int page = 0, x = 0, y = 0;
    if (!Place(w, h, page, x, y)) {
        // Full: start again. What is on screen is asked for again as it is drawn.
        ++resets_;
        Log::Debug("UI atlas full: starting again");
        Clear();
        if (!Place(w, h, page, x, y)) return {};
    }
    AtlasRegion region;
    region.page = page;
    region.x = x + kPadding;
    region.y = y + kPadding;
    region.width = image.width;
    region.height = image.height;
    region.originX = image.originX;
    region.originY = image.originY;
    region.uvMin = region.Uv(0, 0);
    region.uvMax = region.Uv(static_cast<float>(image.width), static_cast<float>(image.height));
    Blit(pages_[static_cast<std::size_t>(page)], region.x, region.y, image);
    regions_[key] = region;
    return region;
}

AtlasRegion UiAtlas::white() {
    // Key 0 cannot clash with AtlasKey, whose kinds start at 1 in the top byte. Clear resets
    // white_, so the square is asked for again afterwards.
    if (!white_.valid()) {
        white_ = Get(0, [] {
            PaintedImage image(4, 4);
            for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
            return image;
        });
    }
    return white_;
}

const std::shared_ptr<Texture>& UiAtlas::PageTexture(int page) {
    Page& p = pages_.at(static_cast<std::size_t>(page));
    if (!p.texture) {
        p.texture = Texture::Create(kPageSize, kPageSize, p.pixels, true);
        p.dirty = false;
    }
    return p.texture;
}

void UiAtlas::Upload() {
    for (Page& page : pages_) {
        // A page without a texture can wait: PageTexture creates it from the full pixels.
        if (!page.dirty || !page.texture) continue;
        page.texture->SetPixels(page.pixels);
        page.dirty = false;
    }
}

}  // namespace engine
