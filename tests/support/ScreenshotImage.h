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
// Runs a shell command inside a virtual X display of the given screen ("WIDTHxHEIGHTxDEPTH"), with the standard
// error of the display and of the command in `log`, and returns the command's exit code. Each test process
// searches for a free display from a number of its own, so parallel tests rarely reach for the same one; a run
// whose display still did not start (the game could not open it) is tried again, since that is the machine's
// failure, not the game's.
int RunInVirtualDisplay(const std::string& command, const std::string& log,
                        const std::string& screen = "1280x1024x24");
// The whole of a text file (empty when it cannot be read): the game's log, for a failure's message.
std::string ReadText(const std::string& file);

}  // namespace testsupport
