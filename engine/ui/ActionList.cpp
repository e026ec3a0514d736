/*
 * Runs the calls that content wires to a UI event and converts them from and to their content
 * form. Reading checks component types and method names against the registries, while whether the
 * target really carries such a component is found out only when the event fires. Invoking
 * therefore looks everything up again by name and turns a miss into a warning.
 */
#include "engine/ui/ActionList.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/ActionRegistry.h"

namespace engine {

REFLECT_STRUCT(PersistentCall, "PersistentCall") {
    type.Field("target", &PersistentCall::target)
        .Field("component", &PersistentCall::component)
        .Field("method", &PersistentCall::method);
}

namespace {

// Returns the first match in the object's component order, passing over components already queued
// for destruction.
Component* FindComponentOfType(GameObject& object, const std::string& typeName) {
    const TypeInfo* info = Registry::Instance().Find(typeName);
    if (!info || !info->isInstance) return nullptr;
    for (const auto& component : object.components()) {
        if (!component->isDestroyQueued() && info->isInstance(component.get())) return component.get();
    }
    return nullptr;
}

void Call(const PersistentCall& call) {
    GameObject* target = call.target.get();
    if (!target) return;
    if (call.component.empty()) {
        if (!target->SendMessage(call.method)) {
            Log::Warning("'" + target->name + "' has no behaviour that answers the message '" + call.method + "'");
        }
        return;
    }
    Component* component = FindComponentOfType(*target, call.component);
    // The lookup uses the type name written in the content, and a missing component and an
    // unregistered method end in the same warning.
    const ActionRegistry::Invoker* invoker = ActionRegistry::Instance().Find(call.component, call.method);
    if (!component || !invoker) {
        Log::Warning("'" + target->name + "' has no " + call.component + " to call " + call.method + " on");
        return;
    }
    (*invoker)(*component);
}

}  // namespace

void ActionList::Invoke() const {
    // Copies: a call may change the lists (a click handler that rebinds its own button).
    const std::vector<PersistentCall> calls = persistentCalls;
    // Each target is resolved just before its own call, so an object that an earlier call ended is
    // skipped.
    for (const PersistentCall& call : calls) Call(call);
    listeners_->Invoke();
}

void Codec<ActionList, void>::Read(const Value& v, ActionList& out, ReadContext& context) {
    // Null empties the wired calls but leaves listeners added by code in place.
    if (v.isNull()) {
        out.persistentCalls.clear();
        return;
    }
    if (!v.isArray()) context.Fail(std::string("expected an array of calls, found ") + std::string(v.kindName()));
    Codec<std::vector<PersistentCall>>::Read(v, out.persistentCalls, context);
    for (std::size_t i = 0; i < out.persistentCalls.size(); ++i) {
        auto scope = context.Index(i);
        const PersistentCall& call = out.persistentCalls[i];
        if (call.method.empty()) context.Fail("a call needs a \"method\"");
        // A message has no registered method to check against, so a name nobody answers shows up
        // only as a warning in Call.
        if (call.component.empty()) continue;
        const TypeInfo* info = Registry::Instance().Find(call.component);
        if (!info || info->kind != TypeKind::Component) context.Fail("unknown component type '" + call.component + "'");
        if (!ActionRegistry::Instance().Find(call.component, call.method)) {
            // With methods Open and Close the text ends in "(it has: Open, Close)".
            std::string known;
            for (const std::string& name : ActionRegistry::Instance().MethodsOf(call.component)) {
                known += (known.empty() ? "" : ", ") + name;
            }
            context.Fail(call.component + " has no method '" + call.method + "' that content may call" +
                         (known.empty() ? std::string(" (it has none)") : " (it has: " + known + ")"));
        }
    }
}

Value Codec<ActionList, void>::Write(const ActionList& list) { return Codec<std::vector<PersistentCall>>::Write(list.persistentCalls); }

void Codec<ActionList, void>::Remap(ActionList& list, const RefRemap& remap) {
    Codec<std::vector<PersistentCall>>::Remap(list.persistentCalls, remap);
}

}  // namespace engine
