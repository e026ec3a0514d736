#pragma once
#include <string>
#include <vector>

#include "demolition/ReactionType.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

// One reaction a person can show: the animator state that plays it (and names it) and the effects, one of
// which appears over the person's head while it plays.
struct Reaction {
    std::string m_name;
    ReactionType m_type = ReactionType::Idle;
    std::vector<engine::Ref<engine::ParticleSystem>> m_particleSystemTemplate;  // templates
};
