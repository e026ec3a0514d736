/*
 * Checks that typed values written through DatabaseManager come back unchanged from the text store
 * behind engine::Prefs, and which stored texts make a getter return the caller's default instead.
 * The fixture gives its tests a ScopedPrefs to work in, and two helpers go around the manager
 * straight to the store. With them a test can compare the exact text a setter wrote, or plant text
 * that no setter would write and then read it through a getter. The last test swaps in a store
 * that refuses writes, to see that the setters report it.
 */
#include "data/DatabaseManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ScopedTimeZone.h"
#include "engine/prefs/Prefs.h"

namespace Keel::Database {
namespace {

// GoogleTest builds a new fixture object for each test, so prefs_ is constructed anew each time.
// The first test depends on this: it expects CurrentLevel to be missing before anything is
// written.
class DatabaseManagerTest : public ::testing::Test {
protected:
    // What the store holds for a key, as text.
    static std::optional<std::string> Stored(std::string_view key) {
        // The optional keeps a missing key apart from a stored empty text, which a getter with a
        // default can hide.
        return engine::Prefs::Current().Get(key);
    }
    static void Store(std::string_view key, std::string_view text) {
        // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this
        // helper; the calling test runs on.
        ASSERT_TRUE(engine::Prefs::Current().Set(key, text));
    }

