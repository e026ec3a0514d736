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
    struct Pixel {
        int r, g, b;
        int luma() const { return (r * 30 + g * 59 + b * 11) / 100; }
    };
    Pixel at(int x, int y) const;
    bool Near(int x, int y, unsigned colour, int tolerance) const;
    // The share of a box of pixels (fractions of the screen, from the top left) near a colour.
    double Share(double x0, double y0, double x1, double y1, unsigned colour, int tolerance = 28) const;
};

// Whether xvfb-run is installed (screenshot tests skip without it).
bool HaveXvfb();
// Runs a shell command that starts a virtual display (xvfb-run -a ...) and returns its exit code. Displays started
// at the same moment by tests running in parallel may clash: a run that did not get one is tried again.
int RunInVirtualDisplay(const std::string& command);
// The whole of a text file (empty when it cannot be read): the game's log, for a failure's message.
std::string ReadText(const std::string& file);

}  // namespace testsupport
