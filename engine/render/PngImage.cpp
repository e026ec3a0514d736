/*
 * Decodes a PNG with stb_image, compiled into this unit with only its PNG decoder, and copies the
 * pixels into a tightly packed vector.
 */
#include "engine/render/PngImage.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "engine/core/VendorHeadersBegin.h"
#include <stb_image.h>
#include "engine/core/VendorHeadersEnd.h"

namespace engine {

PngImage PngImage::Read(const std::string& file) {
    PngImage image;
    int channels = 0;
    // The last argument asks for three channels whatever the file holds, which the copy below
    // relies on.
    unsigned char* pixels = stbi_load(file.c_str(), &image.width, &image.height, &channels, 3);
    if (pixels == nullptr) return {};
    image.rgb.assign(pixels, pixels + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
    stbi_image_free(pixels);
    return image;
}

}  // namespace engine
