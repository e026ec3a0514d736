#pragma once
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"

// A reference content may leave out (an effect or a panel some scenes do not have). Code that finds it empty
// skips that part and says so once per component type and field, so that a missing part is seen in the log
// rather than guessed at from a dead effect.
class OptionalReference {
public:
    template <class Owner>
    static void WarnMissing(std::string_view field, std::string_view consequence) {
        Warn(engine::Registry::Instance().NameOf<Owner>(), field, consequence);
    }

    // Forgets what was said, so that a test sees the warning again.
    static void ResetWarnings();

private:
    static void Warn(const std::string& owner, std::string_view field, std::string_view consequence);
};
