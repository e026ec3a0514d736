/*
 * Tracks the colliders inside a zone as a list of references, so callers can tell the first entry
 * and the last exit from those between. Enter and Exit drop references to destroyed colliders
 * before they look at the list.
 */
#include "cameras/ZoneOccupancy.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

bool ZoneOccupancy::Counts(const engine::Collider& other, const std::vector<std::string>& tags) {
    return std::find(tags.begin(), tags.end(), other.gameObject().tag) != tags.end();
}

void ZoneOccupancy::ForgetGone() {
    std::erase_if(inside_, [](const engine::Ref<engine::Collider>& collider) { return !collider; });
}

bool ZoneOccupancy::Enter(engine::Collider& other) {
    ForgetGone();
    const bool first = inside_.empty();
    const bool known = std::any_of(inside_.begin(), inside_.end(),
                                   [&](const engine::Ref<engine::Collider>& collider) { return collider.get() == &other; });
    // A collider is listed once however often it enters, so one Exit removes it.
    if (!known) inside_.emplace_back(&other);
    return first;
}

bool ZoneOccupancy::Exit(const engine::Collider& other) {
    ForgetGone();
    const auto before = inside_.size();
    std::erase_if(inside_, [&](const engine::Ref<engine::Collider>& collider) { return collider.get() == &other; });
    // An exit with nothing inside is not a last exit. With two colliders inside, the first exit
    // returns false and the second returns true.
    return before > 0 && inside_.empty();
}

bool ZoneOccupancy::occupied() const {
    return std::any_of(inside_.begin(), inside_.end(), [](const engine::Ref<engine::Collider>& collider) { return bool(collider); });
}
