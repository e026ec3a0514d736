/*
 * Converts date-times between tick counts, calendar fields, time zones and a packed 64-bit form,
 * with std::chrono doing the calendar and the C library the zone rules. Field readers and the ISO
 * text take ticks apart with Split; FromCivil and UtcToLocal put them together with Join, which
 * refuses impossible dates. The helpers report failure as an empty optional, which the throwing
 * methods turn into std::out_of_range and FromBinary passes on as nothing.
 */
#include "data/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace Keel::Database {
namespace {

namespace chrono = std::chrono;

// Days from 0001-01-01 to 1970-01-01, where the C library's clock starts.
constexpr std::int64_t kDaysBeforeUnixEpoch = DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;
// The kind sits in the top two bits. kMaxTicks is about 3.16e18 and 2^62 about 4.61e18, so a valid
// tick count never reaches the kind bits.
constexpr std::uint64_t kKindShift = 62;
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << kKindShift) - 1;
// The size of the 62-bit tick field: a local time before year 1 in universal time wraps around it.
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << kKindShift;

struct Civil {
    int year, month, day, hour, minute, second;
    std::int64_t subsecond;  // ticks within the second
};

// Rounds down where C++ division rounds toward zero, for a positive divisor. With 10,000,000 as
// divisor, -5,000,000 gives -1 rather than 0, so the remainder taken from it is never negative.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Needs ticks of zero or more, since a negative remainder would give negative times of day; the
// DateTime constructor guarantees that for ticks_. As an example, 45,000 seconds into the day
// become 45,000 / 3600 = 12 hours and 750 % 60 = 30 minutes.
Civil Split(std::int64_t ticks) {
    std::int64_t days = ticks / DateTime::kTicksPerDay;
    std::int64_t ofDay = ticks % DateTime::kTicksPerDay;
    chrono::year_month_day date{chrono::sys_days{chrono::days{days - kDaysBeforeUnixEpoch}}};
    std::int64_t seconds = ofDay / DateTime::kTicksPerSecond;
    return {int(date.year()),
            int(unsigned(date.month())),
            int(unsigned(date.day())),
            int(seconds / 3600),
            int(seconds / 60 % 60),
            int(seconds % 60),
            ofDay % DateTime::kTicksPerSecond};
}

// Ticks of a calendar date and time, or nothing when it does not exist or lies outside years 1 to 9999.
std::optional<std::int64_t> Join(const Civil& civil) {
    if (civil.year < 1 || civil.year > 9999) return std::nullopt;
    // Checked before the chrono types are built, because they hold only small numbers and a large
    // month or day would not survive the conversion.
    if (civil.month < 1 || civil.month > 12 || civil.day < 1 || civil.day > 31) return std::nullopt;
    chrono::year_month_day date{chrono::year{civil.year}, chrono::month{unsigned(civil.month)},
                                chrono::day{unsigned(civil.day)}};
    // Catches days that pass the plain 1 to 31 check but are missing from that month, such as 30
    // February, or 29 February outside a leap year.
    if (!date.ok()) return std::nullopt;
    if (civil.hour < 0 || civil.hour > 23 || civil.minute < 0 || civil.minute > 59 || civil.second < 0 ||
        civil.second > 59 || civil.subsecond < 0 || civil.subsecond >= DateTime::kTicksPerSecond)
        return std::nullopt;
    std::int64_t days = chrono::sys_days{date}.time_since_epoch().count() + kDaysBeforeUnixEpoch;
    std::int64_t seconds = civil.hour * 3600 + civil.minute * 60 + civil.second;
    return days * DateTime::kTicksPerDay + seconds * DateTime::kTicksPerSecond + civil.subsecond;
}

bool InRange(std::int64_t ticks) {
    return ticks >= 0 && ticks <= DateTime::kMaxTicks;
}

// Universal-time ticks (possibly before year 1) of a local time, through the C library's time zone.
std::optional<std::int64_t> LocalToUtc(std::int64_t localTicks) {
    // mktime works in whole seconds, so the ticks within the second are set aside here and added
    // back to the result.
    Civil civil = Split(localTicks);
    std::tm parts{};
    parts.tm_year = civil.year - 1900;
    parts.tm_mon = civil.month - 1;
    parts.tm_mday = civil.day;
    parts.tm_hour = civil.hour;
    parts.tm_min = civil.minute;
    parts.tm_sec = civil.second;
    parts.tm_isdst = -1;  // let the zone rules decide whether summer time applies
    parts.tm_wday =
        -1;  // mktime fills it in on success; -1 is also a valid result, so it is the failure mark
    tzset();
    std::time_t seconds = std::mktime(&parts);
    if (parts.tm_wday == -1) return std::nullopt;
    return DateTime::kUnixEpochTicks + std::int64_t{seconds} * DateTime::kTicksPerSecond + civil.subsecond;
}

