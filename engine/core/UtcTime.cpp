/*
 * Formats a moment as UTC text, independent of the machine's time zone.
 */
#include "engine/core/UtcTime.h"

namespace engine {

std::string UtcText(std::time_t moment, const char* format) {
    std::tm parts{};
    gmtime_r(&moment, &parts);
    char text[64];
    // A result of more than 63 characters does not fit: strftime then returns 0 and the text is
    // empty.
    const std::size_t length = std::strftime(text, sizeof text, format, &parts);
    return std::string(text, length);
}

}  // namespace engine
