#include "engine/core/NumberText.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at;
}

// True when the text is a decimal number of the accepted form; `point` is where its '.' is (npos for none).
bool IsDecimal(std::string_view text, std::size_t& point) {
    std::size_t at = text.empty() || text[0] != '-' ? 0 : 1;
    const std::size_t wholeStart = at;
    at = SkipDigits(text, at);
    std::size_t digits = at - wholeStart;
    point = std::string_view::npos;
    if (at < text.size() && text[at] == '.') {
        point = at;
        const std::size_t fractionStart = ++at;
        at = SkipDigits(text, at);
        digits += at - fractionStart;
    }
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        const std::size_t exponentStart = at;
        at = SkipDigits(text, at);
        if (at == exponentStart) return false;
    }
    return at == text.size();
}

// Infinity or not-a-number spelt out, with an optional '-'.
std::optional<double> SpecialValue(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    double value = 0;
    if (EqualsIgnoringCase(text, "inf") || EqualsIgnoringCase(text, "infinity")) {
        value = HUGE_VAL;
    } else if (EqualsIgnoringCase(text, "nan")) {
        value = std::nan("");
    } else {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// The C library's reader does the exact rounding; it is handed the text with the locale's own decimal point.
template <class Number, class Reader>
std::optional<Number> Parse(std::string_view text, Reader read) {
    std::size_t point = 0;
    if (!IsDecimal(text, point)) {
        auto special = SpecialValue(text);
        if (!special) return std::nullopt;
        return static_cast<Number>(*special);
    }
    std::string copy;
    if (point == std::string_view::npos) {
        copy.assign(text);
    } else {
        copy.assign(text.substr(0, point));
        copy += std::localeconv()->decimal_point;
        copy.append(text.substr(point + 1));
    }
    errno = 0;
    char* end = nullptr;
    const Number value = read(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return std::nullopt;
    return value;
}

// A value's significant digits and the power of ten of the first one: digits "125", exponent 1 is 12.5.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Reads printf's "%.Ne" form without assuming which character its decimal point is.
Decimal ReadScientific(const char* text) {
    Decimal decimal;
    if (*text == '-') {
        decimal.negative = true;
        ++text;
    }
    for (; *text && *text != 'e'; ++text) {
        if (IsDigit(*text)) decimal.digits += *text;
    }
    if (*text == 'e') decimal.exponent = std::atoi(text + 1);
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
    return decimal;
}

// A whole number in plain form shows all its digits exactly (1553795840, not the shortest 1553795800): the
// standard's shortest form does the same.
std::string PlainForm(const Decimal& decimal, double value) {
    const int count = static_cast<int>(decimal.digits.size());
    std::string text = decimal.negative ? "-" : "";
    if (decimal.exponent >= count - 1) {
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        text += whole;
    } else if (decimal.exponent >= 0) {
        text += decimal.digits.substr(0, static_cast<std::size_t>(decimal.exponent) + 1);
        text += '.';
        text += decimal.digits.substr(static_cast<std::size_t>(decimal.exponent) + 1);
    } else {
        text += "0.";
        text.append(static_cast<std::size_t>(-decimal.exponent - 1), '0');
        text += decimal.digits;
    }
    return text;
}

std::string ExponentForm(const Decimal& decimal) {
    std::string text = decimal.negative ? "-" : "";
    text += decimal.digits[0];
    if (decimal.digits.size() > 1) {
        text += '.';
        text += decimal.digits.substr(1);
    }
    const int magnitude = std::abs(decimal.exponent);
    text += decimal.exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return text;
}

// The fewest significant digits that read back as the same value: printf rounds exactly to each count, so the
// first count that reads back is the shortest, and its digits are the closest of that length.
template <class Number>
std::string FormatShortest(Number value, int maxDigits, std::optional<Number> (*parse)(std::string_view)) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char text[64];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
        const Decimal decimal = ReadScientific(text);
        std::string exponent = ExponentForm(decimal);
        if (digits < maxDigits && parse(exponent) != value) continue;
        std::string plain = PlainForm(decimal, static_cast<double>(value));
        return exponent.size() < plain.size() ? exponent : plain;
    }
    return {};
}

}  // namespace

std::optional<double> NumberText::ParseDouble(std::string_view text) {
    return Parse<double>(text, [](const char* start, char** end) { return std::strtod(start, end); });
}

std::optional<float> NumberText::ParseFloat(std::string_view text) {
    return Parse<float>(text, [](const char* start, char** end) { return std::strtof(start, end); });
}

std::string NumberText::Format(double value) { return FormatShortest<double>(value, 17, &NumberText::ParseDouble); }

std::string NumberText::Format(float value) { return FormatShortest<float>(value, 9, &NumberText::ParseFloat); }

}  // namespace engine
