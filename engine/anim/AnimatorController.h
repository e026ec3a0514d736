#pragma once
// The state machine an animator runs: named states (each optionally playing a clip), transitions between
// them on parameter conditions or when a state's time is up, and the parameters (triggers, bools, ints,
// floats) code sets. Content form: docs/content.md, "Animation".
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Reflection.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If/IfNot test a bool or trigger; Greater/Less a float or int against the threshold; Equals/NotEqual an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    int parameterIndex = -1;  // resolved
};

// Taken when every condition holds and, with an exit time, once the state has run that share of its length
// (a looping state: at that point of every loop when the exit time is below 1). Triggers it tests are used
// up.
struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;                // seconds over which the poses blend
    float offset = 0;                  // where in the next state to begin, as a share of its length
    bool canTransitionToSelf = false;  // any-state transitions only
    int target = -1;                   // resolved
};

struct AnimatorState {
    std::string name;
    AnimationClip* clip = nullptr;
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
    // Seconds a state's time is measured against (a state without a clip, or with an empty one: 1 s).
    float Length() const;
};

struct AnimatorLayer {
    std::string name;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    int defaultIndex = -1;  // resolved
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    // A controller with one layer may list its states at the top instead of under "layers".
    std::vector<AnimatorState> states;
    std::string defaultState;
    std::vector<AnimatorTransition> anyStateTransitions;

    // Checks the controller and links names to indices; throws ContentError naming the controller's file, the
    // place in it and the problem. Runs once (loading an animator's controller runs it).
    void Resolve();
    bool resolved() const { return resolved_; }

    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;

private:
    void Fail(const std::string& where, const std::string& problem) const;
    void ResolveTransition(AnimatorTransition& transition, const AnimatorLayer& layer,
                           const std::string& where) const;
    bool resolved_ = false;
};

// A parameter in content: {"name", "type", "default"}, the default typed as the parameter.
template <>
struct Codec<AnimatorParameter, void> {
    static constexpr bool kHasRefs = false;
    static void Read(const Value& v, AnimatorParameter& out, ReadContext& context);
    static Value Write(const AnimatorParameter& parameter);
    static void Remap(AnimatorParameter&, const RefRemap&) {}
};

// A controller named by a component's field is checked as it loads, so that a bad one stops the content that
// uses it with the controller's own file and problem.
template <>
struct Codec<AnimatorController*, void> {
    static constexpr bool kHasRefs = false;
    static void Read(const Value& v, AnimatorController*& out, ReadContext& context);
    static Value Write(AnimatorController* const& controller);
    static void Remap(AnimatorController*&, const RefRemap&) {}
};

}  // namespace engine