std::optional<std::int64_t> UtcToLocal(std::int64_t utcTicks) {
    std::int64_t sinceEpoch = utcTicks - DateTime::kUnixEpochTicks;
    // Rounding down matters before 1970: half a second before the epoch is second -1 plus
    // 5,000,000 ticks, a subsecond that Join accepts.
    std::int64_t seconds = FloorDiv(sinceEpoch, DateTime::kTicksPerSecond);
    std::time_t clock = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // localtime_r, unlike localtime, is not required to read the TZ setting again, so this is done
    // first.
    tzset();
    if (localtime_r(&clock, &parts) == nullptr) return std::nullopt;
    // Join also drops results outside years 1 to 9999, which a zone offset can cause near either
    // end of the range.
    return Join({parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                 parts.tm_sec, sinceEpoch - seconds * DateTime::kTicksPerSecond});
}

// The range is tested even when a value is present, because LocalToUtc can return negative ticks
// for a local time early in year 1.
DateTime Checked(std::optional<std::int64_t> ticks, DateTimeKind kind, const char* what) {
    if (!ticks || !InRange(*ticks)) throw std::out_of_range(what);
    return DateTime(*ticks, kind);
}

}  // namespace

// Every tick count passes this check on its way into an object, so the other methods can rely on
// ticks_ lying in 0..kMaxTicks.
DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (!InRange(ticks)) throw std::out_of_range("date-time ticks outside years 1 to 9999");
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind) {
    std::optional<std::int64_t> ticks = Join({year, month, day, hour, minute, second, 0});
    if (!ticks) throw std::out_of_range("no such date or time of day");
    return DateTime(*ticks, kind);
}

DateTime DateTime::UtcNow() {
    using Ticks = chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
    // The system clock's own tick length depends on the platform; the cast brings it to 100 ns and
    // drops any finer part.
    auto sinceEpoch = chrono::duration_cast<Ticks>(chrono::system_clock::now().time_since_epoch());
    return DateTime(kUnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

int DateTime::Year() const {
    return Split(ticks_).year;
}
int DateTime::Month() const {
    return Split(ticks_).month;
}
int DateTime::Day() const {
    return Split(ticks_).day;
}
int DateTime::Hour() const {
    return Split(ticks_).hour;
}
int DateTime::Minute() const {
    return Split(ticks_).minute;
}
int DateTime::Second() const {
    return Split(ticks_).second;
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return Checked(LocalToUtc(ticks_), DateTimeKind::Utc, "universal time outside years 1 to 9999");
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return Checked(UtcToLocal(ticks_), DateTimeKind::Local, "local time outside years 1 to 9999");
}

std::int64_t DateTime::ToBinary() const {
    std::int64_t ticks = ticks_;
    if (kind_ == DateTimeKind::Local) {
        std::optional<std::int64_t> utc = LocalToUtc(ticks_);
        // A wrapped value must stay above kMaxTicks so that decoding can tell it from a plain one.
        if (!utc || *utc > kMaxTicks || *utc + kTicksCeiling <= kMaxTicks)
            throw std::out_of_range("local time has no universal time in years 1 to 9999");
        // With a zone two hours ahead, local 0001-01-01 00:00 is -72,000,000,000 universal ticks
        // and is stored as 2^62 minus that amount, 4,611,685,946,427,387,904.
        ticks = *utc < 0 ? *utc + kTicksCeiling : *utc;
    }
    // Local is 2 and so sets bit 63: the binary form of a local time is a negative number, while
    // the other two kinds give positive ones or zero.
    std::uint64_t kindBits = std::uint64_t(kind_) << kKindShift;
    return static_cast<std::int64_t>(kindBits | std::uint64_t(ticks));
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t binary) {
    // Unsigned, so that the shift below fills with zeros; a negative value would bring copies of
    // its sign bit into the kind.
    auto bits = static_cast<std::uint64_t>(binary);
    auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    switch (bits >> kKindShift) {
        case 0:
            if (!InRange(ticks)) return std::nullopt;
            return DateTime(ticks, DateTimeKind::Unspecified);
        case 1:
            if (!InRange(ticks)) return std::nullopt;
            return DateTime(ticks, DateTimeKind::Utc);
        case 2: {
            if (ticks > kMaxTicks) ticks -= kTicksCeiling;  // universal time before year 1
            std::optional<std::int64_t> local = UtcToLocal(ticks);
            // A stored moment can be valid in universal time and still fall outside years 1 to
            // 9999 in the device's present zone.
            if (!local || !InRange(*local)) return std::nullopt;
            return DateTime(*local, DateTimeKind::Local);
        }
        // Kind bits of 3 match no DateTimeKind.
        default:
            return std::nullopt;
    }
}

std::string DateTime::ToIsoString() const {
    Civil civil = Split(ticks_);
    char text[40];
    // The subsecond is padded to seven digits, so 5 ticks print as .0000005. Local and unspecified
    // times look the same in this text.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%s", civil.year, civil.month,
                  civil.day, civil.hour, civil.minute, civil.second, static_cast<long long>(civil.subsecond),
                  kind_ == DateTimeKind::Utc ? "Z" : "");
    return text;
}

}  // namespace Keel::Database
