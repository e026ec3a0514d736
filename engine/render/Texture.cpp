/*
 * Holds RGBA pixels in memory for a renderer that tracks textures by id and version. Each texture
 * takes the next id from a shared counter; replacing its pixels keeps the id and raises the
 * version. Destruction puts the id on a shared list, which TakeReleased hands over and leaves
 * empty.
 */
#include "engine/render/Texture.h"

#include <stdexcept>

namespace engine {
namespace {
std::uint64_t nextTextureId = 1;
std::vector<std::uint64_t>& released() {
    static std::vector<std::uint64_t> ids;
    return ids;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, bool smooth)
    : width_(width), height_(height), pixels_(std::move(rgba)), smooth_(smooth), id_(nextTextureId++) {
    // A 2 by 3 image needs 2 * 3 * 4 = 24 bytes. Widening before multiplying keeps large sizes
    // from overflowing int.
    if (width <= 0 || height <= 0 || pixels_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw std::invalid_argument("texture: pixel data does not match its size");
    }
}

Texture::~Texture() { released().push_back(id_); }

std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<std::uint8_t> rgba, bool smooth) {
    return std::make_shared<Texture>(width, height, std::move(rgba), smooth);
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != pixels_.size()) throw std::invalid_argument("texture: new pixels do not match its size");
    pixels_ = std::move(rgba);
    ++version_;
}

std::vector<std::uint64_t> Texture::TakeReleased() {
    std::vector<std::uint64_t> taken;
    taken.swap(released());
    return taken;
}

}  // namespace engine
