/*
 * Describes animator controllers to the reflection system, reads and writes them as content, and
 * turns their names into indexes. Reading a controller reference loads the asset and then calls
 * Resolve, which folds the single-layer shorthand into a layer, checks the names and stores the
 * index of each default state, transition target and condition parameter. A problem found there
 * goes through Fail, which throws a ContentError naming the file and the place in it. Parameters
 * have a codec written by hand because the type of their default depends on another field.
 */
#include "engine/anim/AnimatorController.h"

#include <set>

#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"

namespace engine {

// These strings are the spelling used in content and also written back by the parameter codec, so
// changing one makes existing files unreadable.
REFLECT_ENUM(AnimatorParameterType, "AnimatorParameterType") {
    type.Enumerator("Float", AnimatorParameterType::Float)
        .Enumerator("Int", AnimatorParameterType::Int)
        .Enumerator("Bool", AnimatorParameterType::Bool)
        .Enumerator("Trigger", AnimatorParameterType::Trigger);
}

REFLECT_ENUM(AnimatorConditionMode, "AnimatorConditionMode") {
    type.Enumerator("If", AnimatorConditionMode::If)
        .Enumerator("IfNot", AnimatorConditionMode::IfNot)
        .Enumerator("Greater", AnimatorConditionMode::Greater)
        .Enumerator("Less", AnimatorConditionMode::Less)
        .Enumerator("Equals", AnimatorConditionMode::Equals)
        .Enumerator("NotEqual", AnimatorConditionMode::NotEqual);
}

// parameterIndex is left out because Resolve computes it from the parameter name.
REFLECT_STRUCT(AnimatorCondition, "AnimatorCondition") {
    type.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
}

// The target index is not a content field: files name the state in "to", and ResolveTransition
// looks it up.
REFLECT_STRUCT(AnimatorTransition, "AnimatorTransition") {
    type.Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("duration", &AnimatorTransition::duration)
        .Field("offset", &AnimatorTransition::offset)
        .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

REFLECT_STRUCT(AnimatorState, "AnimatorState") {
    type.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("transitions", &AnimatorState::transitions);
}

REFLECT_STRUCT(AnimatorLayer, "AnimatorLayer") {
    type.Field("name", &AnimatorLayer::name)
        .Field("defaultState", &AnimatorLayer::defaultState)
        .Field("states", &AnimatorLayer::states)
        .Field("anyStateTransitions", &AnimatorLayer::anyStateTransitions);
}

// Both forms are registered: "layers", and the top-level states, default state and any-state
// transitions of a controller with one layer. Resolve accepts one or the other and leaves the data
// under layers.
REFLECT_ASSET(AnimatorController, "AnimatorController") {
    type.Field("parameters", &AnimatorController::parameters)
        .Field("layers", &AnimatorController::layers)
        .Field("states", &AnimatorController::states)
        .Field("defaultState", &AnimatorController::defaultState)
        .Field("anyStateTransitions", &AnimatorController::anyStateTransitions);
}

// The result is above zero in every case: a state without a clip, or with a clip of length 0,
// counts as one second long. Code that divides a time by it therefore needs no check for zero.
float AnimatorState::Length() const {
    const float length = clip ? clip->Length() : 0.0f;
    return length > 0 ? length : 1.0f;
}

// ---- Checking ----

void AnimatorController::Fail(const std::string& where, const std::string& problem) const {
    // The path has no extension, so the file is searched for with ".json". If the search finds
    // nothing, the message still names the path with ".json" added. This function does not return,
    // and callers rely on that when they use an index straight after checking it.
    std::string file = "(an animator controller made in code)";
    if (!path.empty()) file = Resources::FindFile(path, {".json"}).value_or(path + ".json");
    throw ContentError(file, where, problem);
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// State names are unique only within a layer, so the layer is needed too. A layer out of range
// gives -1, the same as an unknown name.
int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& list = layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

namespace {

// Says whether a condition mode can test a parameter type. A trigger is tested like a bool,
// ordering works on both number types, and equality is for integers only, so Equals on a Float is
// refused.
bool Fits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return type == AnimatorParameterType::Int;
    }
    return false;
}

// Repeats the spellings registered for the enum above, so that an error shows the mode as the file
// writes it. Keep the two lists in step.
const char* ModeName(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::If:
            return "If";
        case AnimatorConditionMode::IfNot:
            return "IfNot";
        case AnimatorConditionMode::Greater:
            return "Greater";
        case AnimatorConditionMode::Less:
            return "Less";
        case AnimatorConditionMode::Equals:
            return "Equals";
        case AnimatorConditionMode::NotEqual:
            return "NotEqual";
    }
    return "an unknown mode";
}

}  // namespace

