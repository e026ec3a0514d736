#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The 8-bit RGB pixels of a PNG file, rows from the top: a screenshot of the game read back (the tests check
// what a player would see in it).
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // Empty (width 0) when the file is missing or not a PNG.
    static PngImage Read(const std::string& file);
};

}  // namespace engine
