/*
 * Plays a person's reactions: when the animator enters a state listed in `m_reactions`, an effect
 * appears over the head and, once the person has been knocked down, it turns to the vehicle.
 * LateUpdate polls the animator and uses `CurrentState` to keep one state from reacting every
 * frame, until a timed routine clears it. Regaining balance comes separately, through a listener
 * added in Start and removed in OnDestroy.
 */
#include "demolition/PuppetReactionHandler.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ragdoll/PuppetBehaviour.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "frame/Events/EventManager.h"
#include "frame/ResourcePool/EffectPool.h"

void PuppetReactionHandler::Start() {
    // A listener id of zero means not subscribed, so a second call does not add the callback
    // twice.
    if (!m_puppetBehaviour || *_balanceListener) return;
    *_balanceListener = m_puppetBehaviour->regainBalance().Add([this] { OnRegainBalance(); });
}

void PuppetReactionHandler::OnDestroy() {
    // The callback captures `this`, so it must not stay in the event after this component is gone.
    if (*_balanceListener && m_puppetBehaviour) m_puppetBehaviour->regainBalance().Remove(*_balanceListener);
    *_balanceListener = 0;
}

void PuppetReactionHandler::OnRegainBalance() {
    // Nothing here resets the flag: from the first recovery on, each reaction also turns the
    // person.
    m_isKnocked = true;
    FaceVehicle();
}

void PuppetReactionHandler::LateUpdate() {
    if (!m_animator) return;
    const std::string& state = m_animator->GetCurrentStateName(0);
    for (const Reaction& reaction : m_reactions) {
        // A state that is still playing when the hold ends matches again and reacts once more.
        if (state != reaction.m_name || CurrentState == reaction.m_name) continue;
        CurrentState = reaction.m_name;
        React(reaction.m_name);
        StartRoutine(ClearStateRoutine());
    }
}

engine::Routine PuppetReactionHandler::ClearStateRoutine() {
    co_await engine::WaitForSeconds(kHoldSeconds);
    CurrentState.clear();
}

void PuppetReactionHandler::React(std::string_view _Name) {
    // The first entry with the name wins; an unknown name does nothing.
    auto found = std::find_if(m_reactions.begin(), m_reactions.end(),
                              [&](const Reaction& reaction) { return reaction.m_name == _Name; });
    if (found == m_reactions.end()) return;
    ShowEffect(*found);
    if (m_animator) m_animator->Play(found->m_name);
    if (m_isKnocked) FaceVehicle();
}

void PuppetReactionHandler::ShowEffect(const Reaction& reaction) {
    if (reaction.m_particleSystemTemplate.empty() || !m_reactionParent) return;
    // The upper bound is excluded, so three templates give an index from 0 to 2. An empty slot
    // shows no effect this time.
    const int pick = engine::Random::Range(0, static_cast<int>(reaction.m_particleSystemTemplate.size()));
    engine::ParticleSystem* effect = reaction.m_particleSystemTemplate[static_cast<std::size_t>(pick)].get();
    if (!effect) return;
    engine::Transform& parent = *m_reactionParent;
    // People react again and again over a level: the effect over the head is a pooled copy handed back after its
    // time rather than one made and destroyed each time.
    engine::GameObject& made = Keel::ResourcePool::EffectPool::Take(effect->gameObject(), &parent);
    // Placed in world terms, so the offset and upright rotation do not follow the parent's tilt.
    made.transform().SetPositionAndRotation(parent.position() + kEffectOffset, engine::Quaternion::identity());
    // Shown even where its template waits inactive, so that the copy also counts down back to its pool.
    made.SetActive(true);
    if (auto* system = made.GetComponent<engine::ParticleSystem>()) system->Play(true);
    Keel::ResourcePool::EffectPool::ReturnAfter(made, kEffectSeconds);
}

// Looks at the vehicle, then stands upright again still facing it.
void PuppetReactionHandler::FaceVehicle() {
    if (!m_puppetParent) return;
    const VehicleInfo vehicle = Keel::Events::EventManager::DoFireGetVehicleInfoEvent();
    if (!vehicle.VehicleTransform) return;
    engine::Transform& person = *m_puppetParent;
    // The free look-at can pitch the person towards a vehicle that is higher or lower, so the
    // second turn keeps only the heading it reached and levels the rest.
    engine::Tween::DoLookAt(person, vehicle.VehicleTransform->position(), kTurnSeconds, engine::AxisConstraint::None,
                            engine::Vector3::up())
        .OnComplete([this] {
            // Checked again because the person may have gone during the first turn.
            if (!m_puppetParent) return;
            engine::Transform& upright = *m_puppetParent;
            engine::Tween::DoRotate(upright, {0, upright.eulerAngles().y, 0}, kTurnSeconds);
        });
}

void PuppetReactionHandler::CheckReactions(const std::vector<Reaction>& reactions, engine::ReadContext& context) {
    for (std::size_t i = 0; i < reactions.size(); ++i) {
        if (!reactions[i].m_particleSystemTemplate.empty()) continue;
        // Both locals are held until the failure is reported, so that it is raised within this
        // entry and key.
        auto index = context.Index(i);
        auto key = context.Key("m_particleSystemTemplate");
        context.Fail("reaction '" + reactions[i].m_name +
                     "' lists no effect: a reaction shows one of its effect templates, so it needs at least one");
    }
}

REFLECT_COMPONENT(PuppetReactionHandler, "PuppetReactionHandler") {
    type.Field("m_animator", &PuppetReactionHandler::m_animator)
        .Field("m_reactions", &PuppetReactionHandler::m_reactions, &PuppetReactionHandler::CheckReactions)
        .Field("m_puppetBehaviour", &PuppetReactionHandler::m_puppetBehaviour)
        .Field("m_puppetParent", &PuppetReactionHandler::m_puppetParent)
        .Field("m_reactionParent", &PuppetReactionHandler::m_reactionParent)
        .Field("CurrentState", &PuppetReactionHandler::CurrentState)
        .Field("m_isKnocked", &PuppetReactionHandler::m_isKnocked);
}