    engine::ScopedPrefs prefs_;
};

TEST_F(DatabaseManagerTest, IntStartsAtTheDefaultAndKeepsWhatIsSet) {
    EXPECT_EQ(DatabaseManager::GetInt("CurrentLevel", 0), 0);
    EXPECT_FALSE(DatabaseManager::HasKey("CurrentLevel")) << "reading writes nothing";
    ASSERT_TRUE(DatabaseManager::SetInt("CurrentLevel", 5));
    EXPECT_EQ(DatabaseManager::GetInt("CurrentLevel", 0), 5);
    EXPECT_EQ(Stored("CurrentLevel"), std::optional<std::string>("5"));

    // The default 99 is not among these values, so a getter that fell back to it could not pass
    // for one that read the number.
    for (int value : {0, 17, -3, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        ASSERT_TRUE(DatabaseManager::SetInt("n", value));
        EXPECT_EQ(DatabaseManager::GetInt("n", 99), value);
    }
    // The loop ends on the largest int, so that is the text the key still holds here.
    EXPECT_EQ(Stored("n"), std::optional<std::string>("2147483647"));
    ASSERT_TRUE(DatabaseManager::SetInt("n", -3));
    EXPECT_EQ(Stored("n"), std::optional<std::string>("-3"));
}

TEST_F(DatabaseManagerTest, ReadsTheStoreEveryTime) {
    ASSERT_TRUE(DatabaseManager::SetInt("Brick", 1));
    // Written behind the manager's back: a value remembered from SetInt would still answer 1.
    Store("Brick", "7");
    EXPECT_EQ(DatabaseManager::GetInt("Brick", 0), 7);
}

// Text that is empty or not a number of the asked type (a hand-edited save) reads as the default.
TEST_F(DatabaseManagerTest, NumberReadersGiveTheDefaultForTextThatIsNoNumber) {
    // The whole text has to be a plain decimal int. "5abc" and "5.0" begin with a usable 5, " 5"
    // and "+5" would pass strtol, and 99999999999 has only digits but lies beyond the int range;
    // all of them must give 42.
    const char* notInts[] = {"", "abc", "5abc", " 5", "5 ", "5.0", "+5", "0x10", "1e3", "99999999999", "--1"};
    for (const char* text : notInts) {
        SCOPED_TRACE(text);
        Store("k", text);
        EXPECT_EQ(DatabaseManager::GetInt("k", 42), 42);
    }
    // 1e400 is above the largest double, about 1.8e308, and 0x1p3 is a hexadecimal float worth 8.
    // Both count as no number here, as does a comma used as the decimal point.
    const char* notDoubles[] = {"", "abc", "1.5x", "1,5", "1e400", "0x1p3", " 2"};
    for (const char* text : notDoubles) {
        SCOPED_TRACE(text);
        Store("k", text);
        // 4.25 has an exact binary form in both types, so plain equality is enough.
        EXPECT_EQ(DatabaseManager::GetDouble("k", 4.25), 4.25);
        EXPECT_EQ(DatabaseManager::GetFloat("k", 4.25f), 4.25f);
    }
    // The same text gives different answers by type: 1e39 is above the largest float, about
    // 3.4e38, but well inside the range of a double.
    Store("k", "1e39");
    EXPECT_EQ(DatabaseManager::GetFloat("k", 1.0f), 1.0f) << "too large for a 32-bit float";
    EXPECT_EQ(DatabaseManager::GetDouble("k", 1.0), 1e39);
    EXPECT_EQ(DatabaseManager::GetDouble("missing", 2.5), 2.5);
}

TEST_F(DatabaseManagerTest, DoublesReadBackExactly) {
    // These need up to 17 significant digits to come back bit for bit, and they include both ends
    // of the range, a subnormal and the infinities. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, so the literal is already rounded to 9007199254740992 before it is stored.
    const double values[] = {0.1,
                             1.0 / 3.0,
                             -2.5,
                             123456789.123456789,
                             1e300,
                             -1e-300,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::epsilon(),
                             9007199254740993.0,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (double value : values) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(DatabaseManager::SetDouble("Cash", value));
        EXPECT_EQ(DatabaseManager::GetDouble("Cash", 0.0), value) << "stored as " << *Stored("Cash");
    }
    // -0.0 == 0.0 is true, so an equality check would miss a lost minus sign. The default 1.0 has
    // a clear sign bit and would fail here.
    ASSERT_TRUE(DatabaseManager::SetDouble("Cash", -0.0));
    EXPECT_TRUE(std::signbit(DatabaseManager::GetDouble("Cash", 1.0)));
    // NaN is unequal even to itself, so it can only be checked with isnan.
    ASSERT_TRUE(DatabaseManager::SetDouble("Cash", std::numeric_limits<double>::quiet_NaN()));
    EXPECT_TRUE(std::isnan(DatabaseManager::GetDouble("Cash", 1.0)));
}

TEST_F(DatabaseManagerTest, FloatsReadBackExactly) {
    // 16777215 is 2^24 - 1 and 3.4028235e38f is the largest float. Nine significant digits are
    // enough to tell any two floats apart.
    const float values[] = {0.1f,
                            1.0f / 3.0f,
                            16777215.0f,
                            3.4028235e38f,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            -7.25f};
    for (float value : values) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(DatabaseManager::SetFloat("SPEED_Reward", value));
        EXPECT_EQ(DatabaseManager::GetFloat("SPEED_Reward", 0.0f), value)
            << "stored as " << *Stored("SPEED_Reward");
    }
}

TEST_F(DatabaseManagerTest, BoolIsTrueExactlyWhenTheStoredIntegerIsOne) {
    // Nothing is stored yet, so each default comes straight back.
    EXPECT_TRUE(DatabaseManager::GetBool("HapticEnabled", true));
    EXPECT_FALSE(DatabaseManager::GetBool("HapticEnabled", false));
    ASSERT_TRUE(DatabaseManager::SetBool("HapticEnabled", false));
    EXPECT_EQ(Stored("HapticEnabled"), std::optional<std::string>("0"));
    EXPECT_FALSE(DatabaseManager::GetBool("HapticEnabled", true));
    ASSERT_TRUE(DatabaseManager::SetBool("HapticEnabled", true));
    EXPECT_EQ(Stored("HapticEnabled"), std::optional<std::string>("1"));
    EXPECT_TRUE(DatabaseManager::GetBool("HapticEnabled", false));

    // One stored text and the answer expected under each default. Equal answers mean the text
    // decided; differing answers mean the default came through.
    struct Case {
        const char* stored;
        bool withDefaultTrue, withDefaultFalse;
    };
    // "2" and "-1" are valid integers other than 1, so they read as false even when the default is
    // true. "" and "true" are no integers, so the default stands.
    for (Case c : {Case{"2", false, false}, Case{"-1", false, false}, Case{"0", false, false},
                   Case{"1", true, true}, Case{"", true, false}, Case{"true", true, false}}) {
        SCOPED_TRACE(c.stored);
        Store("SoundEnabled", c.stored);
        EXPECT_EQ(DatabaseManager::GetBool("SoundEnabled", true), c.withDefaultTrue);
        EXPECT_EQ(DatabaseManager::GetBool("SoundEnabled", false), c.withDefaultFalse);
    }
}

TEST_F(DatabaseManagerTest, StringKeepsAStoredEmptyText) {
    EXPECT_EQ(DatabaseManager::GetString("name", "x"), "x");
    // An empty text is a real value for strings, whereas the number readers treat it as missing.
    ASSERT_TRUE(DatabaseManager::SetString("name", ""));
    EXPECT_EQ(DatabaseManager::GetString("name", "x"), "");
    // The literal is split because a hexadecimal escape takes in every hex digit that follows:
    // without the break, the letter e would join \x9F. The bytes are UTF-8 and must come back
    // unchanged.
    ASSERT_TRUE(DatabaseManager::SetString("name",
                                           "Gr\xC3\xB6\xC3\x9F"
                                           "e"));
    EXPECT_EQ(DatabaseManager::GetString("name", "x"),
              "Gr\xC3\xB6\xC3\x9F"
              "e");
}

TEST_F(DatabaseManagerTest, RemoveKeyForgetsTheValue) {
    // Removing a key that was never there still counts as success.
    EXPECT_TRUE(DatabaseManager::RemoveKey("absent"));
    ASSERT_TRUE(DatabaseManager::SetInt("PowerLevel", 3));
    EXPECT_TRUE(DatabaseManager::HasKey("PowerLevel"));
    ASSERT_TRUE(DatabaseManager::RemoveKey("PowerLevel"));
    EXPECT_FALSE(DatabaseManager::HasKey("PowerLevel"));
    EXPECT_EQ(DatabaseManager::GetInt("PowerLevel", 0), 0);
    EXPECT_TRUE(DatabaseManager::Save());
}

TEST_F(DatabaseManagerTest, TimeRoundTripsInBothKinds) {
    // A local time is stored through the zone's offset, so the zone is fixed before any local
    // value is made. On this day central Europe moves to summer time at 01:00 universal time, half
    // an hour before the moment tested.
    test::ScopedTimeZone zone(test::kCentralEurope);
    const DateTime fallback = DateTime::FromCivil(2001, 1, 1);
    // The extra 1234567 ticks are a fraction of a second, which has to survive as well.
    const DateTime utc(DateTime::FromCivil(2024, 3, 31, 1, 30, 0, DateTimeKind::Utc).Ticks() + 1234567,
                       DateTimeKind::Utc);
    const DateTime local(DateTime::FromCivil(2024, 3, 31, 3, 30, 0, DateTimeKind::Local).Ticks() + 1234567,
                         DateTimeKind::Local);
    // The local value goes last because the check after the loop reads the text it left behind.
    for (const DateTime& value : {utc, local}) {
        SCOPED_TRACE(value.ToIsoString());
        ASSERT_TRUE(DatabaseManager::SetTime("LastOpened", value));
        EXPECT_EQ(DatabaseManager::GetTime("LastOpened", fallback), value);
    }
    // 03:30 summer time is 01:30 universal time: the local value is kept as those ticks.
    EXPECT_EQ(Stored("LastOpened"),
              std::optional<std::string>(std::to_string(static_cast<std::int64_t>(
                  (std::uint64_t{1} << 63) | static_cast<std::uint64_t>(utc.Ticks())))));
}

TEST_F(DatabaseManagerTest, TimeGivesTheDefaultForAnythingThatIsNoTime) {
    const DateTime fallback = DateTime::FromCivil(2001, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(DatabaseManager::GetTime("LastOpened", fallback), fallback);
    // "-1" parses, but all its bits are set, which is no valid kind. The 20-digit number does not
    // fit in 64 bits, and the last entry is one tick past the latest time allowed.
    const std::string notTimes[] = {
        "abc", "", "12abc", "-1", "99999999999999999999", std::to_string(DateTime::kMaxTicks + 1)};
    for (const std::string& text : notTimes) {
        SCOPED_TRACE(text);
        Store("LastOpened", text);
        EXPECT_EQ(DatabaseManager::GetTime("LastOpened", fallback), fallback);
    }
}

// A store that keeps nothing, as a full disk would.
class RefusingStore final : public engine::MemorySettingsStore {
public:
    // Only Set is overridden. Reads still go to the in-memory base, which these writes never
    // reach.
    bool Set(std::string_view, std::string_view) override { return false; }
};

// A plain TEST, since it needs its own ScopedPrefs built around the refusing store.
TEST(DatabaseManagerFailure, AWriteTheStoreRefusesIsNoSuccess) {
    engine::ScopedPrefs prefs(std::make_unique<RefusingStore>());
    EXPECT_FALSE(DatabaseManager::SetInt("CurrentLevel", 1));
    EXPECT_FALSE(DatabaseManager::SetBool("SoundEnabled", true));
    EXPECT_FALSE(DatabaseManager::SetTime("t", DateTime::FromCivil(2024, 1, 1)));
    EXPECT_EQ(DatabaseManager::GetInt("CurrentLevel", 0), 0);
}

}  // namespace
}  // namespace Keel::Database
