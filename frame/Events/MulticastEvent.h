#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "frame/Events/Handler.h"

namespace Keel::Events {

// A plain multicast event: a list of handlers called in the order they were added. Unlike an observable it is
// a list, not a set: a handler added twice runs twice, and a removal takes out its last occurrence. Adding
// and removing are atomic. A raise walks the list as it was when the raise started, so a handler removed
// meanwhile still runs in that raise and one added meanwhile waits for the next.
//
//   CameraEvents::OnStateChanged += Handler(this, &VantageStatesHandler::SetState);
template <class... Args>
class MulticastEvent {
public:
    using Call = detail::BoundCall<void(const Args&...)>;

    constexpr MulticastEvent() = default;
    MulticastEvent(const MulticastEvent&) = delete;
    MulticastEvent& operator=(const MulticastEvent&) = delete;

    template <detail::Binds<void(const Args&...)> H>
    MulticastEvent& operator+=(const H& handler) {
        Add(Call(handler));
        return *this;
    }
    template <detail::Binds<void(const Args&...)> H>
    MulticastEvent& operator-=(const H& handler) {
        Remove(Call(handler));
        return *this;
    }

    // Calls every handler in order; nothing happens when there is none.
    void Invoke(const Args&... args) const {
        std::shared_ptr<const std::vector<Call>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_;
        }
        if (!snapshot) return;
        for (const Call& call : *snapshot) {
            if (call.alive()) call(args...);
        }
    }

    bool HasHandlers() const {
        std::lock_guard lock(mutex_);
        return handlers_ && !handlers_->empty();
    }

private:
    void Add(const Call& call) {
        std::lock_guard lock(mutex_);
        std::vector<Call>& handlers = Writable();
        // Handlers of destroyed owners leave first (a new object may reuse a dead one's address).
        handlers.erase(std::remove_if(handlers.begin(), handlers.end(), [](const Call& c) { return !c.alive(); }),
                       handlers.end());
        handlers.push_back(call);
    }
    void Remove(const Call& call) {
        std::lock_guard lock(mutex_);
        if (!handlers_) return;
        for (std::size_t i = handlers_->size(); i-- > 0;) {
            if ((*handlers_)[i] == call) {
                std::vector<Call>& handlers = Writable();
                handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    // The list for changing: copied first when a raise still walks the current one.
    std::vector<Call>& Writable() {
        if (!handlers_)
            handlers_ = std::make_shared<std::vector<Call>>();
        else if (handlers_.use_count() > 1)
            handlers_ = std::make_shared<std::vector<Call>>(*handlers_);
        return *handlers_;
    }

    mutable std::mutex mutex_;
    std::shared_ptr<std::vector<Call>> handlers_;
};

}  // namespace Keel::Events
