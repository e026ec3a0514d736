/*
 * Reads the service settings and the remote configuration defaults from JSON content files. Load
 * starts from the struct's defaults, refuses unknown keys, overwrites the fields the file gives
 * and then has Problem check the outcome as a whole. A missing file is normal and leaves the
 * defaults, while a file that is there but wrong throws ContentError.
 */
#include "engine/sdk/ServiceSettings.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/sdk/ClickHouseRows.h"
#include "engine/sdk/HttpClient.h"

namespace engine::sdk {
namespace {

// Keeps two cases apart: nullopt when there is no such file, an exception when there is one that
// cannot be read or whose top level is not an object.
std::optional<Value> ReadJsonObject(const std::string& path) {
    auto file = Resources::FindFile(path, {".json"});
    if (!file) return std::nullopt;
    auto text = Resources::ReadFile(*file);
    if (!text) throw ContentError(*file, "", "cannot be read");
    Value json = Value::Parse(*text, *file);
    if (!json.isObject()) throw ContentError(*file, "", "expected a JSON object");
    return json;
}

// An absent key leaves `out` as it was, which is how the defaults in the struct survive a partial
// file.
void ReadText(const Value& json, const std::string& file, const char* key, std::string& out) {
    const Value* value = json.find(key);
    if (!value) return;
    if (!value->isString()) throw ContentError(file, key, "expected a text");
    out = value->asString();
}

void ReadCount(const Value& json, const std::string& file, const char* key, std::int64_t& out) {
    const Value* value = json.find(key);
    if (!value) return;
    // Zero, negative numbers and values not stored as integers are refused, so a capacity or batch
    // size read here is at least 1.
    if (!value->isInteger() || value->asInteger() < 1) throw ContentError(file, key, "expected a whole number, 1 or more");
    out = value->asInteger();
}

}  // namespace

ServiceSettings ServiceSettings::Load() {
    ServiceSettings settings;
    const std::string path = "Settings/Services";
    auto json = ReadJsonObject(path);
    if (!json) return settings;
    // Looked up again for the full file name that the error messages show; the same lookup has
    // just succeeded inside ReadJsonObject.
    const std::string file = *Resources::FindFile(path, {".json"});
    // Checked before any value is read, so a misspelt key is reported instead of silently leaving
    // its default in force. A new setting has to be added to this list as well as to the reads
    // below.
    for (const std::string& key : json->keys()) {
        static const char* known[] = {"analyticsUrl", "analyticsTable", "analyticsUser", "passwordVariable",
                                      "queueCapacity", "batchSize", "remoteConfigUrl"};
        if (std::find(std::begin(known), std::end(known), key) == std::end(known))
            throw ContentError(file, key, "unknown setting");
    }
    ReadText(*json, file, "analyticsUrl", settings.analyticsUrl);
    ReadText(*json, file, "analyticsTable", settings.analyticsTable);
    ReadText(*json, file, "analyticsUser", settings.analyticsUser);
    ReadText(*json, file, "passwordVariable", settings.passwordVariable);
    ReadText(*json, file, "remoteConfigUrl", settings.remoteConfigUrl);
    ReadCount(*json, file, "queueCapacity", settings.queueCapacity);
    ReadCount(*json, file, "batchSize", settings.batchSize);
    // Runs on the merged result, so defaults that the file did not replace are checked too.
    if (std::string problem = settings.Problem(); !problem.empty()) throw ContentError(file, "", problem);
    return settings;
}

// Returns the first problem found. Empty addresses are skipped because they mean that the service
// is not used, but the table name is checked even when there is no analytics address.
std::string ServiceSettings::Problem() const {
    if (!analyticsUrl.empty()) {
        if (std::string problem = HttpClient::UrlProblem(analyticsUrl); !problem.empty()) return "analytics address: " + problem;
    }
    if (!remoteConfigUrl.empty()) {
        if (std::string problem = HttpClient::UrlProblem(remoteConfigUrl); !problem.empty())
            return "remote configuration address: " + problem;
    }
    if (!ClickHouseRows::IsTableName(analyticsTable))
        return "analytics table '" + analyticsTable + "' is not a table name (letters, digits, '_', one optional '.')";
    return {};
}

std::string ServiceSettings::Password() const {
    // getenv gives null for an unset variable, and a string cannot be built from null, hence the
    // test below.
    const char* password = passwordVariable.empty() ? nullptr : std::getenv(passwordVariable.c_str());
    return password ? password : "";
}

Value LoadRemoteConfigDefaults() {
    auto json = ReadJsonObject("RemoteConfig");
    return json ? *json : Value::MakeObject();
}

}  // namespace engine::sdk
