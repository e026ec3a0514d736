/*
 * Draws 128 random bits from a generator of its own, sets the version and variant bits and prints
 * them as hexadecimal groups.
 */
#include "engine/sdk/Uuid.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <random>

namespace engine::sdk {

std::string NewUuid() {
    // The generator is shared by all callers and changes with each draw, so both draws are made
    // under this lock; the formatting needs only local values.
    static std::mutex mutex;
    static std::mt19937_64 generator{[] {
        std::random_device entropy;
        std::seed_seq seed{entropy(), entropy(), entropy(), entropy(), entropy(), entropy()};
        return std::mt19937_64(seed);
    }()};
    std::uint64_t high = 0, low = 0;
    {
        std::lock_guard lock(mutex);
        high = generator();
        low = generator();
    }
    // Replaces bits 12 to 15 of the upper half, so the third group always starts with the digit 4.
    high = (high & ~0xF000ULL) | 0x4000ULL;                 // version 4
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b.
    low = (low & ~(0x3ULL << 62)) | (0x2ULL << 62);         // RFC 4122 variant
    // 32 digits, 4 hyphens and the closing zero.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
    return text;
}

}  // namespace engine::sdk
