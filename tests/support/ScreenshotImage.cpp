/*
 * Reads screenshots into packed RGB bytes and compares regions with a colour, and runs commands
 * under a virtual display. Share counts the pixels that Near accepts; RunInVirtualDisplay reads
 * the log back through ReadText to tell a display failure from a failure of the command.
 */
#include "support/ScreenshotImage.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/render/PngImage.h"

namespace testsupport {

ScreenshotImage ScreenshotImage::Load(const std::string& file) {
    engine::PngImage png = engine::PngImage::Read(file);
    ScreenshotImage shot;
    shot.width = png.width;
    shot.height = png.height;
    shot.rgb = std::move(png.rgb);
    return shot;
}

ScreenshotImage::Pixel ScreenshotImage::at(int x, int y) const {
    // Rows are stored from the top, three bytes a pixel: at width 100, pixel (2, 1) starts at (100
    // + 2) * 3 = 306. The coordinates must lie inside the image, as nothing checks them here.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool ScreenshotImage::Near(int x, int y, unsigned colour, int tolerance) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    // The colour is packed as 0xRRGGBB. Each channel must be within the tolerance on its own; the
    // differences aren't summed.
    const int r = static_cast<int>((colour >> 16) & 0xFF), g = static_cast<int>((colour >> 8) & 0xFF),
              b = static_cast<int>(colour & 0xFF);
    return std::abs(rgb[i] - r) <= tolerance && std::abs(rgb[i + 1] - g) <= tolerance &&
           std::abs(rgb[i + 2] - b) <= tolerance;
}

double ScreenshotImage::Share(double x0, double y0, double x1, double y1, unsigned colour, int tolerance) const {
    int hits = 0, all = 0;
    // The end edges are excluded, so boxes that share an edge count no pixel twice: at width 1280,
    // 0.25 to 0.5 covers columns 320 to 639.
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
        for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
            ++all;
            hits += Near(x, y, colour, tolerance) ? 1 : 0;
        }
    }
    // A box without pixels, as in an image that failed to load, gives 0 instead of dividing by
    // zero.
    return all ? static_cast<double>(hits) / all : 0.0;
}

bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

namespace {

// Where this process starts looking for a free display: tests started at the same moment would otherwise all
// find the same lowest free number, and all but one of their displays would fail.
int FirstDisplayNumber() { return 200 + static_cast<int>(getpid() % 20000); }

bool DisplayDidNotStart(const std::string& log) {
    const std::string text = ReadText(log);
    return text.find("Xvfb failed to start") != std::string::npos ||
           text.find("cannot start the display") != std::string::npos ||
           text.find("cannot open a window") != std::string::npos;
}

}  // namespace

int RunInVirtualDisplay(const std::string& command, const std::string& log, const std::string& screen) {
    // -n sets the first display number and -a moves on from it when taken: process 12345 starts at
    // 200 + 12345 = 12545. Each run overwrites the log, so the check below sees only the latest
    // attempt.
    const std::string line = "xvfb-run -n " + std::to_string(FirstDisplayNumber()) + " -a -s '-screen 0 " + screen +
                             "' " + command + " 2> " + log;
    int code = -1;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int status = std::system(line.c_str());
        // A status that isn't a normal exit, such as a shell ended by a signal, becomes -1.
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Only a display failure is retried, up to three runs in all; any other failure is the
        // command's own result and is returned at once.
        if (code == 0 || !DisplayDidNotStart(log)) break;
    }
    return code;
}

std::string ReadText(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
