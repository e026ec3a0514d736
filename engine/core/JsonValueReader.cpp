#include "engine/core/JsonValueReader.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// nlohmann's id of "number overflow" (a number too large for a double).
constexpr int kNumberOverflow = 406;
// Enough of the path of a value nested too deep to find it, not the whole ladder.
constexpr std::size_t kPathShownWhenTooDeep = 8;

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

// Builds the Value as the parser walks the text, keeping the open arrays and objects on a stack of its own.
// A problem stops the walk (the handler returns false) and is kept for the caller to throw.
class Builder final : public nlohmann::json_sax<Json> {
public:
    struct Problem {
        std::string where;
        std::string what;
    };

    explicit Builder(std::string_view text) : text_(text) {}

    bool null() override { return Add(Value()); }
    bool boolean(bool value) override { return Add(Value(value)); }
    bool number_integer(number_integer_t value) override { return Add(Value(static_cast<std::int64_t>(value))); }
    bool number_unsigned(number_unsigned_t value) override {
        if (value > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
            return Fail(PathOfNext(), Str("the whole number ", value, " is out of range"));
        return Add(Value(static_cast<std::int64_t>(value)));
    }
    bool number_float(number_float_t value, const string_t&) override { return Add(Value(value)); }
    bool string(string_t& value) override { return Add(Value(std::move(value))); }
    bool binary(binary_t&) override { return Fail({}, "binary data is not JSON"); }

    bool start_object(std::size_t) override { return Open(Value::MakeObject()); }
    bool start_array(std::size_t) override { return Open(Value::MakeArray()); }
    bool key(string_t& name) override {
        open_.back().key = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) override {
        if (error.id == kNumberOverflow) {
            // The position is past the number; its first character is where to look.
            const std::size_t start = position >= token.size() ? position - token.size() : 0;
            return Fail(PathOfNext(), "the number " + token + " is out of range (" + LineAndColumn(text_, start) + ")");
        }
        const std::string at = LineAndColumn(text_, position > 0 ? position - 1 : 0);
        std::string message = error.what();
        // nlohmann's text starts with "[json.exception.parse_error.101] parse error at line..."; keep what follows.
        if (auto colon = message.find(": "); colon != std::string::npos) message = message.substr(colon + 2);
        return Fail(at, "malformed JSON (" + message + ")");
    }

    Value TakeRoot() { return std::move(root_); }
    const std::optional<Problem>& problem() const { return problem_; }

private:
    struct Container {
        Value value;
        std::string key;  // objects: the member being read
    };

    bool Add(Value value) {
        if (open_.empty()) {
            root_ = std::move(value);
        } else if (Container& top = open_.back(); top.value.isObject()) {
            top.value.set(top.key, std::move(value));
        } else {
            top.value.push_back(std::move(value));
        }
        return true;
    }

    bool Open(Value container) {
        if (open_.size() >= static_cast<std::size_t>(JsonValueReader::kMaxDepth))
            return Fail(PathOfNext(kPathShownWhenTooDeep) + "...",
                        Str("nested deeper than ", JsonValueReader::kMaxDepth, " levels"));
        open_.push_back({std::move(container), {}});
        return true;
    }

    bool Close() {
        Value done = std::move(open_.back().value);
        open_.pop_back();
        return Add(std::move(done));
    }

    // The JSON path of the value the parser reads next ("children[2].components[0].mass"), or its first
    // `levels` steps.
    std::string PathOfNext(std::size_t levels = static_cast<std::size_t>(-1)) const {
        std::string path;
        for (const Container& container : open_) {
            if (levels-- == 0) break;
            if (container.value.isObject()) {
                if (!path.empty()) path += '.';
                path += container.key;
            } else {
                path += Str("[", container.value.size(), "]");
            }
        }
        return path;
    }

    bool Fail(std::string where, std::string what) {
        if (!problem_) problem_ = Problem{std::move(where), std::move(what)};
        return false;
    }

    std::string_view text_;
    std::vector<Container> open_;
    Value root_;
    std::optional<Problem> problem_;
};

}  // namespace

Value JsonValueReader::Read(std::string_view text, const std::string& file) {
    Builder builder(text);
    bool read = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true, false);
    if (const auto& problem = builder.problem()) throw ContentError(file, problem->where, problem->what);
    if (!read) throw ContentError(file, "", "malformed JSON");
    return builder.TakeRoot();
}

}  // namespace engine
