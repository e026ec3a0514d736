/*
 * Writes small files to a temporary directory and reads them back through PngImage, once for a
 * good picture and once for files that cannot be read, which must give an empty image and no
 * exception.
 */
#include <gtest/gtest.h>

#include "engine/render/PngImage.h"
#include "support/TempDir.h"

using engine::PngImage;

namespace {

// A 2 x 2 RGB picture: red, blue over green, white.
const unsigned char kTwoByTwo[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xfd, 0xd4, 0x9a, 0x73, 0x00, 0x00, 0x00, 0x12, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0x00, 0x04, 0xff, 0x41, 0xe8, 0xff, 0xff, 0xff, 0x00, 0x1f, 0xee,
    0x05, 0xfb, 0x6d, 0xdc, 0xce, 0xad, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

}  // namespace

TEST(PngImageTest, ReadsRgbRowsFromTheTop) {
    testsupport::TempDir dir;
    // The length is passed because the bytes contain zeros, at which a plain C string would end.
    std::string file = dir.Write("shot.png", std::string(reinterpret_cast<const char*>(kTwoByTwo), sizeof kTwoByTwo));
    PngImage image = PngImage::Read(file);
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.rgb, (std::vector<std::uint8_t>{255, 0, 0, 0, 0, 255, 0, 255, 0, 255, 255, 255}));
}

TEST(PngImageTest, AMissingOrDamagedFileReadsEmpty) {
    testsupport::TempDir dir;
    // The first 40 bytes still begin like a picture, so the reader must notice the missing rest.
    std::string cut = dir.Write("cut.png", std::string(reinterpret_cast<const char*>(kTwoByTwo), 40));
    for (const std::string& file : {dir.str() + "/none.png", dir.Write("text.png", "not a picture"), cut}) {
        PngImage image = PngImage::Read(file);
        EXPECT_EQ(image.width, 0) << file;
        EXPECT_TRUE(image.rgb.empty()) << file;
    }
}
