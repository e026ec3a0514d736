#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "demolition/Reaction.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class PuppetBehaviour;
class ReadContext;
class Transform;
}  // namespace engine

// Shows a person's feelings: when its animator enters a reaction's state (the animator's own controller decides
// when a person laughs or gets angry), an effect of that reaction appears over its head, once per entry and not
// again for a few seconds. A person that has been knocked over and got up turns to face the vehicle whenever it
// reacts.
class PuppetReactionHandler : public engine::Behaviour {
public:
    // How long a reaction's name is held, so that the same reaction is not shown again meanwhile.
    static constexpr float kHoldSeconds = 3;
    static constexpr float kEffectSeconds = 5;
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr engine::Vector3 kEffectOffset{0, 2, 0};

    engine::Ref<engine::Animator> m_animator;
    std::vector<Reaction> m_reactions;
    engine::Ref<engine::PuppetBehaviour> m_puppetBehaviour;
    engine::Ref<engine::Transform> m_puppetParent;
    engine::Ref<engine::Transform> m_reactionParent;
    std::string CurrentState;
    bool m_isKnocked = false;

    void React(std::string_view _Name);
    void FaceVehicle();

    // Every reaction must name at least one effect template (content checks it as it loads).
    static void CheckReactions(const std::vector<Reaction>& reactions, engine::ReadContext& context);

protected:
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    engine::Routine ClearStateRoutine();
    void OnRegainBalance();
    void ShowEffect(const Reaction& reaction);
    engine::NotCopied<std::uint64_t> _balanceListener;
};
