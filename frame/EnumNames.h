#pragma once
// Names of the game's enumerations: one table per enumeration serves both the content registration (so
// content may write "Gameplay" for a camera state) and the places where a name becomes a key, a trigger or a
// template name.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Reflection.h"

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

// The enumerator's name, or its number as text when the value has no name.
template <class E, std::size_t N>
std::string NameFromTable(const EnumName<E> (&table)[N], E value) {
    for (const EnumName<E>& entry : table) {
        if (entry.value == value) return std::string(entry.name);
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

template <class E, std::size_t N>
void ReflectEnumerators(engine::TypeBuilder<E>& type, const EnumName<E> (&table)[N]) {
    for (const EnumName<E>& entry : table) type.Enumerator(std::string(entry.name), entry.value);
}
