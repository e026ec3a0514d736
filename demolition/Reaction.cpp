/*
 * Registers the reaction type and the reaction struct for reflection, pairing each enumerator and
 * field with the name that content uses for it, so renaming one of these strings affects existing
 * content.
 */
#include "demolition/Reaction.h"

#include "engine/core/Reflection.h"
#include "engine/render/ParticleSystem.h"

REFLECT_ENUM(ReactionType, "ReactionType") {
    type.Enumerator("Idle", ReactionType::Idle)
        .Enumerator("Laughter", ReactionType::Laughter)
        .Enumerator("Angry", ReactionType::Angry)
        .Enumerator("Disappointed", ReactionType::Disappointed);
}

REFLECT_STRUCT(Reaction, "Reaction") {
    type.Field("m_name", &Reaction::m_name)
        .Field("m_type", &Reaction::m_type)
        .Field("m_particleSystemTemplate", &Reaction::m_particleSystemTemplate);
}
