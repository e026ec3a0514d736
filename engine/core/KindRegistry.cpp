/*
 * Keeps the components of one kind in arrival order, with a map from component to slot that lets
 * Add refuse duplicates and Remove go straight to its entry.
 */
#include "engine/core/KindRegistry.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

bool KindRegistry::Matches(const Component& component) const { return component.IsKind(bit_, probe_); }

void KindRegistry::Add(Component& component) {
    if (!Matches(component) || index_.count(&component)) return;
    index_.emplace(&component, items_.size());
    items_.push_back(&component);
}

void KindRegistry::Remove(const Component& component) {
    if (!Matches(component)) return;
    auto it = index_.find(&component);
    if (it == index_.end()) return;
    // Blanked, not erased, so later slots keep their index and a ForEach in progress skips nobody.
    items_[it->second] = nullptr;
    index_.erase(it);
    ++holes_;
}

void KindRegistry::Compact() {
    if (holes_ == 0) return;
    items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
    for (std::size_t i = 0; i < items_.size(); ++i) index_[items_[i]] = i;
    holes_ = 0;
}

}  // namespace engine
