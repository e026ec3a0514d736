/*
 * Builds the configs from JSON text by starting with the defaults and overwriting just the members
 * that are present, each after a type check; other members are ignored.
 */
#include "services/RemoteConfigs.h"

#include <limits>

#include "engine/core/ContentError.h"
#include "engine/core/Value.h"

RemoteConfigs RemoteConfigs::FromJson(const std::string& _jsonData) {
    const std::string source = "remote configs";
    const engine::Value json = engine::Value::Parse(_jsonData, source);
    if (!json.isObject()) throw engine::ContentError(source, "", "expected a JSON object");
    RemoteConfigs configs;
    if (const engine::Value* experiment = json.find("ab_experiment")) {
        if (!experiment->isString()) throw engine::ContentError(source, "ab_experiment", "expected a text");
        configs.ab_experiment = experiment->asString();
    }
    if (const engine::Value* controls = json.find("ab_controls")) {
        // The range is tested before the narrowing cast, so 3000000000 is refused with an error
        // instead of turning into some other group.
        if (!controls->isInteger() || controls->asInteger() < std::numeric_limits<int>::min() ||
            controls->asInteger() > std::numeric_limits<int>::max())
            throw engine::ContentError(source, "ab_controls", "expected a whole number");
        configs.ab_controls = static_cast<int>(controls->asInteger());
    }
    return configs;
}
