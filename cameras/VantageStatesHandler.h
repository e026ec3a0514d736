#pragma once
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "frame/Enums.h"

namespace engine {
class Animator;
class StateDrivenCamera;
}  // namespace engine

// Turns requests for a camera state into the state-driven camera's animator triggers (named after the
// states), and requests for a target into the cameras' follow and look-at targets. A repeated state is ignored.
class VantageStatesHandler : public engine::Behaviour {
public:
    static inline VantageStatesHandler* Instance = nullptr;
    static constexpr float m_maxStateDelay = 0.1f;

    engine::Ref<engine::StateDrivenCamera> m_StateDrivenCamera;

    void RegisterEvents();
    void Initialize() { RegisterEvents(); }
    // The menu shot of a level load, on the vehicle.
    void LoadGaame();
    void SetState(Enums::CameraState _Value);
    void SetTarget(engine::Ref<engine::Transform> _Target);
    void StartGame() { SetState(Enums::CameraState::Gameplay); }
    void CompleteGame() { SetState(Enums::CameraState::Mainmenu); }

    Enums::CameraState currentState() const { return m_CurrentState; }

    // Whether a state is a view of play: the chase view or a view a camera zone asks for while the vehicle is
    // in it. Menus, placement and the city are not.
    static bool IsPlayState(Enums::CameraState state);
    // Whether the live handler shows a view of play; true when there is no handler (nothing to pull away).
    // Camera zones switch the camera only then, so that a zone never pulls it out of a menu or the city.
    static bool CameraInPlay();
    Enums::CameraState lastState() const { return m_lastState; }
    float stateDelay() const { return m_stateDelay; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Animator* FindAnimator();
    engine::Routine RearmStateDelay();

    Enums::CameraState m_CurrentState = Enums::CameraState::None;
    engine::Ref<engine::Animator> m_Animator;
    Enums::CameraState m_lastState = Enums::CameraState::None;
    float m_stateDelay = 0.1f;
    engine::RoutineHandle _rearm;
    engine::NotCopied<bool> _registered;
};
