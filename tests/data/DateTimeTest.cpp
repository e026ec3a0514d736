/*
 * Tests a date type that counts ticks of a ten-millionth of a second from the start of year 1 and
 * carries a kind: universal, local or unspecified. The tests go from calendar dates to ticks and
 * back, through the signed 64-bit binary form, and between universal and local time. Results for
 * local times depend on the zone in force, so those tests set a ScopedTimeZone before they build
 * or decode one.
 */
#include "data/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>

#include <ctime>
#include <stdexcept>

#include "ScopedTimeZone.h"

namespace Keel::Database {
namespace {

// In the binary form bit 62 marks universal time and bit 63 local time; with neither set the kind
// is unspecified. The lower 62 bits hold the ticks.
constexpr std::int64_t kUtcBit = std::int64_t{1} << 62;
constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;

// Builds the expected form of a local time. The ticks must stay below 2^62 so as not to touch the
// kind bits, and the result is negative because bit 63 is the sign.
std::int64_t LocalBinary(std::int64_t utcTicks) {
    return static_cast<std::int64_t>(kLocalBit | std::uint64_t(utcTicks));
}

TEST(DateTime, CountsTicksFromTheFirstDayOfYearOne) {
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
    // 730119 days of 86400 seconds, at 10000000 ticks a second.
    EXPECT_EQ(DateTime::FromCivil(2000, 1, 1).Ticks(), 630'822'816'000'000'000);
    // kMaxTicks is the last tick of year 9999, so the start of its last second lies 9999999 ticks
    // earlier.
    EXPECT_EQ(DateTime::FromCivil(9999, 12, 31, 23, 59, 59).Ticks(), DateTime::kMaxTicks - 9'999'999);

    DateTime moment = DateTime::FromCivil(2024, 2, 29, 13, 45, 7, DateTimeKind::Utc);
    EXPECT_EQ(moment.Year(), 2024);
    EXPECT_EQ(moment.Month(), 2);
    EXPECT_EQ(moment.Day(), 29);
    EXPECT_EQ(moment.Hour(), 13);
    EXPECT_EQ(moment.Minute(), 45);
    EXPECT_EQ(moment.Second(), 7);
    // Seven decimals show single ticks, and the Z marks universal time.
    EXPECT_EQ(moment.ToIsoString(), "2024-02-29T13:45:07.0000000Z");
}

TEST(DateTime, RefusesDatesThatDoNotExist) {
    struct Civil {
        int year, month, day, hour;
    };
    // 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000 below has one.
    // Hour 24 is refused rather than carried into the next day.
    for (Civil bad :
         {Civil{2023, 2, 29, 0}, Civil{1900, 2, 29, 0}, Civil{2024, 13, 1, 0}, Civil{2024, 4, 31, 0},
          Civil{0, 1, 1, 0}, Civil{10000, 1, 1, 0}, Civil{2024, 1, 1, 24}, Civil{2024, 0, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << bad.year << "-" << bad.month << "-" << bad.day << " " << bad.hour);
        EXPECT_THROW(DateTime::FromCivil(bad.year, bad.month, bad.day, bad.hour), std::out_of_range);
    }
    EXPECT_NO_THROW(DateTime::FromCivil(2000, 2, 29));
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::kMaxTicks + 1), std::out_of_range);
}

TEST(DateTime, BinaryFormPutsTheKindInTheTopBits) {
    DateTime utc = DateTime::FromCivil(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    // 2^62 is 4611686018427387904; adding the 630822816000000000 ticks of this date gives the sum
    // expected here.
    EXPECT_EQ(utc.ToBinary(), 5'242'508'834'427'387'904);
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()), utc);

