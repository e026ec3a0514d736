/*
 * Stores typed values as text under string keys and turns them back on reading. Both directions
 * pass through one pair of helpers, Read and Write, which consult the open SaveTransaction before
 * engine::Prefs, so a value written inside a transaction can be read back before the commit. Text
 * that cannot be used never reaches the caller as a number: the reader falls back to the default
 * or the nearest bound. Reading corrects only the result and leaves the stored text as it is.
 */
#include "data/DatabaseManager.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <optional>
#include <set>
#include <type_traits>

#include "data/SaveTransaction.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/prefs/Prefs.h"

namespace Keel::Database {
namespace {

// Shortest decimal text that reads back as exactly the same value, whatever the locale.
template <class Number>
std::string Format(Number value) {
    if constexpr (std::is_floating_point_v<Number>) {
        return engine::NumberText::Format(value);
    } else {
        // Ample room: a 64-bit integer takes at most 20 characters with its sign. to_chars writes
        // no terminator, so the string is built from the end it returns.
        char text[32];
        auto [end, error] = std::to_chars(text, text + sizeof text, value);
        return error == std::errc() ? std::string(text, end) : std::string();
    }
}

// The whole text as a number, or nothing (empty, trailing characters, out of range).
template <class Number>
std::optional<Number> Parse(std::string_view text) {
    if constexpr (std::is_same_v<Number, float>) {
        return engine::NumberText::ParseFloat(text);
    } else if constexpr (std::is_floating_point_v<Number>) {
        return engine::NumberText::ParseDouble(text);
    } else {
        Number value{};
        const char* end = text.data() + text.size();
        auto [stop, error] = std::from_chars(text.data(), end, value);
        // from_chars stops quietly at the first character it cannot use: "12abc" yields 12 with
        // stop at the 'a', and only the comparison with end rejects it.
        if (error != std::errc() || stop != end) return std::nullopt;
        return value;
    }
}

// The save as the game sees it: a write held back by an open transaction first.
std::optional<std::string> Read(std::string_view key) {
    // Two layers of optional: the outer says whether the transaction holds this key, the inner is
    // the held text, or nothing for a held removal. Returning the inner one as it is keeps a
    // removed key from showing its old value out of Prefs.
    if (auto held = SaveTransaction::Held(key)) return *held;
    return engine::Prefs::Current().Get(key);
}

// No value means remove the key. True from a held write means that the transaction has taken it,
// not that it has reached Prefs.
bool Write(std::string_view key, std::optional<std::string> value) {
    if (SaveTransaction::Hold(key, value)) return true;
    if (value) return engine::Prefs::Current().Set(key, *value);
    return engine::Prefs::Current().Remove(key);
}

// A stored value the game cannot use as it is: told once per key and text, so that a value read every frame
// does not flood the log.
void ReportOnce(std::string_view key, std::string_view text, std::string_view problem, std::string_view used) {
    // The set lasts for the whole run. Since the text is part of the entry, a key whose bad value
    // changes to another bad value is reported again.
    static std::set<std::string, std::less<>> told;
    std::string seen = engine::Str(key, '\n', text);
    if (!told.insert(seen).second) return;
    engine::Log::Warning(engine::Str("the save's '", key, "' holds '", text, "', ", problem, "; the game uses ", used));
}

template <class Number>
const char* KindName() {
    if constexpr (std::is_integral_v<Number>) return "not a whole number";
    else return "not a number";
}

// A missing key and an empty text both give the default without a warning; only text that is there
// and fails to parse is reported. A number too big for the type fails as well: "3000000000" read
// as an int gives the default.
template <class Number>
Number ReadNumber(std::string_view key, Number defaultValue) {
    std::string text = Read(key).value_or(std::string());
    if (text.empty()) return defaultValue;
    std::optional<Number> parsed = Parse<Number>(text);
    if (!parsed) ReportOnce(key, text, KindName<Number>(), Format(defaultValue));
    return parsed.value_or(defaultValue);
}

// A number kept within [min, max]. Whole numbers are read wide, so that one beyond the type's range counts as
// out of range rather than as no number.
template <class Number>
Number ReadNumberInRange(std::string_view key, Number defaultValue, Number min, Number max) {
    using Wide = std::conditional_t<std::is_integral_v<Number>, long long, double>;
    std::string text = Read(key).value_or(std::string());
    if (text.empty()) return defaultValue;
    // For an int limited to 0 to 100, "3000000000" still parses as a long long and is brought down
    // to 100. Only text beyond long long ends up at the default.
    std::optional<Wide> parsed = Parse<Wide>(text);
    if constexpr (std::is_floating_point_v<Number>) {
        // NaN compares false with both bounds and would slip through the range check below.
        // Infinity is dropped here too, so it gives the default and not the nearest bound.
        if (parsed && !std::isfinite(*parsed)) parsed.reset();
    }
    if (!parsed) {
        ReportOnce(key, text, KindName<Number>(), Format(defaultValue));
        return defaultValue;
    }
    // With 0 to 100, "250" gives 100 and "-5" gives 0. The default is returned unchecked in the
    // cases above, so callers should pass one that lies in the range.
    if (*parsed < static_cast<Wide>(min) || *parsed > static_cast<Wide>(max)) {
        const Number nearest = *parsed < static_cast<Wide>(min) ? min : max;
        ReportOnce(key, text, engine::Str("outside ", Format(min), " to ", Format(max)), Format(nearest));
        return nearest;
    }
    // Cannot overflow: the value has just been found to lie between two values of the narrower
    // type.
    return static_cast<Number>(*parsed);
}

template <class Number>
bool WriteNumber(std::string_view key, Number value) {
    return Write(key, Format(value));
}

}  // namespace

bool DatabaseManager::SetInt(std::string_view key, int value) {
    return WriteNumber(key, value);
}
int DatabaseManager::GetInt(std::string_view key, int defaultValue) {
    return ReadNumber(key, defaultValue);
}
// The type of the default and the bounds picks the template's Number, so all three must be of the
// same type, here and in the float and double versions.
int DatabaseManager::GetInt(std::string_view key, int defaultValue, int min, int max) {
    return ReadNumberInRange(key, defaultValue, min, max);
}

bool DatabaseManager::SetFloat(std::string_view key, float value) {
    return WriteNumber(key, value);
}
float DatabaseManager::GetFloat(std::string_view key, float defaultValue) {
    return ReadNumber(key, defaultValue);
}
float DatabaseManager::GetFloat(std::string_view key, float defaultValue, float min, float max) {
    return ReadNumberInRange(key, defaultValue, min, max);
}

bool DatabaseManager::SetDouble(std::string_view key, double value) {
    return WriteNumber(key, value);
}
double DatabaseManager::GetDouble(std::string_view key, double defaultValue) {
    return ReadNumber(key, defaultValue);
}
double DatabaseManager::GetDouble(std::string_view key, double defaultValue, double min, double max) {
    return ReadNumberInRange(key, defaultValue, min, max);
}

bool DatabaseManager::SetBool(std::string_view key, bool value) {
    return SetInt(key, value ? 1 : 0);
}
// Only a stored 1 is true. A number such as 2 is reported and read as false even when the default
// is true, whereas text that is no number gives the default through GetInt.
bool DatabaseManager::GetBool(std::string_view key, bool defaultValue) {
    const int stored = GetInt(key, defaultValue ? 1 : 0);
    if (stored != 0 && stored != 1) ReportOnce(key, Format(stored), "neither 1 nor 0", "false");
    return stored == 1;
}

bool DatabaseManager::SetString(std::string_view key, std::string_view value) {
    return Write(key, std::string(value));
}

// Unlike the number readers, this returns a stored empty text as it is; the default stands in only
// for a missing key.
std::string DatabaseManager::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<std::string> stored = Read(key);
    return stored ? std::move(*stored) : std::string(defaultValue);
}

