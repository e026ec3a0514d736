#pragma once
#include <string>
#include <string_view>

#include "data/DateTime.h"

namespace Keel::Database {

// Typed access to the player's save. Every value is kept as text; nothing is cached, so every read goes to
// the store and every write replaces the stored text at once (inside an open SaveTransaction: when it commits,
// and reads see its writes). Readers never throw: a missing key or an empty text gives the caller's default; a
// text that is not of the asked type (the save edited by hand) gives it too, and so does a number that is not
// finite for the readers with a range, which read a number outside their range as the nearest bound. Each such
// value is logged once, with its key. Writers return false when the store could not keep the value (the store
// has logged why). Main thread only.
class DatabaseManager {
public:
    DatabaseManager() = delete;

    static bool SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue);
    static int GetInt(std::string_view key, int defaultValue, int min, int max);
    static bool SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue);
    static float GetFloat(std::string_view key, float defaultValue, float min, float max);
    static bool SetDouble(std::string_view key, double value);
    static double GetDouble(std::string_view key, double defaultValue);
    static double GetDouble(std::string_view key, double defaultValue, double min, double max);
    // Kept as "1" or "0"; reads true exactly when the stored integer is 1.
    static bool SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue);
    static bool SetString(std::string_view key, std::string_view value);
    // The stored text when the key exists, even when it is empty; else the default.
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    // Kept as the decimal text of DateTime::ToBinary.
    static bool SetTime(std::string_view key, const DateTime& value);
    static DateTime GetTime(std::string_view key, const DateTime& defaultValue);

    static bool HasKey(std::string_view key);
    // No effect when the key is absent.
    static bool RemoveKey(std::string_view key);
    // Writes are kept as they happen; this only asks the store to push them to permanent storage now.
    static bool Save();

    // Tells once per key and text that a stored value cannot be used as it is, and what the game uses instead
    // (for the checks a reader makes beyond type and range).
    static void WarnOnce(std::string_view key, std::string_view text, std::string_view problem, std::string_view used);
};

}  // namespace Keel::Database