// Fills in the target of one transition and the parameter index of each of its conditions, or
// fails at the exact field. Resolve must have checked the layer's state names first: the search
// does not stop at a match and relies on there being no duplicates.
void AnimatorController::ResolveTransition(AnimatorTransition& transition, const AnimatorLayer& layer,
                                           const std::string& where) const {
    // Cleared first, so that -1 after the loop means that no state matched.
    transition.target = -1;
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == transition.to) transition.target = static_cast<int>(i);
    }
    if (transition.target < 0) Fail(where + ".to", "no state '" + transition.to + "' in this layer");
    if (transition.conditions.empty() && !transition.hasExitTime) {
        Fail(where, "a transition needs conditions or an exit time (it would be taken at once, every frame)");
    }
    if (transition.duration < 0) Fail(where + ".duration", "must not be negative");
    for (std::size_t c = 0; c < transition.conditions.size(); ++c) {
        AnimatorCondition& condition = transition.conditions[c];
        const std::string at = where + ".conditions[" + std::to_string(c) + "]";
        condition.parameterIndex = FindParameter(condition.parameter);
        if (condition.parameterIndex < 0)
            Fail(at + ".parameter", "no parameter '" + condition.parameter + "'");
        const AnimatorParameter& parameter = parameters[static_cast<std::size_t>(condition.parameterIndex)];
        if (!Fits(condition.mode, parameter.type)) {
            Fail(at + ".mode", std::string("'") + ModeName(condition.mode) + "' cannot test parameter '" +
                                   parameter.name + "' of its type");
        }
    }
}

// Prepares the controller once; later calls return at once. For example, top-level states "idle"
// and "run" without a default state become layers[0] with defaultIndex 0, and a transition to
// "run" gets target 1. The indexes are positions in the vectors, so reordering states or
// parameters afterwards would make them point at the wrong entries.
void AnimatorController::Resolve() {
    if (resolved_) return;
    if (!states.empty() || !defaultState.empty() || !anyStateTransitions.empty()) {
        if (!layers.empty())
            Fail("states", "write the states either under \"layers\" or at the top, not both");
        AnimatorLayer base;
        base.name = "Base Layer";
        base.defaultState = std::move(defaultState);
        base.states = std::move(states);
        base.anyStateTransitions = std::move(anyStateTransitions);
        layers.push_back(std::move(base));
        // A moved-from string or vector may still hold something. Clearing them makes sure that a
        // repeated call, after a failure further down, does not take the shorthand as still
        // present next to the new layer.
        states.clear();
        defaultState.clear();
        anyStateTransitions.clear();
    }
    std::set<std::string> names;
    for (std::size_t p = 0; p < parameters.size(); ++p) {
        const std::string where = "parameters[" + std::to_string(p) + "]";
        if (parameters[p].name.empty()) Fail(where + ".name", "a parameter needs a name");
        if (!names.insert(parameters[p].name).second)
            Fail(where + ".name", "a second parameter '" + parameters[p].name + "'");
    }
    // Chooses how places are written in errors. The folded layer does not appear in the file, so
    // its second state is reported as "states[1]", while the same state in another layer reads
    // "layers[0].states[1]".
    const bool shorthand = layers.size() == 1 && layers.front().name == "Base Layer";
    for (std::size_t l = 0; l < layers.size(); ++l) {
        AnimatorLayer& layer = layers[l];
        const std::string where = shorthand ? std::string() : "layers[" + std::to_string(l) + "]";
        auto at = [&](const std::string& rest) { return where.empty() ? rest : where + "." + rest; };
        std::set<std::string> stateNames;
        // All names of the layer are checked before any transition is resolved, since a transition
        // may lead to a state further down the list.
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            const std::string& name = layer.states[s].name;
            const std::string place = at("states[" + std::to_string(s) + "]");
            if (name.empty()) Fail(place + ".name", "a state needs a name");
            if (!stateNames.insert(name).second)
                Fail(place + ".name", "a second state '" + name + "' in this layer");
            // Written as a negated comparison so that NaN is refused along with negative speeds.
            // Zero is allowed.
            if (!(layer.states[s].speed >= 0)) Fail(place + ".speed", "must not be negative");
        }
        // Without a named default the first state is used; a layer with no states keeps -1, so
        // users of defaultIndex have to allow for that.
        layer.defaultIndex = layer.states.empty() ? -1 : 0;
        if (!layer.defaultState.empty()) {
            layer.defaultIndex = FindState(static_cast<int>(l), layer.defaultState);
            if (layer.defaultIndex < 0)
                Fail(at("defaultState"), "no state '" + layer.defaultState + "' in this layer");
        }
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            auto& transitions = layer.states[s].transitions;
            for (std::size_t t = 0; t < transitions.size(); ++t) {
                ResolveTransition(
                    transitions[t], layer,
                    at("states[" + std::to_string(s) + "].transitions[" + std::to_string(t) + "]"));
            }
        }
        for (std::size_t t = 0; t < layer.anyStateTransitions.size(); ++t) {
            ResolveTransition(layer.anyStateTransitions[t], layer,
                              at("anyStateTransitions[" + std::to_string(t) + "]"));
        }
    }
    // Set only at the end: if a check throws, the controller stays unresolved and the next call
    // checks it again.
    resolved_ = true;
}

