/*
 * Runs a pickup from its idle motion to its disappearance. OnEnable starts the endless bobbing and
 * spinning of the model; a trigger contact with the player leads to Collect, which sets the
 * particles free, plays the sound, stops the idle tweens, reports the item and starts the flight.
 * The flight's tweens are not kept in _Tween, so KillTweens affects the idle motion alone.
 */
#include "demolition/Collectible.h"

#include "demolition/GameplayView.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "frame/Events/CollectibleEvents.h"
#include "frame/Events/CrushwellEventManager.h"

namespace {
void SetLayerRecursively(engine::GameObject& object, int layer) {
    object.layer = layer;
    for (const auto& child : object.children()) SetLayerRecursively(*child, layer);
}
}  // namespace

// _collected is left out as well, so a copy of a coin already picked up starts as one that can be
// collected.
Collectible::Collectible(const Collectible& other)
    : Behaviour(other),
      _Type(other._Type),
      _CollectibleGO(other._CollectibleGO),
      _ParticleSystem(other._ParticleSystem),
      _Rb(other._Rb),
      _CurveX(other._CurveX),
      _CurveY(other._CurveY),
      _CurveZ(other._CurveZ),
      _Clip(other._Clip),
      _Source(other._Source) {}  // the copy's own tweens start when it is enabled

void Collectible::KillTweens() {
    for (const engine::TweenHandle& tween : _Tween) tween.Kill();
}

void Collectible::OnEnable() {
    // Stops the tweens of an earlier enabling first; otherwise two sets would drive the same
    // model.
    KillTweens();
    if (engine::Transform* model = _CollectibleGO.get()) {
        _Tween.push_back(engine::Tween::DoLocalMoveY(*model, 1, 1).SetLoops(-1, engine::LoopType::Yoyo));
        _Tween.push_back(engine::Tween::DoLocalRotate(*model, {0, 360, 0}, 2, engine::RotateMode::FastBeyond360)
                             .SetEase(engine::Ease::Linear)
                             .SetLoops(-1, engine::LoopType::Restart));
    }
    _Rb = GetComponent<engine::Rigidbody>();
}

void Collectible::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player")) Collect();
}

void Collectible::Collect() {
    if (_collected) return;  // counted once, however many of the vehicle's colliders pass through
    _collected = true;
    // From here tweens move the coin, so physics must no longer push it.
    if (engine::Rigidbody* body = _Rb.get()) body->SetKinematic(true);
    if (engine::ParticleSystem* burst = _ParticleSystem.get()) {
        // The burst leaves the coin and keeps its place in the world. As a child it would shrink
        // with the coin and go inactive after 1.5 s, while it is given 3 s to finish.
        burst->transform().SetParent(nullptr, true);
        burst->Play();
        if (engine::World* world = gameObject().world()) world->Destroy(burst->gameObject(), 3);
    }
    if (!_Source) _Source = &gameObject().AddComponent<engine::AudioSource>();
    if (_Clip) _Source->PlayOneShot(_Clip);
    KillTweens();
    // Reported before the flight begins, so the count does not wait for the animation.
    CollectibleEvents::DoFireItemCollectedEvent(_Type);
    FlyToBrickDisplay();
}

void Collectible::FlyToBrickDisplay() {
    engine::Transform& self = transform();
    engine::Camera* uiCamera = GameplayView::GetUICamera();
    engine::Camera* mainCamera = engine::Camera::main();
    // Without the gameplay display there is nowhere to fly to: the coin only shrinks away where it is.
    if (uiCamera && mainCamera) {
        // Goes through screen pixels to find the place where the UI camera shows the coin at the
        // same spot on screen as the main camera did, so it does not jump when the flight starts.
        self.SetPosition(uiCamera->ScreenToWorldPoint(mainCamera->WorldToScreenPoint(self.position())));
        const engine::Vector3 target = CrushwellEventManager::DoFireGetBrickViewPositionEvent();
        engine::Tween::DoLocalMoveX(self, target.x, 1.25f).SetEase(_CurveX);
        engine::Tween::DoLocalMoveY(self, target.y, 1.25f).SetEase(_CurveY);
        engine::Tween::DoLocalMoveZ(self, target.z, 1.25f).SetEase(_CurveZ);
    }
    const int layer = engine::Layers::NameToLayer("Collectible");
    // The children change layer too, since the visible model may be one of them; a negative lookup
    // result leaves the layers alone.
    if (layer >= 0) SetLayerRecursively(gameObject(), layer);
    self.SetLocalRotation(engine::Quaternion::identity());
    engine::GameObject* object = &gameObject();
    // Shrinking takes 1.5 s and the flight 1.25 s, so the coin arrives 0.25 s before it is
    // switched off. The object is deactivated, not destroyed.
    engine::Tween::DoScale(self, engine::Vector3{0, 0, 0}, 1.5f).OnComplete([object] { object->SetActive(false); });
}

REFLECT_COMPONENT(Collectible, "Collectible") {
    type.Field("_Type", &Collectible::_Type)
        .Field("_CollectibleGO", &Collectible::_CollectibleGO)
        .Field("_ParticleSystem", &Collectible::_ParticleSystem)
        .Field("_CurveX", &Collectible::_CurveX)
        .Field("_CurveY", &Collectible::_CurveY)
        .Field("_CurveZ", &Collectible::_CurveZ)
        .Field("_Clip", &Collectible::_Clip)
        .Field("_Source", &Collectible::_Source);
}
