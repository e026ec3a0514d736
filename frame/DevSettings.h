#pragma once
#include <optional>

// What developer mode (--dev) allows in this run: the debug keys and test aids, and starting at a later level.
struct DevSettings {
    static inline bool Enabled = false;
    // Start as if this many levels had been completed.
    static inline std::optional<int> StartLevel;
};
