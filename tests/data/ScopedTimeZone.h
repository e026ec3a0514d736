#pragma once
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace Keel::Database::test {

// Runs a scope in a given time zone (a POSIX TZ rule, so no zone database is needed).
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* rule) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", rule, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

// Central Europe: UTC+1, summer time UTC+2 from the last Sunday of March to the last Sunday of October.
inline constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
// US East: UTC-5, summer time UTC-4.
inline constexpr const char* kUsEast = "EST5EDT,M3.2.0,M11.1.0";

}  // namespace Keel::Database::test
