#pragma once
#include <string>
#include <vector>

namespace testsupport {

// A PNG screenshot read back for assertions on what a player sees (colours in regions), never exact pixels.
struct ScreenshotImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // Empty (width 0) when the file cannot be read.
    static ScreenshotImage Load(const std::string& file);
    bool Near(int x, int y, unsigned colour, int tolerance) const;
    // The share of a box of pixels (fractions of the screen, from the top left) near a colour.
    double Share(double x0, double y0, double x1, double y1, unsigned colour, int tolerance = 28) const;
};

// Whether xvfb-run is installed (screenshot tests skip without it).
bool HaveXvfb();

}  // namespace testsupport
