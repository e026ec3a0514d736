/*
 * Pins down the edge cases of the Utility and Vector3Extensions helpers: parsing table cells, the
 * text form of string maps, map merging, random picks, device checks and small geometry and list
 * functions. The cases are independent and mostly compare a literal input with its exact result.
 * The device case also changes the engine's static screen size and offline switch, and calls
 * Initialize after each new size before asking again.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/platform/Application.h"
#include "frame/Utilities/Utility.h"
#include "frame/Utilities/Vector3Extensions.h"

using engine::Vector2;
using engine::Vector3;

TEST(UtilityTest, CellParsers) {
    struct IntCase {
        const char* text;
        int value;
    };
    // The fraction is cut off towards zero, so "-3.2" gives -3 and not -4. An empty cell and a
    // lone "-" both count as 0, and spaces around the number are ignored.
    for (IntCase c : {IntCase{"7.9", 7}, {"-", 0}, {"", 0}, {"-3.2", -3}, {" 12 ", 12}, {"+4", 4}, {"300", 300}}) {
        EXPECT_EQ(Utility::ToInt(c.text), c.value) << c.text;
    }
    // A point needs a digit before it, and trailing letters are an error instead of being cut off.
    for (const char* bad : {"abc", "1x", ".5", "-.5"}) EXPECT_THROW(Utility::ToInt(bad), FormatError) << bad;
    EXPECT_FLOAT_EQ(Utility::ToFloat("2.5"), 2.5f);
    EXPECT_FLOAT_EQ(Utility::ToFloat("-"), 0.0f);
    EXPECT_DOUBLE_EQ(Utility::ToDouble("1e3"), 1000.0);
    // A comma is refused, not read as a decimal point or as the end of the number 2.
    EXPECT_THROW(Utility::ToFloat("2,5"), FormatError);
    EXPECT_EQ(Utility::ToVector3("(1:2:3)"), (Vector3{1, 2, 3}));
    EXPECT_EQ(Utility::ToVector3("1.5:0:-2"), (Vector3{1.5f, 0, -2}));
    EXPECT_EQ(Utility::ToVector3("-"), Vector3{});
    EXPECT_THROW(Utility::ToVector3("1:2"), FormatError);
}

TEST(UtilityTest, StringMapTextForm) {
    StringMap map = {{"a", "1"}, {"b", "2"}};
    EXPECT_EQ(Utility::DictionaryToString(map), "a=1;b=2");
    EXPECT_EQ(Utility::StringToDictionary("a=1;b=2"), map);
    // "junk" has no equals sign and "c=1=2" has two; such entries are dropped without an error.
    EXPECT_EQ(Utility::StringToDictionary("a=1;junk;c=1=2;b=2"), map);
    // A repeated key, unlike a malformed entry, throws.
    EXPECT_THROW(Utility::StringToDictionary("a=1;a=2"), FormatError);
    EXPECT_EQ(Utility::TrimBundleVersionString(" 1.2.3 "), "123");
}

TEST(UtilityTest, MapHelpersAndRandomPick) {
    std::map<std::string, int> source = {{"a", 1}};
    std::map<std::string, int> more = {{"a", 9}, {"b", 2}};
    Utility::AddDictionaryElementInDictionary(source, &more);
    // The cast gives the template a map type to deduce, which a bare nullptr cannot; a null map
    // adds nothing.
    Utility::AddDictionaryElementInDictionary(source, static_cast<std::map<std::string, int>*>(nullptr));
    // A key already present keeps its value: "a" stays 1 although the second map holds 9.
    EXPECT_EQ(source, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(Utility::GetValue(source, std::string("zz")), 0);
    // The upper bound is excluded: 0 to 4 without 1 and 3 leaves 0, 2 and 4. The pick is random,
    // hence the repeated draws.
    for (int i = 0; i < 50; ++i) {
        int value = Utility::GetRandomValueExceptArray(0, 5, {1, 3});
        EXPECT_TRUE(value == 0 || value == 2 || value == 4) << value;
    }
    EXPECT_EQ(Utility::GetRandomValueExceptArray(0, 2, {0, 1}), 0);  // nothing left: no read outside
}

TEST(UtilityTest, DeviceChecks) {
    engine::Screen::SetSize(1125, 2436);
    Utility::Initialize();
    EXPECT_TRUE(Utility::IsIphoneX());
    EXPECT_TRUE(Utility::IsOldIphone());
    // The ratio is height over width, here about 2.165.
    EXPECT_NEAR(Utility::DeviceAspectRatio(), 2436.0f / 1125.0f, 1e-5);
    engine::Screen::SetSize(540, 960);
    Utility::Initialize();
    EXPECT_FALSE(Utility::IsIphoneX());
    engine::Application::SetOffline(true);
    EXPECT_FALSE(Utility::IsInternetAvailable());
    engine::Application::SetOffline(false);
    EXPECT_TRUE(Utility::IsInternetAvailable());
}

TEST(Vector3ExtensionsTest, SetsBoundsAndIndexing) {
    using namespace Vector3Extensions;
    EXPECT_EQ(SetY(Vector3{1, 2, 3}, 9), (Vector3{1, 9, 3}));
    // Compares absolute values, so -5 wins over 3 and comes back as 5.
    EXPECT_FLOAT_EQ(Max(Vector3{1, -5, 3}), 5.0f);
    // The corners are (0, 0, -2) and (2, 4, 0), so the size on z is a positive 2.
    engine::Bounds bounds = GetBounds({{0, 0, 0}, {2, 4, -2}});
    EXPECT_EQ(bounds.center, (Vector3{1, 2, -1}));
    EXPECT_EQ(bounds.size(), (Vector3{2, 4, 2}));
    EXPECT_EQ(GetCenter({}), Vector3{});
    // Sums 3 and 4 along the path; there is no closing side, which would add 5.
    EXPECT_FLOAT_EQ(GetTotalLength({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}), 7.0f);
    // Points 1 and 2 are equally close, and the first of them is taken.
    EXPECT_EQ(GetIndexOfClosestPoint({{5, 5}, {1, 1}, {1, 1}}, Vector2{0, 0}), 1);
    std::vector<int> values = {10, 20, 30};
    EXPECT_EQ(*GetAtIndexClamped(values, 7), 30);
    // Index 4 in three elements wraps to 1, and -1 wraps to the last, 2.
    EXPECT_EQ(*GetAtIndexWrapped(values, 4), 20);
    EXPECT_EQ(*GetAtIndexWrapped(values, -1), 30);
    // An empty list has no length to wrap by, so the answer is a null pointer.
    EXPECT_EQ(GetAtIndexWrapped(std::vector<int>{}, 3), nullptr);
    std::vector<int> shuffled = {1, 2, 3, 4, 5};
    Shuffle(shuffled);
    // The shuffled order is random; sorting shows that no element was lost or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<int>{1, 2, 3, 4, 5}));
}
