/*
 * Checks reading doubles and floats from text and writing them back, with tables of fixed cases
 * and with 20000 seeded random patterns held against std::to_chars. Reading gives an empty
 * optional for refused text, so the tests settle whether there is a value before they compare it.
 * The last test changes the numeric locale, which the whole process shares, and has to put it back
 * for the tests that run after it.
 */
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace engine {
namespace {

TEST(NumberText, ReadsTheAcceptedFormsAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Numbers out of range are refused at both ends: 1e-999 does not turn into zero, while
    // 4.9e-324, the smallest subnormal double, still reads.
    const Case cases[] = {
        {"0", 0.0},          {"-0", -0.0},        {"12", 12.0},         {"-12.5", -12.5},   {".5", 0.5},
        {"5.", 5.0},         {"1e3", 1000.0},     {"1E+3", 1000.0},     {"2.5e-3", 0.0025}, {"007", 7.0},
        {"4.9e-324", 4.9e-324}, {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"", std::nullopt},  {"-", std::nullopt}, {".", std::nullopt},  {"+1", std::nullopt},
        {" 1", std::nullopt}, {"1 ", std::nullopt}, {"1,5", std::nullopt}, {"1e", std::nullopt},
        {"1e+", std::nullopt}, {"0x10", std::nullopt}, {"1.2.3", std::nullopt}, {"abc", std::nullopt},
        {"1e999", std::nullopt}, {"-1e999", std::nullopt}, {"1e-999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> read = NumberText::ParseDouble(c.text);
        // Past this line both sides hold a value or both are empty, so the dereferences below
        // cannot meet an empty optional.
        ASSERT_EQ(read.has_value(), c.value.has_value());
        if (!read) continue;
        EXPECT_EQ(*read, *c.value);
        // 0.0 == -0.0 holds, so only the sign bit shows whether "-0" kept its sign.
        EXPECT_EQ(std::signbit(*read), std::signbit(*c.value));
    }
}

TEST(NumberText, ReadsInfinityAndNotANumberInAnyCase) {
    EXPECT_EQ(NumberText::ParseDouble("inf"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(NumberText::ParseDouble("-Infinity"), -std::numeric_limits<double>::infinity());
    // NaN is unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(*NumberText::ParseDouble("NaN")));
    EXPECT_FALSE(NumberText::ParseDouble("infin"));
    EXPECT_EQ(NumberText::ParseFloat("INF"), std::numeric_limits<float>::infinity());
}

TEST(NumberText, FloatsRoundToTheNearestFloatAndStopAtTheirRange) {
    EXPECT_EQ(NumberText::ParseFloat("0.1"), 0.1f);
    EXPECT_EQ(NumberText::ParseFloat("3.4028235e38"), std::numeric_limits<float>::max());
    // A double could hold 1e39, but the largest float is about 3.4e38.
    EXPECT_FALSE(NumberText::ParseFloat("1e39"));
    EXPECT_FALSE(NumberText::ParseFloat("1e-50"));
}

TEST(NumberText, WritesTheShortestFormThatReadsBack) {
    struct Case {
        double value;
        const char* text;
    };
    // The shorter of the plain and the exponent form wins: 100000 takes six characters and 1e+05
    // five. On a tie the plain form stays, as with 0.001 against 1e-03.
    const Case cases[] = {
        {0.0, "0"},        {-0.0, "-0"},         {100.0, "100"},      {100000.0, "1e+05"}, {123456.0, "123456"},
        {0.5, "0.5"},      {0.0001, "1e-04"},    {0.001, "0.001"},    {-2.5, "-2.5"},      {0.1, "0.1"},
        {1e22, "1e+22"},   {1.5e300, "1.5e+300"}, {5e-324, "5e-324"}, {1.0 / 3.0, "0.3333333333333333"},
        {std::numeric_limits<double>::infinity(), "inf"}, {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText::Format(c.value), c.text) << c.text;
    EXPECT_EQ(NumberText::Format(std::nan("")), "nan");
    // Widened to double first, the same value would need 0.10000000149011612.
    EXPECT_EQ(NumberText::Format(0.1f), "0.1");
    EXPECT_EQ(NumberText::Format(16777216.0f), "16777216");
    EXPECT_EQ(NumberText::Format(std::numeric_limits<float>::max()), "3.4028235e+38");
}

// The standard library's shortest form is the reference where the toolchain has it.
TEST(NumberText, WritesWhatTheStandardShortestFormWritesAndReadsItBackExactly) {
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 bits(20261225);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t pattern = bits();
        double value = 0;
        std::memcpy(&value, &pattern, sizeof value);
        if (!std::isfinite(value)) continue;
        // Raw bit patterns seldom give everyday sizes, so odd rounds use 0 to 999999 scaled by a
        // power of two from -20 to 19.
        if (i % 2) value = std::ldexp(static_cast<double>(pattern % 1000000), static_cast<int>(pattern % 40) - 20);
        char expected[64];
        // to_chars writes no terminating zero, so the text is bounded by the end pointer.
        const auto end = std::to_chars(expected, expected + sizeof expected, value).ptr;
        const std::string text = NumberText::Format(value);
        ASSERT_EQ(text, std::string(expected, end));
        ASSERT_EQ(NumberText::ParseDouble(text), value) << text;

        const float single = static_cast<float>(value);
        if (!std::isfinite(single)) continue;
        const auto singleEnd = std::to_chars(expected, expected + sizeof expected, single).ptr;
        ASSERT_EQ(NumberText::Format(single), std::string(expected, singleEnd));
        ASSERT_EQ(NumberText::ParseFloat(NumberText::Format(single)), single);
    }
}

// A player whose system writes "2,5" gets the same save as everyone else.
TEST(NumberText, IgnoresALocaleWithADecimalComma) {
    // Copied into a string, because a later setlocale call may overwrite the buffer this pointer
    // refers to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    // Which names are installed differs between systems. An unknown one returns null and leaves
    // the locale as it was.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "nl_NL.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            comma = name;
            break;
        }
    }
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    // The results are gathered under the comma locale and checked only after it is restored, so
    // the checks themselves run under the usual one.
    const std::string written = NumberText::Format(2.5);
    const std::optional<double> read = NumberText::ParseDouble("2.5");
    const std::optional<double> commaRead = NumberText::ParseDouble("2,5");
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(written, "2.5");
    EXPECT_EQ(read, 2.5);
    EXPECT_FALSE(commaRead);
}

}  // namespace
}  // namespace engine
