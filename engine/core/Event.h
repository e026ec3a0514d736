#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A multicast notification of the engine. Handlers run in the order they were added, from a snapshot taken
// when the invocation starts: one removed meanwhile still runs, one added meanwhile waits for the next.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id Add(Handler handler) {
        handlers_.push_back({++nextId_, std::make_shared<Handler>(std::move(handler))});
        return nextId_;
    }
    void Remove(Id id) {
        handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.id == id; }),
                        handlers_.end());
    }
    void Clear() { handlers_.clear(); }
    std::size_t size() const { return handlers_.size(); }
    void Invoke(Args... args) const {
        auto snapshot = handlers_;
        for (const auto& entry : snapshot) (*entry.handler)(args...);
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> handlers_;
    Id nextId_ = 0;
};

}  // namespace engine
