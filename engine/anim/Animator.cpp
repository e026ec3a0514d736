/*
 * Runs a controller's state machine and poses the transforms below the animator. Initialize copies
 * the parameter defaults into Runtime and enters each layer's default state; setters then change
 * parameter values, and Advance steps every layer, takes transitions that pass and applies the
 * pose. All state changes go through Enter, which raises stateEntered, so listeners can run in the
 * middle of a step. Queries and setters go through EnsureReady, which initializes again when the
 * controller has been replaced.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

REFLECT_ENUM(AnimatorUpdateMode, "AnimatorUpdateMode") {
    type.Enumerator("Normal", AnimatorUpdateMode::Normal)
        .Enumerator("UnscaledTime", AnimatorUpdateMode::UnscaledTime);
}

REFLECT_COMPONENT(Animator, "Animator") {
    type.Field("controller", &Animator::controller)
        .Field("updateMode", &Animator::updateMode)
        .Field("speed", &Animator::speed)
        .Field("keepStateOnDisable", &Animator::keepStateOnDisable);
}

namespace {

// Times are sums of many small steps; this tolerance keeps rounding from delaying an exit or the
// end of a blend by a step.
constexpr double kTimeEpsilon = 1e-6;

// One slot for each controller parameter, at the same index. The parameter's type decides which
// member counts; a trigger uses b.
struct ParameterValue {
    float f = 0;
    int i = 0;
    bool b = false;
};

// Where one layer is: its state and the time in it, and the state it is blending away from.
struct LayerState {
    // -1 while the layer has no state; the functions below check for it before indexing.
    int state = -1;
    double time = 0;
    // -1 when no blend is running.
    int from = -1;
    double fromTime = 0;
    double blendElapsed = 0;
    double blendDuration = 0;
};

// The transforms a clip's tracks move, found once per animator.
struct ClipBinding {
    // targets[i] belongs to tracks[i] of the clip; a path that was not found keeps an empty entry,
    // so the indexes stay in step.
    const AnimationClip* clip = nullptr;
    std::vector<Ref<Transform>> targets;
};

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Trigger:
            return "Trigger";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

// An axis without keys takes its value from base, so a track can move one axis and leave the
// others alone.
Vector3 Sample(const TransformTrack& track, float time, Vector3 base) {
    return {track.x.empty() ? base.x : track.x.Evaluate(time),
            track.y.empty() ? base.y : track.y.Evaluate(time),
            track.z.empty() ? base.z : track.z.Evaluate(time)};
}

// A track without any keys is skipped entirely, so it does not write the transform's own value
// back.
bool Animates(const TransformTrack& track) {
    return !track.x.empty() || !track.y.empty() || !track.z.empty();
}

// Writes a track's value, blended by `weight` with what the transform shows now.
void ApplyTrack(const TransformTrack& track, Transform& target, float time, float weight) {
    switch (track.property) {
        case TrackProperty::Position: {
            const Vector3 current = target.localPosition();
            const Vector3 value = Sample(track, time, current);
            // At full weight the value is written as it is, with no arithmetic on the current one.
            // Weights come from ApplyLayer, which keeps them between 0 and 1.
            target.SetLocalPosition(weight >= 1 ? value : Vector3::LerpUnclamped(current, value, weight));
            break;
        }
        case TrackProperty::Scale: {
            const Vector3 current = target.localScale();
            const Vector3 value = Sample(track, time, current);
            target.SetLocalScale(weight >= 1 ? value : Vector3::LerpUnclamped(current, value, weight));
            break;
        }
        case TrackProperty::Rotation: {
            // The current angles are read back only if some axis lacks keys; with all three keyed
            // the base is never used.
            const bool allAxes = !track.x.empty() && !track.y.empty() && !track.z.empty();
            const Vector3 base = allAxes ? Vector3::zero() : target.localEulerAngles();
            const Quaternion value = Quaternion::Euler(Sample(track, time, base));
            // Blending works on quaternions, not on the three angles separately.
            target.SetLocalRotation(weight >= 1 ? value
                                                : Quaternion::Slerp(target.localRotation(), value, weight));
            break;
        }
    }
}

}  // namespace

// What changes while playing, kept apart from the settings. values runs parallel to the
// controller's parameters and layers to its layers, so both are valid only for the controller in
// bound. Listeners and the warnings already given outlive Initialize, which does not clear them.
struct Animator::Runtime {
    bool ready = false;
    bool needsReset = false;
    bool registered = false;
    AnimatorController* bound = nullptr;
    std::vector<ParameterValue> values;
    std::vector<LayerState> layers;
    std::vector<ClipBinding> bindings;
    Event<const AnimatorStateEvent&> stateEntered;
    std::set<std::string> warned;
};

// Every animator, copies included, makes its own Runtime at construction, so runtime() can
// dereference without a check.
Animator::Animator() : runtime_(std::make_unique<Runtime>()) {}

// A copy (a template instantiated) takes the settings, never the running state or the listeners.
Animator::Animator(const Animator& other)
    : Component(other),
      controller(other.controller),
      updateMode(other.updateMode),
      speed(other.speed),
      keepStateOnDisable(other.keepStateOnDisable),
      runtime_(std::make_unique<Runtime>()) {}

// Defined here because the unique pointer needs the complete Runtime type to delete it.
Animator::~Animator() = default;

// Gives const queries a Runtime they can change, which lets them initialize on first use.
Animator::Runtime& Animator::runtime() const {
    return *runtime_;
}

Event<const AnimatorStateEvent&>& Animator::stateEntered() {
    return runtime().stateEntered;
}

// ---- Life ----

void Animator::OnEnable() {
    Runtime& rt = runtime();
    // Starts afresh on the first enabling, after a disabling that asked for a reset, or with
    // another controller; otherwise the states carry on where they stopped.
    if (!rt.ready || rt.needsReset || rt.bound != controller) Initialize();
    if (World* world = gameObject().world()) {
        AnimatorSystem::Of(*world).Add(*this);
        rt.registered = true;
    }
}

void Animator::OnDisable() {
    Runtime& rt = runtime();
    // The reset waits for the next enabling, so a disabled animator can still be asked for its
    // last state.
    rt.needsReset = !keepStateOnDisable;
    // The flag makes a second call harmless: OnDestroy calls this again after an earlier
    // disabling.
    if (rt.registered) {
        if (World* world = gameObject().world()) {
            if (auto* system = world->GetSubsystem<AnimatorSystem>()) system->Remove(*this);
        }
        rt.registered = false;
    }
}

void Animator::OnDestroy() {
    OnDisable();
}

void Animator::Initialize() {
    Runtime& rt = runtime();
    rt.ready = false;
    rt.needsReset = false;
    // Remembered even when null. Without a controller the animator stays not ready, and later
    // calls try again.
    rt.bound = controller;
    rt.values.clear();
    rt.layers.clear();
    rt.bindings.clear();
    if (!controller) return;
    // Comes before the parameters, layers and default indexes are read below.
    controller->Resolve();
    for (const AnimatorParameter& parameter : controller->parameters) {
        rt.values.push_back({parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
    }
    rt.layers.resize(controller->layers.size());
    // Clips are bound as they first play, often mid-level: room for every state's clip is made now.
    std::size_t states = 0;
    for (const auto& layer : controller->layers) states += layer.states.size();
    rt.bindings.reserve(states);
    // Set before any state is entered: Enter calls listeners, and a query from one of them would
    // otherwise find the animator not ready and initialize it again, without end.
    rt.ready = true;
    for (std::size_t l = 0; l < controller->layers.size(); ++l) {
        // A negative index leaves the layer without a state. For the others, listeners receive an
        // event with an empty previous name.
        const int start = controller->layers[l].defaultIndex;
        if (start >= 0) Enter(static_cast<int>(l), start, 0, 0);
    }
}

// Puts parameters and states back to their defaults and shows the default pose at once, without
// waiting for the next Advance.
void Animator::Rebind() {
    Initialize();
    ApplyPose();
}

// Lets even const queries pick up a controller assigned after enabling. False means there is no
// controller, so callers must not use it.
bool Animator::EnsureReady() const {
    const Runtime& rt = runtime();
    if (!rt.ready || rt.bound != controller) const_cast<Animator*>(this)->Initialize();
    return rt.ready;
}

void Animator::Warn(const std::string& key, const std::string& message) const {
    // Each key warns once in the animator's life, so a call repeated every frame does not flood
    // the log.
    if (!runtime().warned.insert(key).second) return;
    const std::string owner = ownerOrNull() ? ownerOrNull()->name : std::string("(no object)");
    Log::Warning("Animator on '" + owner + "': " + message);
}

// ---- Parameters ----

int Animator::ParameterFor(std::string_view name, int type, const char* what) const {
    // Turns a name into an index into values, or -1 after a warning, in which case setters change
    // nothing and getters return a zero value. A negative type accepts any kind. Calling SetBool
    // on a trigger named "Hit" warns that it is a Trigger, not a Bool.
    if (!EnsureReady()) {
        Warn("no controller",
             std::string(what) + " '" + std::string(name) + "' with no controller does nothing");
        return -1;
    }
    const int index = controller->FindParameter(name);
    if (index < 0) {
        Warn("parameter " + std::string(name), "no parameter '" + std::string(name) + "'");
        return -1;
    }
    const AnimatorParameterType actual = controller->parameters[static_cast<std::size_t>(index)].type;
    if (type >= 0 && actual != static_cast<AnimatorParameterType>(type)) {
        Warn("type " + std::string(name), "parameter '" + std::string(name) + "' is a " + TypeName(actual) +
                                              ", not a " +
                                              TypeName(static_cast<AnimatorParameterType>(type)));
        return -1;
    }
    return index;
}

void Animator::SetTrigger(std::string_view name) {
    const int index = ParameterFor(name, static_cast<int>(AnimatorParameterType::Trigger), "SetTrigger");
    // Stays set until a transition with a condition on it is taken, ResetTrigger is called or the
    // animator is initialized again.
    if (index >= 0) runtime().values[static_cast<std::size_t>(index)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    const int index = ParameterFor(name, static_cast<int>(AnimatorParameterType::Trigger), "ResetTrigger");
    if (index >= 0) runtime().values[static_cast<std::size_t>(index)].b = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int index = ParameterFor(name, static_cast<int>(AnimatorParameterType::Bool), "SetBool");
    if (index >= 0) runtime().values[static_cast<std::size_t>(index)].b = value;
}

bool Animator::GetBool(std::string_view name) const {
    // A trigger reads as a bool too: whether it is set.
    const int index = EnsureReady() ? controller->FindParameter(name) : -1;
    const bool trigger = index >= 0 && controller->parameters[static_cast<std::size_t>(index)].type ==
                                           AnimatorParameterType::Trigger;
    // Only a trigger skips the type check; unknown names and other types still go through it and
    // are warned about.
    const int checked =
        trigger ? index : ParameterFor(name, static_cast<int>(AnimatorParameterType::Bool), "GetBool");
    return checked >= 0 && runtime().values[static_cast<std::size_t>(checked)].b;
}

void Animator::SetInteger(std::string_view name, int value) {
    const int index = ParameterFor(name, static_cast<int>(AnimatorParameterType::Int), "SetInteger");
    if (index >= 0) runtime().values[static_cast<std::size_t>(index)].i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int index = ParameterFor(name, static_cast<int>(AnimatorParameterType::Int), "GetInteger");
    return index >= 0 ? runtime().values[static_cast<std::size_t>(index)].i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int index = ParameterFor(name, static_cast<int>(AnimatorParameterType::Float), "SetFloat");
    if (index >= 0) runtime().values[static_cast<std::size_t>(index)].f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int index = ParameterFor(name, static_cast<int>(AnimatorParameterType::Float), "GetFloat");
    return index >= 0 ? runtime().values[static_cast<std::size_t>(index)].f : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    // Asks the controller directly, so a missing name gives no warning.
    return EnsureReady() && controller->FindParameter(name) >= 0;
}

// ---- States ----

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!EnsureReady()) {
        Warn("no controller", "Play('" + std::string(stateName) + "') with no controller does nothing");
        return;
    }
    int state = -1;
    // A negative layer searches them in order and takes the first that has the state; the loop
    // variable then holds the layer to enter.
    if (layer < 0) {
        for (layer = 0; layer < layerCount(); ++layer) {
            state = controller->FindState(layer, stateName);
            if (state >= 0) break;
        }
    } else {
        state = controller->FindState(layer, stateName);
    }
    if (state < 0) {
        Warn("state " + std::string(stateName), "no state '" + std::string(stateName) + "' to play");
        return;
    }
    // No blend, so the state cuts in at once and drops any blend under way. The start is a share
    // of the state's length; a value that is not finite counts as 0.
    Enter(layer, state, 0, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
    // The pose shows in the same call rather than at the next step.
    ApplyPose();
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    // A static string, since the function returns a reference; otherwise the reference points to
    // the name inside the controller.
    static const std::string none;
    if (!EnsureReady() || layer < 0 || layer >= layerCount()) return none;
    const int state = runtime().layers[static_cast<std::size_t>(layer)].state;
    return state < 0 ? none
                     : controller->layers[static_cast<std::size_t>(layer)]
                           .states[static_cast<std::size_t>(state)]
                           .name;
}

bool Animator::IsInState(std::string_view stateName, int layer) const {
    const std::string& current = GetCurrentStateName(layer);
    // A layer without a state matches nothing, not even an empty name.
    return !current.empty() && current == stateName;
}

bool Animator::HasState(std::string_view stateName, int layer) const {
    return EnsureReady() && controller->FindState(layer, stateName) >= 0;
}

float Animator::GetCurrentStateTime(int layer) const {
    if (!EnsureReady() || layer < 0 || layer >= layerCount()) return 0;
    // In seconds and not wrapped: it keeps growing past the clip's length while a state loops.
    return static_cast<float>(runtime().layers[static_cast<std::size_t>(layer)].time);
}

float Animator::GetCurrentStateNormalizedTime(int layer) const {
    if (!EnsureReady() || layer < 0 || layer >= layerCount()) return 0;
    const LayerState& l = runtime().layers[static_cast<std::size_t>(layer)];
    if (l.state < 0) return 0;
    const AnimatorState& state =
        controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(l.state)];
    // Whole parts count the rounds played: 5 seconds in a state of length 2 give 2.5.
    return static_cast<float>(l.time / state.Length());
}

bool Animator::IsInTransition(int layer) const {
    if (!EnsureReady() || layer < 0 || layer >= layerCount()) return false;
    return runtime().layers[static_cast<std::size_t>(layer)].from >= 0;
}

int Animator::layerCount() const {
    return EnsureReady() ? static_cast<int>(runtime().layers.size()) : 0;
}

void Animator::Enter(int layer, int state, float blendSeconds, float normalizedTime) {
    Runtime& rt = runtime();
    LayerState& l = rt.layers[static_cast<std::size_t>(layer)];
    const AnimatorLayer& definition = controller->layers[static_cast<std::size_t>(layer)];
    static const std::string none;
    // Refers to the name in the controller, so it still holds after the layer's state is
    // overwritten below.
    const std::string& previous =
        l.state >= 0 ? definition.states[static_cast<std::size_t>(l.state)].name : none;
    // The state left goes on as the lower half of the blend. If a blend was already running, its
    // older state is dropped, as a layer blends only two at a time.
    if (blendSeconds > 0 && l.state >= 0) {
        l.from = l.state;
        l.fromTime = l.time;
        l.blendElapsed = 0;
        l.blendDuration = blendSeconds;
    } else {
        l.from = -1;
    }
    const AnimatorState& next = definition.states[static_cast<std::size_t>(state)];
    l.state = state;
    // An offset of 0.25 into a state of length 4 starts it at 1 second.
    l.time = static_cast<double>(normalizedTime) * next.Length();
    // Kept last: the layer is complete by now, and a listener may call Play or Rebind, which
    // changes or rebuilds the layers that l refers to.
    rt.stateEntered.Invoke(AnimatorStateEvent{*this, layer, previous, next.name});
}

// ---- Stepping ----

namespace {

bool Holds(const AnimatorCondition& condition, const std::vector<ParameterValue>& values,
           const std::vector<AnimatorParameter>& parameters) {
    const auto index = static_cast<std::size_t>(condition.parameterIndex);
    const ParameterValue& v = values[index];
    // Greater and Less compare a Float by its f and any other type by its i.
    const bool isFloat = parameters[index].type == AnimatorParameterType::Float;
    const double number = isFloat ? static_cast<double>(v.f) : static_cast<double>(v.i);
    switch (condition.mode) {
        case AnimatorConditionMode::If:
            return v.b;
        case AnimatorConditionMode::IfNot:
            return !v.b;
        case AnimatorConditionMode::Greater:
            return number > condition.threshold;
        case AnimatorConditionMode::Less:
            return number < condition.threshold;
        case AnimatorConditionMode::Equals:
            // Compares whole numbers with the threshold rounded, so 2.6 asks for 3.
            return v.i == static_cast<int>(std::lround(condition.threshold));
        case AnimatorConditionMode::NotEqual:
            return v.i != static_cast<int>(std::lround(condition.threshold));
    }
    return false;
}

// Whether the exit time falls in (before, now] of normalized state time.
bool ExitTimeReached(const AnimatorTransition& transition, double before, double now, bool looping) {
    const double exit = transition.exitTime;
    // A looping state passes such an exit once a round. With exit 0.75, a step from 1.7 to 1.8
    // moves the floor from 0 to 1 and counts; the next step, to 1.9, does not.
    if (looping && exit < 1)
        return std::floor(now - exit + kTimeEpsilon) > std::floor(before - exit + kTimeEpsilon);
    // Otherwise the exit stays reached once passed, so conditions that come true later can still
    // let the transition through.
    return now + kTimeEpsilon >= exit;
}

}  // namespace

void Animator::StepLayer(int layer, double delta) {
    Runtime& rt = runtime();
    LayerState& l = rt.layers[static_cast<std::size_t>(layer)];
    if (l.state < 0) return;
    const AnimatorLayer& definition = controller->layers[static_cast<std::size_t>(layer)];
    const AnimatorState& state = definition.states[static_cast<std::size_t>(l.state)];
    const double length = state.Length();
    const bool looping = state.clip && state.clip->loop;
    // Normalized time before the step, kept so that ExitTimeReached can tell whether this step
    // crossed the exit.
    const double before = l.time / length;
    l.time += delta * state.speed;
    const double now = l.time / length;
    if (l.from >= 0) {
        // The state left advances at its own speed, while the blend itself runs on the animator's
        // delta, unaffected by either state's speed.
        l.fromTime += delta * definition.states[static_cast<std::size_t>(l.from)].speed;
        l.blendElapsed += delta;
        if (l.blendElapsed + kTimeEpsilon >= l.blendDuration) l.from = -1;
    }
    // Exit time and all conditions must hold together. A transition with neither passes at the
    // first step.
    auto passes = [&](const AnimatorTransition& t) {
        if (t.hasExitTime && !ExitTimeReached(t, before, now, looping)) return false;
        for (const AnimatorCondition& c : t.conditions) {
            if (!Holds(c, rt.values, controller->parameters)) return false;
        }
        return true;
    };
    const AnimatorTransition* chosen = nullptr;
    // Transitions from any state go before the state's own, and in both lists the first that
    // passes wins. They are tested during a blend too, so a blend can be cut short by the next
    // one.
    for (const AnimatorTransition& t : definition.anyStateTransitions) {
        // Without this, a condition that stays true would restart the state at every step.
        if (t.target == l.state && !t.canTransitionToSelf) continue;
        if (passes(t)) {
            chosen = &t;
            break;
        }
    }
    if (!chosen) {
        for (const AnimatorTransition& t : state.transitions) {
            if (passes(t)) {
                chosen = &t;
                break;
            }
        }
    }
    if (!chosen) return;
    // The state left shows its pose at the moment it is left (a clip that ends on its exit time ends
    // exactly).
    ApplyLayer(layer);
    // The triggers that let it through are used up.
    for (const AnimatorCondition& c : chosen->conditions) {
        // Only the transition taken uses up its triggers. Layers share the values, so a later
        // layer no longer sees them in this step. Clearing comes before Enter, so a trigger set
        // again by a listener is kept.
        const auto index = static_cast<std::size_t>(c.parameterIndex);
        if (controller->parameters[index].type == AnimatorParameterType::Trigger) rt.values[index].b = false;
    }
    // At most one transition is taken per layer and step, and time left over is not carried into
    // the new state. Nothing may use l after this call, since a listener may have rebuilt the
    // layers.
    Enter(layer, chosen->target, chosen->duration, chosen->offset);
}

void Animator::Advance(float deltaSeconds) {
    // Even with a delta of 0 the layers are stepped, so a transition that needs no exit time can
    // still be taken while the animator is held still.
    if (!EnsureReady()) return;
    // States run forwards only: a negative speed holds the animator still.
    const double delta = std::isfinite(deltaSeconds) && deltaSeconds > 0 && speed > 0
                             ? static_cast<double>(deltaSeconds) * speed
                             : 0.0;
    // A state listener may replay or rebind the animator: the layer count is read again every time.
    for (int layer = 0; layer < static_cast<int>(runtime().layers.size()); ++layer) StepLayer(layer, delta);
    // Posing waits until every layer has stepped, so it shows the states they ended up in.
    ApplyPose();
}

void Animator::ApplyClip(const AnimationClip* clip, double stateTime, float weight) {
    // A state without a clip, or whose clip has no tracks, leaves the transforms as they are.
    if (!clip || clip->tracks.empty()) return;
    Runtime& rt = runtime();
    ClipBinding* binding = nullptr;
    for (ClipBinding& b : rt.bindings) {
        if (b.clip == clip) binding = &b;
    }
    if (!binding) {
        // Paths are looked up once, when the clip first plays, and kept until the next Initialize;
        // objects added or renamed later are not found until then.
        ClipBinding made{clip, {}};
        made.targets.reserve(clip->tracks.size());
        for (const TransformTrack& track : clip->tracks) {
            Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
            if (!target) {
                // The empty target is stored all the same, and the loop below skips it.
                Warn("path " + clip->Name() + "/" + track.path,
                     "clip '" + clip->Name() + "' animates '" + track.path + "', which is not below it");
            }
            made.targets.emplace_back(target);
        }
        rt.bindings.push_back(std::move(made));
        binding = &rt.bindings.back();
    }
    // Wrapping or holding at the end happens here, as state times only grow.
    const float time = clip->ClipTime(stateTime);
    for (std::size_t i = 0; i < clip->tracks.size(); ++i) {
        Transform* target = binding->targets[i].get();
        // A pose nobody sees is not worth making: tracks of inactive objects (the alternative bodies of a person
        // that are not shown) wait until their object shows.
        if (target && target->gameObject().activeInHierarchy() && Animates(clip->tracks[i])) {
            ApplyTrack(clip->tracks[i], *target, time, weight);
        }
    }
}

void Animator::ApplyLayer(int layer) {
    const LayerState& l = runtime().layers[static_cast<std::size_t>(layer)];
    if (l.state < 0) return;
    const auto& states = controller->layers[static_cast<std::size_t>(layer)].states;
    // The duration check keeps the weight below from dividing by zero.
    if (l.from >= 0 && l.blendDuration > 0) {
        // Blending: the state left keeps playing underneath, the new one fades in over it.
        ApplyClip(states[static_cast<std::size_t>(l.from)].clip, l.fromTime, 1.0f);
        // The weight is the share of the blend that has passed: 0.1 of 0.5 seconds gives 0.2. It
        // mixes with what the transforms show now, so the state left must be written first.
        ApplyClip(states[static_cast<std::size_t>(l.state)].clip, l.time,
                  static_cast<float>(std::clamp(l.blendElapsed / l.blendDuration, 0.0, 1.0)));
    } else {
        ApplyClip(states[static_cast<std::size_t>(l.state)].clip, l.time, 1.0f);
    }
}

void Animator::ApplyPose() {
    Runtime& rt = runtime();
    // Does not initialize by itself: Rebind calls it even when there is no controller.
    if (!rt.ready || !controller) return;
    // Layers are written in order, so where two animate the same property the later one has the
    // last word.
    for (std::size_t layer = 0; layer < rt.layers.size(); ++layer) ApplyLayer(static_cast<int>(layer));
}

}  // namespace engine
