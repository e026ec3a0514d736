#include "engine/core/Value.h"

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

Value FromJson(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null: return Value();
        case Json::value_t::boolean: return Value(json.get<bool>());
        case Json::value_t::number_integer: return Value(json.get<std::int64_t>());
        case Json::value_t::number_unsigned: return Value(static_cast<std::int64_t>(json.get<std::uint64_t>()));
        case Json::value_t::number_float: return Value(json.get<double>());
        case Json::value_t::string: return Value(json.get<std::string>());
        case Json::value_t::array: {
            Value array = Value::MakeArray();
            for (const auto& item : json) array.push_back(FromJson(item));
            return array;
        }
        case Json::value_t::object: {
            Value object = Value::MakeObject();
            for (const auto& [key, item] : json.items()) object.set(key, FromJson(item));
            return object;
        }
        default: return Value();
    }
}

Json ToJson(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Null: return nullptr;
        case Value::Kind::Bool: return value.asBool();
        case Value::Kind::Number:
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

std::string LineAndColumn(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return Str("line ", line, ", column ", column);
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

const Value* Value::find(std::string_view key) const {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) return &items_[i];
    }
    return nullptr;
}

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

Value Value::Parse(std::string_view text, const std::string& file) {
    try {
        return FromJson(Json::parse(text.begin(), text.end(), nullptr, true, false));
    } catch (const Json::parse_error& error) {
        std::string message = error.what();
        // nlohmann's text starts with "[json.exception.parse_error.101] parse error at line..."; keep what follows.
        if (auto colon = message.find(": "); colon != std::string::npos) message = message.substr(colon + 2);
        throw ContentError(file, LineAndColumn(text, error.byte > 0 ? error.byte - 1 : 0),
                           "malformed JSON (" + message + ")");
    }
}

}  // namespace engine
