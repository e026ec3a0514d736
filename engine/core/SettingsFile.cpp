/*
 * Loads a JSON object of settings and hands out its fields with their kinds checked. The public
 * getters go through Field, which rejects a missing key, then test the value and report a mismatch
 * through Fail. Sections turns the elements of an array into further SettingsFile objects that
 * carry the same file name and a longer prefix, so errors deep inside still name the full path of
 * the field.
 */
#include "engine/core/SettingsFile.h"

#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"

namespace engine {

SettingsFile::SettingsFile(std::string_view resource) {
    auto found = Resources::FindFile(resource, {".json"});
    if (!found) throw ContentError(Resources::Root() + "/" + std::string(resource) + ".json", "", "missing");
    // Kept from here on so that later errors name the file actually found rather than the resource
    // asked for.
    file_ = *found;
    auto text = Resources::ReadFile(file_);
    if (!text) throw ContentError(file_, "", "cannot be read");
    object_ = Value::Parse(*text, file_);
    if (!object_.isObject()) throw ContentError(file_, "", "expected an object of settings");
}

SettingsFile::SettingsFile(std::string file, std::string where, Value object)
    : file_(std::move(file)), where_(std::move(where)), object_(std::move(object)) {
    // Tests the member, since the parameter has been moved from by now.
    if (!object_.isObject()) throw ContentError(file_, where_, "expected an object");
}

// In a section with prefix "units[1]" the key "id" becomes "units[1].id"; at the top of the file
// it stays "id".
std::string SettingsFile::Where(std::string_view key) const {
    return where_.empty() ? std::string(key) : where_ + "." + std::string(key);
}

void SettingsFile::Fail(std::string_view key, const std::string& problem) const {
    throw ContentError(file_, Where(key), problem);
}

// The reference points into object_ and lives no longer than this object. Fail doesn't return, so
// value is not null below it.
const Value& SettingsFile::Field(std::string_view key) const {
    const Value* value = object_.find(key);
    if (!value) Fail(key, "missing");
    return *value;
}

bool SettingsFile::Bool(std::string_view key) const {
    const Value& value = Field(key);
    if (!value.isBool()) Fail(key, "expected true or false, found " + value.Dump());
    return value.asBool();
}

// Both bounds are allowed: for 0 to 1, the value 1 passes and 1.5 fails.
double SettingsFile::Number(std::string_view key, double lowest, double highest) const {
    const Value& value = Field(key);
    if (!value.isNumber() || value.asNumber() < lowest || value.asNumber() > highest) {
        Fail(key, "expected a number from " + Value(lowest).Dump() + " to " + Value(highest).Dump() + ", found " +
                      value.Dump());
    }
    return value.asNumber();
}

std::string SettingsFile::String(std::string_view key) const {
    const Value& value = Field(key);
    if (!value.isString() || value.asString().empty()) Fail(key, "expected a non-empty string, found " + value.Dump());
    return value.asString();
}

// An empty array is accepted, an empty element is not; the error names its position, such as
// "names[2]".
std::vector<std::string> SettingsFile::Strings(std::string_view key) const {
    const Value& value = Field(key);
    if (!value.isArray()) Fail(key, "expected an array of strings, found " + value.Dump());
    std::vector<std::string> strings;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].isString() || value[i].asString().empty()) {
            Fail(std::string(key) + "[" + std::to_string(i) + "]", "expected a non-empty string");
        }
        strings.push_back(value[i].asString());
    }
    return strings;
}

std::vector<SettingsFile> SettingsFile::Sections(std::string_view key) const {
    const Value& value = Field(key);
    if (!value.isArray()) Fail(key, "expected an array of objects, found " + value.Dump());
    std::vector<SettingsFile> sections;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The section constructor rejects an element that isn't an object, under the name built
        // here.
        sections.emplace_back(file_, Where(key) + "[" + std::to_string(i) + "]", value[i]);
    }
    return sections;
}

}  // namespace engine
