#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Keel::Database {

// Whether a date-time is universal time, the device's local time, or unstated.
enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date and time of day in ticks of 100 ns since 0001-01-01 00:00:00, with its kind. Local times
// follow the C library's time zone (TZ). Equality compares ticks and kind.
class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // 9999-12-31 23:59:59.9999999, the last representable moment.
    static constexpr std::int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;
    // 1970-01-01 00:00:00.
    static constexpr std::int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;

    constexpr DateTime() = default;
    // Throws std::out_of_range when ticks lie outside 0..kMaxTicks.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range for a date or time that does not exist (month 13, 30 February, hour 24, year
    // 0).
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime UtcNow();
    static DateTime Now();

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;

    // An unspecified time is taken as local here, and as universal in ToLocalTime.
    // Throw std::out_of_range when the result falls outside the representable range.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // The 64-bit binary form kept in the save: bits 62-63 the kind, bits 0-61 the ticks; a local time keeps
    // its universal-time ticks (as a 62-bit two's complement when that is before year 1) and becomes local
    // again when decoded, so that it names the same moment after a change of time zone.
    std::int64_t ToBinary() const;
    // Nothing when the value is no valid binary form.
    static std::optional<DateTime> FromBinary(std::int64_t binary);

    // "2024-07-01T12:30:00.0000000", with a trailing "Z" for universal time.
    std::string ToIsoString() const;

    bool operator==(const DateTime&) const = default;

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace Keel::Database
