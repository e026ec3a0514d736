#pragma once
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace engine {

// Reads JSON text into a Value without recursion, so that no file can exhaust the stack however deep it nests.
// Every mistake is a ContentError naming `file`: malformed text (with its line and column), nesting deeper
// than kMaxDepth, and numbers a Value cannot hold (past the range of a double, or a whole number past 64 bits)
// with the JSON path of the value.
class JsonValueReader {
public:
    static constexpr int kMaxDepth = 256;

    static Value Read(std::string_view text, const std::string& file);
};

}  // namespace engine
