#pragma once
// Runs an animator controller on a scene object: keeps its parameters, moves between its states and plays the
// states' clips on the object's transforms, each frame in the update phase (after the behaviours' updates).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class AnimatorController;
class AnimationClip;
class Animator;

enum class AnimatorUpdateMode {
    Normal,        // game time: stands still at time scale 0
    UnscaledTime,  // unaffected by the time scale
};

// A layer entered a state (by a transition, by Play, or its default state when the animator starts).
struct AnimatorStateEvent {
    Animator& animator;
    int layer;
    const std::string& previousState;  // empty when the layer had none
    const std::string& state;
};

class Animator final : public Component {
public:
    Animator();
    Animator(const Animator& other);
    ~Animator() override;

    AnimatorController* controller = nullptr;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1;  // 0 or less holds it still
    // Whether disabling keeps the states, times and parameters (otherwise enabling starts afresh).
    bool keepStateOnDisable = false;

    // Parameters. A name the controller does not have, or of another type, is reported once as a warning.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Enters the state at once, from its start (or a share of its length), also when it is the current one.
    // Layer -1: the first layer that has a state of that name.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);

    // The state a layer is in; empty when there is none (no controller, an empty layer).
    const std::string& GetCurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view stateName, int layer = 0) const;
    bool HasState(std::string_view stateName, int layer = 0) const;
    // Seconds since the current state began, and that as a share of its length.
    float GetCurrentStateTime(int layer = 0) const;
    float GetCurrentStateNormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    int layerCount() const;

    // Called whenever a layer enters a state.
    Event<const AnimatorStateEvent&>& stateEntered();

    // One step of `deltaSeconds` (the animator system calls it each frame; tests may step by hand).
    void Advance(float deltaSeconds);
    // Binds the tracks to the transforms again (after the hierarchy changed) and starts from the defaults.
    void Rebind();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Runtime;
    Runtime& runtime() const;
    bool EnsureReady() const;
    void Initialize();
    int ParameterFor(std::string_view name, int type, const char* what) const;
    void Warn(const std::string& key, const std::string& message) const;
    void StepLayer(int layer, double delta);
    void Enter(int layer, int state, float blendSeconds, float normalizedTime);
    void ApplyPose();
    void ApplyLayer(int layer);
    void ApplyClip(const AnimationClip* clip, double stateTime, float weight);

    mutable std::unique_ptr<Runtime> runtime_;
};

}  // namespace engine
