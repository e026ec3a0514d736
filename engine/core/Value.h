#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A JSON value as the engine hands it to content readers: null, bool, number, string, array or object (with
// its members in file order).
class Value {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : kind_(Kind::Bool), bool_(b) {}
    Value(int n) : Value(static_cast<std::int64_t>(n)) {}
    Value(std::int64_t n) : kind_(Kind::Number), number_(static_cast<double>(n)), integer_(n), isInteger_(true) {}
    Value(double n) : kind_(Kind::Number), number_(n) {}
    Value(float n) : Value(static_cast<double>(n)) {}
    Value(std::string s) : kind_(Kind::String), string_(std::move(s)) {}
    Value(const char* s) : Value(std::string(s)) {}
    static Value MakeArray() { return Value(Kind::Array); }
    static Value MakeObject() { return Value(Kind::Object); }

    Kind kind() const { return kind_; }
    std::string_view kindName() const;
    bool isNull() const { return kind_ == Kind::Null; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isInteger() const { return kind_ == Kind::Number && isInteger_; }
    bool isString() const { return kind_ == Kind::String; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }

    bool asBool() const { return bool_; }
    double asNumber() const { return number_; }
    std::int64_t asInteger() const { return isInteger_ ? integer_ : static_cast<std::int64_t>(number_); }
    const std::string& asString() const { return string_; }

    // Arrays and objects: items in order; for objects keys() runs parallel to items().
    std::size_t size() const { return items_.size(); }
    const std::vector<Value>& items() const { return items_; }
    std::vector<Value>& items() { return items_; }
    const std::vector<std::string>& keys() const { return keys_; }
    const Value& operator[](std::size_t index) const { return items_[index]; }
    void push_back(Value value) { items_.push_back(std::move(value)); }

    const Value* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    // Sets a member of an object, replacing one of the same key.
    void set(std::string_view key, Value value);

    // Compact when indent < 0, otherwise pretty with that many spaces.
    std::string Dump(int indent = -1) const;
    // Throws ContentError naming `file`, the line and column, and the problem.
    static Value Parse(std::string_view text, const std::string& file);

private:
    explicit Value(Kind kind) : kind_(kind) {}
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0;
    std::int64_t integer_ = 0;
    bool isInteger_ = false;
    std::string string_;
    std::vector<Value> items_;
    std::vector<std::string> keys_;
};

}  // namespace engine
