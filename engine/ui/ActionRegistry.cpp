/*
 * Keeps a table from a content type's name to its callable methods, filled by Add and read by
 * name, with lookups climbing from a type to its bases through the reflection Registry.
 */
#include "engine/ui/ActionRegistry.h"

#include <set>

#include "engine/core/Reflection.h"

namespace engine {

// Built on the first call, because REFLECT_ACTIONS in other source files calls Add during static
// initialisation, in no fixed order.
ActionRegistry& ActionRegistry::Instance() {
    static ActionRegistry registry;
    return registry;
}

void ActionRegistry::Add(const std::string& typeName, const std::string& method, Invoker invoker) {
    methods_[typeName][method] = std::move(invoker);
}

// The type's own entry comes first, so a derived method hides a base's of the same name; between
// bases the earlier listed wins, depth first.
const ActionRegistry::Invoker* ActionRegistry::Find(std::string_view typeName, std::string_view method) const {
    if (auto type = methods_.find(typeName); type != methods_.end()) {
        if (auto it = type->second.find(method); it != type->second.end()) return &it->second;
    }
    const TypeInfo* info = Registry::Instance().Find(typeName);
    if (!info) return nullptr;
    for (const TypeInfo::BaseLink& base : info->bases) {
        if (const TypeInfo* baseInfo = Registry::Instance().Find(base.type)) {
            if (const Invoker* found = Find(baseInfo->name, method)) return found;
        }
    }
    return nullptr;
}

std::vector<std::string> ActionRegistry::MethodsOf(std::string_view typeName) const {
    std::set<std::string> names;
    if (auto type = methods_.find(typeName); type != methods_.end()) {
        for (const auto& entry : type->second) names.insert(entry.first);
    }
    if (const TypeInfo* info = Registry::Instance().Find(typeName)) {
        for (const TypeInfo::BaseLink& base : info->bases) {
            if (const TypeInfo* baseInfo = Registry::Instance().Find(base.type)) {
                for (std::string& name : MethodsOf(baseInfo->name)) names.insert(std::move(name));
            }
        }
    }
    return {names.begin(), names.end()};
}

}  // namespace engine
