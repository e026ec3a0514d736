#pragma once
#include <string>
#include <string_view>

#include "data/DateTime.h"

namespace Keel::Database {

// Typed access to the player's save. Every value is kept as text; nothing is cached, so every read goes to
// the store and every write replaces the stored text at once. Readers never throw: a missing key, an empty
// text or a text that is not of the asked type (the save edited by hand) gives the caller's default. Writers
// return false when the store could not keep the value (the store has logged why). Main thread only.
class DatabaseManager {
public:
    DatabaseManager() = delete;

    static bool SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue);
    static bool SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue);
    static bool SetDouble(std::string_view key, double value);
    static double GetDouble(std::string_view key, double defaultValue);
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
};

}  // namespace Keel::Database