bool DatabaseManager::SetTime(std::string_view key, const DateTime& value) {
    std::int64_t binary = 0;
    try {
        // The conversion may throw. It runs before anything is written, so a failure leaves the
        // earlier saved time in place and the caller gets false.
        binary = value.ToBinary();
    } catch (const std::exception& error) {
        engine::Log::Error(
            engine::Str("cannot save the time ", value.ToIsoString(), " as '", key, "': ", error.what()));
        return false;
    }
    return WriteNumber(key, binary);
}

// Falls back in three cases, without a warning in any of them: no stored text, text that is not a
// whole 64-bit number, and a number that FromBinary does not accept.
DateTime DatabaseManager::GetTime(std::string_view key, const DateTime& defaultValue) {
    std::optional<std::string> stored = Read(key);
    if (!stored) return defaultValue;
    std::optional<std::int64_t> binary = Parse<std::int64_t>(*stored);
    if (!binary) return defaultValue;
    return DateTime::FromBinary(*binary).value_or(defaultValue);
}

bool DatabaseManager::HasKey(std::string_view key) {
    // A key whose removal is held counts as absent already, even while Prefs still has it.
    // Presence says nothing about whether the text can be read as a number.
    if (auto held = SaveTransaction::Held(key)) return held->has_value();
    return engine::Prefs::Current().Has(key);
}

bool DatabaseManager::RemoveKey(std::string_view key) {
    return Write(key, std::nullopt);
}

// Shares its memory with the readers above: a key and text already reported by either side stay
// quiet, even if the problem named is a different one.
void DatabaseManager::WarnOnce(std::string_view key, std::string_view text, std::string_view problem,
                               std::string_view used) {
    ReportOnce(key, text, problem, used);
}

// Flushes Prefs alone; writes still held by an open transaction have not been passed to it yet.
bool DatabaseManager::Save() {
    return engine::Prefs::Current().Flush();
}

}  // namespace Keel::Database
