#include "data/DatabaseManager.h"

#include <charconv>
#include <exception>
#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace Keel::Database {
namespace {

// Shortest decimal text that reads back as exactly the same value, whatever the locale.
template <class Number>
std::string Format(Number value) {
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string();
}

// The whole text as a number, or nothing (empty, trailing characters, out of range).
template <class Number>
std::optional<Number> Parse(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

template <class Number>
Number ReadNumber(std::string_view key, Number defaultValue) {
    std::string text = engine::Prefs::Current().Get(key).value_or(std::string());
    if (text.empty()) return defaultValue;
    return Parse<Number>(text).value_or(defaultValue);
}

template <class Number>
bool WriteNumber(std::string_view key, Number value) {
    return engine::Prefs::Current().Set(key, Format(value));
}

}  // namespace

bool DatabaseManager::SetInt(std::string_view key, int value) {
    return WriteNumber(key, value);
}
int DatabaseManager::GetInt(std::string_view key, int defaultValue) {
    return ReadNumber(key, defaultValue);
}

bool DatabaseManager::SetFloat(std::string_view key, float value) {
    return WriteNumber(key, value);
}
float DatabaseManager::GetFloat(std::string_view key, float defaultValue) {
    return ReadNumber(key, defaultValue);
}

bool DatabaseManager::SetDouble(std::string_view key, double value) {
    return WriteNumber(key, value);
}
double DatabaseManager::GetDouble(std::string_view key, double defaultValue) {
    return ReadNumber(key, defaultValue);
}

bool DatabaseManager::SetBool(std::string_view key, bool value) {
    return SetInt(key, value ? 1 : 0);
}
bool DatabaseManager::GetBool(std::string_view key, bool defaultValue) {
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

bool DatabaseManager::SetString(std::string_view key, std::string_view value) {
    return engine::Prefs::Current().Set(key, value);
}

std::string DatabaseManager::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<std::string> stored = engine::Prefs::Current().Get(key);
    return stored ? std::move(*stored) : std::string(defaultValue);
}

bool DatabaseManager::SetTime(std::string_view key, const DateTime& value) {
    std::int64_t binary = 0;
    try {
        binary = value.ToBinary();
    } catch (const std::exception& error) {
        engine::Log::Error(
            engine::Str("cannot save the time ", value.ToIsoString(), " as '", key, "': ", error.what()));
        return false;
    }
    return WriteNumber(key, binary);
}

DateTime DatabaseManager::GetTime(std::string_view key, const DateTime& defaultValue) {
    std::optional<std::string> stored = engine::Prefs::Current().Get(key);
    if (!stored) return defaultValue;
    std::optional<std::int64_t> binary = Parse<std::int64_t>(*stored);
    if (!binary) return defaultValue;
    return DateTime::FromBinary(*binary).value_or(defaultValue);
}

bool DatabaseManager::HasKey(std::string_view key) {
    return engine::Prefs::Current().Has(key);
}

bool DatabaseManager::RemoveKey(std::string_view key) {
    return engine::Prefs::Current().Remove(key);
}

bool DatabaseManager::Save() {
    return engine::Prefs::Current().Flush();
}

}  // namespace Keel::Database
