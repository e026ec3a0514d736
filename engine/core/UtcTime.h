#pragma once
#include <ctime>
#include <string>

namespace engine {

// A moment in UTC written with a strftime format ("%Y%m%dT%H%M%SZ" for file names, "%Y-%m-%d" for dates).
std::string UtcText(std::time_t moment, const char* format);
inline std::string UtcNowText(const char* format) { return UtcText(std::time(nullptr), format); }

}  // namespace engine
