#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "engine/core/Math.h"

namespace engine {

// A digest of what a graphic draws from (colours, text, sizes, sprite...), FNV-1a over the values' bytes, so that
// the UI can tell a graphic that looks as it did from one that changed without drawing it.
class DrawDigest {
public:
    DrawDigest& Add(std::string_view text) {
        Bytes(text.data(), text.size());
        return Add(text.size());
    }
    template <class T>
    DrawDigest& Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&value, sizeof value);
        return *this;
    }
    // Never 0, which means "unknown: draw it afresh".
    std::uint64_t value() const { return hash_ == 0 ? 1 : hash_; }

private:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
    }
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace engine
