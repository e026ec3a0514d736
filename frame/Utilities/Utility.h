#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

// A map of text to text that keeps its entries in insertion order (the order its text form lists them in).
using StringMap = std::vector<std::pair<std::string, std::string>>;

// Thrown when a cell's text is not the number it should be.
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Small services used across the game: the cell parsers of the meta data file, the text form of string maps,
// device checks and a random pick.
class Utility {
public:
    static void Initialize();
    static bool IsIphoneX() { return isIphoneX; }
    static bool IsOldIphone() { return isOldIphone; }
    static float DeviceAspectRatio();
    static bool IsInternetAvailable();

    // "" and "-" are 0; otherwise the text before the first "." as a decimal integer (blanks and a sign allowed).
    static int ToInt(std::string_view val);
    // "" and "-" are 0; otherwise the whole text as a number.
    static float ToFloat(std::string_view val);
    static double ToDouble(std::string_view val);
    // "" and "-" are the zero vector; "(x:y:z)" or "x:y:z".
    static engine::Vector3 ToVector3(std::string_view sVector);

    // a + b held at the ends of the int range instead of overflowing (counters, rewards).
    static int AddSaturated(int a, int b);
    // The level label of the screens, "LEVEL n": the zero-based level counter plus one.
    static std::string LevelText(int levelCounter);

    static std::string DictionaryToString(const StringMap& map);
    // Parts without exactly one "=" are dropped; a key given twice is an error.
    static StringMap StringToDictionary(std::string_view data);
    static std::string TrimBundleVersionString(std::string_view str);

    template <class Map, class Key>
    static auto GetValue(const Map& map, const Key& key) -> typename Map::mapped_type {
        auto it = map.find(key);
        return it == map.end() ? typename Map::mapped_type{} : it->second;
    }
    // Adds every entry of `collection` whose key `source` lacks.
    template <class Map>
    static void AddDictionaryElementInDictionary(Map& source, const Map* collection) {
        if (!collection) return;
        for (const auto& [key, value] : *collection) source.emplace(key, value);
    }
    // One of the integers min .. max-1 not excluded, drawn with a freshly seeded generator; min when none is left.
    static int GetRandomValueExceptArray(int min, int max, const std::vector<int>& numbersToExclude);
    static void RecreateDirectory(std::string_view path);

private:
    static bool IsiPhoneX();
    static bool IsOlderIphone() { return true; }
    static inline bool isIphoneX = false;
    static inline bool isOldIphone = false;
};
