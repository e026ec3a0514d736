/*
 * Ties a component to its owning object and, through it, to the world, which hears of changes to
 * the enabled flag and runs the routines. The owner is unset until the component is added to an
 * object; until then the flag can be changed, but asking for the object, transform or name throws.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/ComponentKind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

// Gives 1, 2, 4 and so on up to bit 63, then 0 from the 65th call, as a shift by 64 would be
// undefined.
std::uint64_t detail::AllocateKindBit() {
    static int used = 0;
    if (used >= 64) return 0;
    return std::uint64_t{1} << used++;
}

// Only the Object part and the enabled flag are copied; the owner and life-cycle flags keep their
// defaults, so a copy starts unattached and not yet awoken.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

GameObject& Component::gameObject() const {
    if (!owner_) throw MissingReferenceError("a component was used before it was added to an object");
    return *owner_;
}

Transform& Component::transform() const { return gameObject().transform(); }

const std::string& Component::name() const { return gameObject().name; }

std::string Component::typeName() const {
    const TypeInfo* info = Registry::Instance().FindFor(*this);
    return info ? info->name : std::string(typeid(*this).name());
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (owner_) owner_->transform().NoteSubtreeChange();
    if (owner_ && owner_->world()) owner_->world()->OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

Behaviour::Behaviour(const Behaviour& other) : Component(other) {}

Behaviour::~Behaviour() = default;

// Throws outside a world, but on an inactive object logs an error and returns a handle with id 0,
// which StopRoutine ignores.
RoutineHandle Behaviour::StartRoutine(Routine routine) {
    World* world = ownerOrNull() ? ownerOrNull()->world() : nullptr;
    if (!world) throw std::logic_error("a routine was started on a behaviour outside a world");
    if (!gameObject().activeInHierarchy()) {
        Log::Error("a routine cannot start on the inactive object '" + name() + "'");
        return {};
    }
    return RoutineHandle{world->routines().Start(*this, std::move(routine))};
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (handle && ownerOrNull() && ownerOrNull()->world()) ownerOrNull()->world()->routines().Stop(handle.id);
}

void Behaviour::StopAllRoutines() {
    if (ownerOrNull() && ownerOrNull()->world()) ownerOrNull()->world()->routines().StopAll(*this);
}

}  // namespace engine
