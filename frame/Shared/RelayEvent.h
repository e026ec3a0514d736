#pragma once
#include "frame/Events/MulticastEvent.h"

// The event of a relay component: a plain multicast event that a copied component (a template instantiated)
// gets empty, since handlers belong to the objects that registered on the original.
template <class... Args>
class RelayEvent : public Keel::Events::MulticastEvent<Args...> {
public:
    RelayEvent() = default;
    RelayEvent(const RelayEvent&) : Keel::Events::MulticastEvent<Args...>() {}
    RelayEvent& operator=(const RelayEvent&) { return *this; }
};