    DateTime unspecified = DateTime::FromCivil(2000, 1, 1);
    EXPECT_EQ(unspecified.ToBinary(), 630'822'816'000'000'000);
    EXPECT_EQ(DateTime::FromBinary(unspecified.ToBinary()), unspecified);
}

TEST(DateTime, RejectsBinaryFormsThatNameNoTime) {
    // Bad binary forms give an empty optional, unlike the constructor and FromCivil, which throw.
    EXPECT_EQ(DateTime::FromBinary(static_cast<std::int64_t>(~std::uint64_t{0})), std::nullopt) << "kind 3";
    EXPECT_EQ(DateTime::FromBinary(DateTime::kMaxTicks + 1), std::nullopt);
    EXPECT_EQ(DateTime::FromBinary(kUtcBit | (DateTime::kMaxTicks + 1)), std::nullopt);
    // Local ticks this large are read as negative ones, less 2^62, so that times just before year
    // 1 can be kept. That puts this value some 1.46e18 ticks before year 1, far more than a zone
    // offset could make up.
    EXPECT_EQ(DateTime::FromBinary(LocalBinary(DateTime::kMaxTicks + 1)), std::nullopt)
        << "wraps to long before year 1";
}

TEST(DateTime, LocalTimeIsKeptAsItsUniversalTicks) {
    test::ScopedTimeZone zone(test::kCentralEurope);
    DateTime summer = DateTime::FromCivil(2024, 7, 1, 12, 0, 0, DateTimeKind::Local);
    DateTime winter = DateTime::FromCivil(2024, 1, 15, 12, 0, 0, DateTimeKind::Local);
    // Summer time is two hours ahead and winter time one, so noon becomes 10:00 and 11:00. The
    // expected dates have no kind and supply bare ticks.
    EXPECT_EQ(summer.ToBinary(), LocalBinary(DateTime::FromCivil(2024, 7, 1, 10, 0, 0).Ticks()));
    EXPECT_EQ(winter.ToBinary(), LocalBinary(DateTime::FromCivil(2024, 1, 15, 11, 0, 0).Ticks()));
    EXPECT_EQ(DateTime::FromBinary(summer.ToBinary()), summer);
    EXPECT_EQ(DateTime::FromBinary(winter.ToBinary()), winter);
}

TEST(DateTime, ALocalTimeNamesTheSameMomentAfterAChangeOfZone) {
    std::int64_t binary = 0;
    {
        // The inner scope ends this zone before the next one is set. Noon in central Europe is
        // 10:00 universal time, which is 06:00 on the US east coast in July.
        test::ScopedTimeZone zone(test::kCentralEurope);
        binary = DateTime::FromCivil(2024, 7, 1, 12, 0, 0, DateTimeKind::Local).ToBinary();
    }
    test::ScopedTimeZone zone(test::kUsEast);
    EXPECT_EQ(DateTime::FromBinary(binary), DateTime::FromCivil(2024, 7, 1, 6, 0, 0, DateTimeKind::Local));
}

TEST(DateTime, ALocalTimeBeforeYearOneInUniversalTimeStillRoundTrips) {
    // POSIX zone strings count hours west of Greenwich as positive, so -10 means ten hours ahead
    // of universal time.
    test::ScopedTimeZone zone("<+10>-10");
    DateTime earliest = DateTime::FromCivil(1, 1, 1, 5, 0, 0, DateTimeKind::Local);
    std::int64_t binary = earliest.ToBinary();
    // 05:00 local is five hours before tick 0 in universal time. The negative count is kept modulo
    // 2^62, which leaves the kind bits free.
    EXPECT_EQ(binary, LocalBinary((std::int64_t{1} << 62) - 5 * 3600 * DateTime::kTicksPerSecond));
    EXPECT_EQ(DateTime::FromBinary(binary), earliest);
}

TEST(DateTime, ConvertsBetweenUniversalAndLocalTime) {
    test::ScopedTimeZone zone(test::kUsEast);
    // December is standard time there, five hours behind, so the local time falls on the day
    // before and in the month before.
    DateTime utc = DateTime::FromCivil(2024, 12, 1, 3, 30, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local, DateTime::FromCivil(2024, 11, 30, 22, 30, 0, DateTimeKind::Local));
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(utc.ToUniversalTime(), utc);
    // Unstated times: taken as local when made universal, as universal when made local.
    EXPECT_EQ(DateTime::FromCivil(2024, 11, 30, 22, 30).ToUniversalTime(), utc);
    EXPECT_EQ(DateTime::FromCivil(2024, 12, 1, 3, 30).ToLocalTime(), local);
}

TEST(DateTime, NowAgreesWithTheSystemClock) {
    // std::time reads a coarse clock that can trail the precise one by a tick: compare with the precise one.
    auto secondsNow = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    // Reading the clock on both sides of UtcNow brackets the result, so a slow run needs no
    // tolerance.
    std::int64_t before = secondsNow();
    DateTime now = DateTime::UtcNow();
    std::int64_t after = secondsNow();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    std::int64_t seconds = (now.Ticks() - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
}

}  // namespace
}  // namespace Keel::Database
