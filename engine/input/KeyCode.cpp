/*
 * Converts between key codes and their lower-case names through one table, where a key's numeric
 * value is its index. Both directions fall back to none for what they do not know.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// The order must follow the KeyCode enum exactly, or names shift to the wrong keys. Too few
// entries would still compile and leave null pointers at the end.
const std::array<const char*, static_cast<int>(KeyCode::Count)>& names() {
    static const std::array<const char*, static_cast<int>(KeyCode::Count)> table = {
        "none",
        "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u",
        "v", "w", "x", "y", "z",
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
        "space", "return", "escape", "backspace", "tab", "delete", "insert", "home", "end", "page up", "page down",
        "up", "down", "left", "right",
        "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
        "-", "=", ",", ".", "/", "\\", ";", "'", "[", "]", "`",
        "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
        "mouse 0", "mouse 1", "mouse 2",
        "joystick button 0", "joystick button 1", "joystick button 2", "joystick button 3", "joystick button 4",
        "joystick button 5", "joystick button 6", "joystick button 7", "joystick button 8", "joystick button 9",
        "joystick button 10", "joystick button 11",
    };
    return table;
}

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    std::string lower;
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "enter") lower = "return";
    if (lower == "esc") lower = "escape";
    // Starts past "none", so that name and an unknown one both end in None, which LoadBindings
    // rejects.
    for (std::size_t i = 1; i < names().size(); ++i) {
        if (lower == names()[i]) return static_cast<KeyCode>(i);
    }
    return KeyCode::None;
}

std::string KeyCodeName(KeyCode key) {
    auto index = static_cast<std::size_t>(key);
    return index < names().size() ? names()[index] : "none";
}

}  // namespace engine
