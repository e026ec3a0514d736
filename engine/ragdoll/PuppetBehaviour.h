#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
class Collider;
class RagdollController;
class Transform;
template <class T>
class TypeBuilder;

enum class PuppetState {
    Pinned,     // the person follows its animation
    Unpinned,   // limp: the ragdoll's bodies move it
    GettingUp,  // back on its feet, blending from where it lay to the animation
};

// Decides whether a person follows its animation or goes limp, and gets it up again. Unpinned, the ragdoll
// simulates from the pose the person had at that moment; once every body has been slow for `restSeconds` (and
// the person has lain at least `minimumLimpSeconds`) the person stands where its hips lie, facing as before, and
// blends from its resting pose to the animation over `getUpSeconds`; then it is pinned again and
// `regainBalance` is raised.
class PuppetBehaviour final : public Behaviour {
public:
    Ref<RagdollController> ragdoll;
    Ref<Animator> animator;  // paused while limp
    float getUpSeconds = 1;
    float restSpeed = 0.25f;  // metres a second, every body
    float restTurn = 1.5f;    // radians a second, every body
    float restSeconds = 0.5f;
    float minimumLimpSeconds = 1;
    // The room a person needs to stand up (a column this wide and high over where its hips lie): one lying under
    // a car or the vehicle stays down until it is free, instead of standing up inside it.
    float standRadius = 0.25f;
    float standHeight = 1.8f;

    PuppetState state() const { return state_; }
    // Unpinned: as Unpin(). Pinned: stands at once, without the blend and without the event.
    void SetState(PuppetState state);
    // Goes limp at once from the current pose (nothing happens when already limp).
    void Unpin();
    // Raised when a knocked person is back on its feet.
    Event<>& regainBalance() { return regainBalance_; }
    // Seconds since the bodies came to rest while unpinned (0 while they move).
    float restingSeconds() const { return restingSeconds_; }

    static void Reflect(TypeBuilder<PuppetBehaviour>& type);

protected:
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    struct BonePose {
        Ref<Transform> bone;
        Vector3 bindPosition;
        Quaternion bindRotation;
        Vector3 restPosition;
        Quaternion restRotation;
    };
    void BeginGetUp();
    bool RoomToStand() const;
    void StandWhereTheHipsLie();
    void FinishGetUp(bool announce);
    void SetAnimating(bool on);

    PuppetState state_ = PuppetState::Pinned;
    float limpSeconds_ = 0;
    float restingSeconds_ = 0;
    float getUpElapsed_ = 0;
    std::vector<BonePose> poses_;  // only while getting up
    // What the room-to-stand probes meet, kept so that a person lying under the vehicle, probed every frame,
    // allocates nothing.
    mutable std::vector<Collider*> standProbeHits_;
    Event<> regainBalance_;
};

}  // namespace engine
