#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

// One settings file under the content root ("Settings/Ads" reads Settings/Ads.json), read field by field. A
// missing file, a missing field or a value of the wrong kind is a content error naming the file and the field,
// so a mistyped setting stops the run instead of playing a silently different game.
class SettingsFile {
public:
    // Throws ContentError when the file is missing, unreadable or not a JSON object.
    explicit SettingsFile(std::string_view resource);
    // A section of another file: its fields are named "<where>.<field>" in errors.
    SettingsFile(std::string file, std::string where, Value object);

    bool Bool(std::string_view key) const;
    double Number(std::string_view key, double lowest, double highest) const;
    std::string String(std::string_view key) const;
    std::vector<std::string> Strings(std::string_view key) const;
    // The objects of an array field, each as a section of its own.
    std::vector<SettingsFile> Sections(std::string_view key) const;
    bool Has(std::string_view key) const { return object_.find(key) != nullptr; }

    const std::string& file() const { return file_; }
    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;

private:
    const Value& Field(std::string_view key) const;
    std::string Where(std::string_view key) const;

    std::string file_;
    std::string where_;
    Value object_;
};

}  // namespace engine
