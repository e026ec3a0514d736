#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wshadow=local"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/core/Value.h"
#include "support/TempDir.h"

// The UI demo screen as a player sees it, drawn by the game in a virtual X display.
namespace {

bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

int RunCommand(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool Near(int x, int y, unsigned colour, int tolerance) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        const int r = static_cast<int>((colour >> 16) & 0xFF), g = static_cast<int>((colour >> 8) & 0xFF), b = static_cast<int>(colour & 0xFF);
        return std::abs(rgb[i] - r) <= tolerance && std::abs(rgb[i + 1] - g) <= tolerance && std::abs(rgb[i + 2] - b) <= tolerance;
    }
    // The share of a box of pixels (given as fractions of the screen, from the top left) near a colour.
    double Share(double x0, double y0, double x1, double y1, unsigned colour, int tolerance = 28) const {
        int hits = 0, all = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                ++all;
                hits += Near(x, y, colour, tolerance) ? 1 : 0;
            }
        }
        return all ? static_cast<double>(hits) / all : 0.0;
    }
};

Shot Load(const std::string& file) {
    Shot shot;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &shot.width, &shot.height, &channels, 3);
    if (data) {
        shot.rgb.assign(data, data + static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height) * 3);
        stbi_image_free(data);
    }
    return shot;
}

class UiScreenshotTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    }
    testsupport::TempDir dir;
};

}  // namespace

TEST_P(UiScreenshotTest, TheDemoScreenShowsItsPanelsAndText) {
    const auto [width, height] = GetParam();
    const std::string shot = dir.str() + "/ui.png", report = dir.str() + "/report.json";
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const int code = RunCommand("xvfb-run -a -s '-screen 0 1280x2048x24' " + std::string(CRUSHWELL_EXE) +
                                " --scene UiDemo --frames 3 --size " + size + " --screenshot " + shot + " --report " +
                                report + " 2> " + dir.str() + "/log.txt");
    ASSERT_EQ(code, 0) << ReadAll(dir.str() + "/log.txt");
    const Shot image = Load(shot);
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);

    // Panels where the layout puts them (fractions of the screen, from the top left).
    EXPECT_GT(image.Share(0.40, 0.030, 0.60, 0.075, 0xFF7A2F), 0.25) << "the orange level badge";
    EXPECT_GT(image.Share(0.20, 0.110, 0.48, 0.135, 0xFFD23A), 0.40) << "the yellow half of the progress bar";
    EXPECT_LT(image.Share(0.55, 0.110, 0.75, 0.135, 0xFFD23A), 0.02) << "the empty half of the progress bar";
    EXPECT_GT(image.Share(0.86, 0.165, 0.95, 0.205, 0x3D9BFF), 0.30) << "the blue settings button";
    EXPECT_GT(image.Share(0.80, 0.72, 0.92, 0.78, 0x35C96A), 0.30) << "the green gear button";
    EXPECT_GT(image.Share(0.80, 0.83, 0.92, 0.89, 0xFF5A5F), 0.30) << "the red gear button";

    // Text: white letters with their dark outline in the prompt, and white letters on the badge.
    EXPECT_GT(image.Share(0.10, 0.57, 0.90, 0.64, 0xFFFFFF, 16), 0.12) << "the letters of TAP TO PLAY";
    EXPECT_GT(image.Share(0.10, 0.57, 0.90, 0.64, 0x1B2440, 30), 0.06) << "the outline of TAP TO PLAY";
    EXPECT_GT(image.Share(0.40, 0.035, 0.60, 0.07, 0xFFFFFF, 24), 0.10) << "LEVEL 1 on its badge";

    // The whole screen of UI is batched: it costs at most a draw call or two over the demo street (whose
    // breakable buildings may draw more than the UI demo's plain ones).
    if (width != 540) return;
    const std::string streetReport = dir.str() + "/street.json";
    ASSERT_EQ(RunCommand("xvfb-run -a " + std::string(CRUSHWELL_EXE) + " --scene Demo --frames 3 --report " +
                         streetReport + " 2> /dev/null"),
              0);
    const double withUi = engine::Value::Parse(ReadAll(report), report).find("draw_calls_mean")->asNumber();
    const double street = engine::Value::Parse(ReadAll(streetReport), streetReport).find("draw_calls_mean")->asNumber();
    EXPECT_LE(withUi - street, 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UiScreenshotTest, ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}),
                         [](const auto& param) {
                             return std::to_string(param.param.first) + "x" + std::to_string(param.param.second);
                         });
