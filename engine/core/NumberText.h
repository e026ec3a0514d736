#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Real numbers as text, the same on every machine and toolchain: the decimal point is always '.', whatever the
// locale, and a number written reads back as exactly the same value. The save and the meta data keep their
// numbers in this form.
//
// Reading takes the whole text and nothing else: an optional '-', digits with an optional fraction (".5" and
// "5." too), an optional exponent; "inf", "infinity" and "nan" in any case. No spaces, no '+', no hexadecimal.
// A value past the type's range (1e999, or 1e-999 that would vanish to zero) reads as nothing.
//
// Writing gives the shortest text that reads back exactly, in plain or exponent form, whichever is shorter
// (plain on a tie): 100 is "100", 100000 is "1e+05", 0.5 is "0.5", 0.0001 is "1e-04".
class NumberText {
public:
    static std::optional<double> ParseDouble(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::string Format(double value);
    static std::string Format(float value);
};

}  // namespace engine