// ---- Content ----

void Codec<AnimatorParameter, void>::Read(const Value& v, AnimatorParameter& out, ReadContext& context) {
    if (!v.isObject())
        context.Fail("expected a parameter {\"name\", \"type\", \"default\"}, found " +
                     std::string(v.kindName()));
    // Starts from a fresh parameter, so fields absent from the content get their initial values
    // instead of what the caller's object held.
    out = AnimatorParameter();
    const Value* defaultValue = nullptr;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string& key = v.keys()[i];
        auto scope = context.Key(key);
        if (key == "name")
            Codec<std::string>::Read(v.items()[i], out.name, context);
        else if (key == "type")
            Codec<AnimatorParameterType>::Read(v.items()[i], out.type, context);
        else if (key == "default")
            defaultValue = &v.items()[i];
        else
            context.Fail("unknown field '" + key + "' of a parameter (name, type, default)");
    }
    if (!defaultValue) return;
    // The loop's scope for this key has ended, so it is opened again while the value is read.
    auto scope = context.Key("default");
    switch (out.type) {
        case AnimatorParameterType::Float:
            Codec<float>::Read(*defaultValue, out.defaultFloat, context);
            break;
        case AnimatorParameterType::Int:
            Codec<int>::Read(*defaultValue, out.defaultInt, context);
            break;
        case AnimatorParameterType::Bool:
            Codec<bool>::Read(*defaultValue, out.defaultBool, context);
            break;
        // Any "default" on a trigger is refused, whatever its value.
        case AnimatorParameterType::Trigger:
            context.Fail("a trigger has no default (it starts unset)");
    }
}

Value Codec<AnimatorParameter, void>::Write(const AnimatorParameter& parameter) {
    Value out = Value::MakeObject();
    out.set("name", parameter.name);
    out.set("type", Codec<AnimatorParameterType>::Write(parameter.type));
    switch (parameter.type) {
        case AnimatorParameterType::Float:
            out.set("default", Value(parameter.defaultFloat));
            break;
        case AnimatorParameterType::Int:
            out.set("default", Value(parameter.defaultInt));
            break;
        case AnimatorParameterType::Bool:
            out.set("default", Value(parameter.defaultBool));
            break;
        // Nothing is written for a trigger, since Read would reject a default on it.
        case AnimatorParameterType::Trigger:
            break;
    }
    return out;
}

void Codec<AnimatorController*, void>::Read(const Value& v, AnimatorController*& out, ReadContext& context) {
    // Cleared before anything can fail, so the caller is not left with an old pointer. A null
    // value in the content means no controller.
    out = nullptr;
    if (v.isNull()) return;
    if (!v.isString()) context.Fail("expected a resource path, found " + std::string(v.kindName()));
    // The cast relies on the loader being asked for exactly this type.
    out = static_cast<AnimatorController*>(
        detail::LoadAssetForField(v.asString(), typeid(AnimatorController), context));
    // Resolving here makes mistakes in the controller show up when the reference is read, not
    // during play. Several fields may refer to the same controller, as Resolve does its work only
    // once.
    if (out) out->Resolve();
}

// Writes the reference as its resource path, not the controller's contents; no controller becomes
// an empty Value.
Value Codec<AnimatorController*, void>::Write(AnimatorController* const& controller) {
    return controller ? Value(controller->path) : Value();
}

}  // namespace engine
