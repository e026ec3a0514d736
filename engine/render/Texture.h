#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// An RGBA image (8 bits a channel, rows bottom to top) that the renderer uploads on first use: font atlases,
// generated sprites. Shared by handle; freed with its last one.
class Texture {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, bool smooth = true);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    static std::shared_ptr<Texture> Create(int width, int height, std::vector<std::uint8_t> rgba, bool smooth = true);

    int width() const { return width_; }
    int height() const { return height_; }
    bool smooth() const { return smooth_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Replaces the pixels (same size); the renderer uploads them again.
    void SetPixels(std::vector<std::uint8_t> rgba);
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }
    static std::vector<std::uint64_t> TakeReleased();

private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    bool smooth_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
