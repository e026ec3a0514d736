/*
 * Implements lookup and replacement of object members, and turns values into JSON text by building
 * an nlohmann tree recursively. The ordered JSON type keeps members in their stored order. Parsing
 * is handed to JsonValueReader.
 */
#include "engine/core/Value.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonValueReader.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

Json ToJson(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Null: return nullptr;
        case Value::Kind::Bool: return value.asBool();
        case Value::Kind::Number:
            // Integers go out as integers, because a double cannot hold all of them:
            // 9007199254740993 would become 9007199254740992.
            if (value.isInteger()) return value.asInteger();
            return value.asNumber();
        case Value::Kind::String: return value.asString();
        case Value::Kind::Array: {
            Json array = Json::array();
            for (const auto& item : value.items()) array.push_back(ToJson(item));
            return array;
        }
        case Value::Kind::Object: {
            Json object = Json::object();
            for (std::size_t i = 0; i < value.size(); ++i) object[value.keys()[i]] = ToJson(value.items()[i]);
            return object;
        }
    }
    return nullptr;
}

}  // namespace

std::string_view Value::kindName() const {
    switch (kind_) {
        case Kind::Null: return "null";
        case Kind::Bool: return "a boolean";
        case Kind::Number: return "a number";
        case Kind::String: return "a string";
        case Kind::Array: return "an array";
        case Kind::Object: return "an object";
    }
    return "?";
}

// Searches linearly and returns null for a missing key, or for a value that has no keys. The
// pointer leads into items_, so adding a member may invalidate it.
const Value* Value::find(std::string_view key) const {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) return &items_[i];
    }
    return nullptr;
}

// A replaced member keeps its place in the order. A new one is appended to both lists, which must
// stay equally long because an index found in keys_ is used in items_.
void Value::set(std::string_view key, Value value) {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) {
            items_[i] = std::move(value);
            return;
        }
    }
    keys_.emplace_back(key);
    items_.push_back(std::move(value));
}

std::string Value::Dump(int indent) const { return ToJson(*this).dump(indent); }

Value Value::Parse(std::string_view text, const std::string& file) { return JsonValueReader::Read(text, file); }

}  // namespace engine
