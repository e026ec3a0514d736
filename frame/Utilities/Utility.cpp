/*
 * Parses table cells, converts string maps to and from text, and offers small device, arithmetic
 * and random helpers. The cell parsers share one pattern: an empty or dash cell gives zero, and
 * other text is trimmed and parsed, with FormatError thrown when that fails. Initialize sets the
 * two device flags behind the header's getters; until it runs both read false.
 */
#include "frame/Utilities/Utility.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <random>

#include "engine/core/NumberText.h"
#include "engine/platform/Application.h"

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool IsZeroCell(std::string_view val) { return val.empty() || val == "-"; }

template <class T>
T ParseReal(std::string_view val, const char* what) {
    std::string_view text = Trim(val);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::optional<T> value;
    if constexpr (std::is_same_v<T, float>) value = engine::NumberText::ParseFloat(text);
    else value = engine::NumberText::ParseDouble(text);
    if (!value) throw FormatError("'" + std::string(val) + "' is not " + what);
    return *value;
}

}  // namespace

void Utility::Initialize() {
    isOldIphone = IsOlderIphone();
    isIphoneX = IsiPhoneX();
}

bool Utility::IsiPhoneX() { return engine::Screen::width() == 1125 && engine::Screen::height() == 2436; }

float Utility::DeviceAspectRatio() {
    // Height over width, so 1125 x 2436 gives about 2.17. A width of 0 counts as 1 to keep the
    // division defined.
    return static_cast<float>(engine::Screen::height()) / static_cast<float>(std::max(1, engine::Screen::width()));
}

bool Utility::IsInternetAvailable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

int Utility::AddSaturated(int a, int b) {
    // Added in 64 bits, so 2147483647 + 1 reaches 2147483648 intact and is then clamped to
    // 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string Utility::LevelText(int levelCounter) {
    // Widened before the addition, since the largest int plus one would overflow.
    return "LEVEL " + std::to_string(static_cast<long long>(levelCounter) + 1);
}

int Utility::ToInt(std::string_view val) {
    if (IsZeroCell(val)) return 0;
    // Cuts rather than rounds: "12.9" gives 12. Without a dot, find returns npos and substr keeps
    // the whole text.
    std::string_view text = Trim(val.substr(0, val.find('.')));
    // from_chars accepts a leading minus but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses leftovers such as "12a"; the error code covers numbers outside the int
    // range.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw FormatError("'" + std::string(val) + "' is not a whole number");
    }
    return value;
}

float Utility::ToFloat(std::string_view val) { return IsZeroCell(val) ? 0.0f : ParseReal<float>(val, "a number"); }

double Utility::ToDouble(std::string_view val) { return IsZeroCell(val) ? 0.0 : ParseReal<double>(val, "a number"); }

engine::Vector3 Utility::ToVector3(std::string_view sVector) {
    if (IsZeroCell(sVector)) return {};
    if (sVector.size() >= 2 && sVector.front() == '(' && sVector.back() == ')') {
        sVector = sVector.substr(1, sVector.size() - 2);
    }
    float parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        std::size_t colon = sVector.find(':');
        // The first two parts must be followed by a colon, while the third may end the text. So
        // "1:2" throws at its second part.
        if (colon == std::string_view::npos && i < 2) {
            throw FormatError("'" + std::string(sVector) + "' is not a vector x:y:z");
        }
        parts[i] = ParseReal<float>(sVector.substr(0, colon), "a number");
        sVector = colon == std::string_view::npos ? std::string_view() : sVector.substr(colon + 1);
    }
    return {parts[0], parts[1], parts[2]};
}

std::string Utility::DictionaryToString(const StringMap& map) {
    std::string text;
    for (const auto& [key, value] : map) {
        // The separator goes only between entries: a=1 and b=2 give "a=1;b=2".
        if (!text.empty()) text += ';';
        text += key + "=" + value;
    }
    return text;
}

StringMap Utility::StringToDictionary(std::string_view data) {
    StringMap map;
    while (true) {
        std::size_t semicolon = data.find(';');
        std::string_view part = data.substr(0, semicolon);
        std::size_t equals = part.find('=');
        // "a=1;b;c=2=3;d=" keeps a with "1" and d with an empty value; b and c are dropped.
        if (equals != std::string_view::npos && part.find('=', equals + 1) == std::string_view::npos) {
            std::string key(part.substr(0, equals));
            if (std::any_of(map.begin(), map.end(), [&](const auto& entry) { return entry.first == key; })) {
                throw FormatError("the key '" + key + "' occurs twice");
            }
            map.emplace_back(std::move(key), std::string(part.substr(equals + 1)));
        }
        if (semicolon == std::string_view::npos) break;
        data.remove_prefix(semicolon + 1);
    }
    return map;
}

std::string Utility::TrimBundleVersionString(std::string_view str) {
    // " 1.2.10 " becomes "1210".
    std::string text(Trim(str));
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    return text;
}

int Utility::GetRandomValueExceptArray(int min, int max, const std::vector<int>& numbersToExclude) {
    std::vector<int> candidates;
    for (int value = min; value < max; ++value) {
        if (std::find(numbersToExclude.begin(), numbersToExclude.end(), value) == numbersToExclude.end()) {
            candidates.push_back(value);
        }
    }
    // Besides giving the fallback, this keeps size() - 1 below from wrapping around. With min 0,
    // max 4 and 1 and 3 excluded, the pick is between 0 and 2, equally likely.
    if (candidates.empty()) return min;
    std::mt19937 generator(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
    return candidates[pick(generator)];
}

void Utility::RecreateDirectory(std::string_view) {}
