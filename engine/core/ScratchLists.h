#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Working lists for code that runs every frame and may be re-entered (a deactivation whose OnDisable deactivates
// more): each call leases the list of its depth, which keeps its capacity between calls, so that steady use
// allocates nothing.
template <class T>
class ScratchLists {
public:
    class Lease {
    public:
        explicit Lease(ScratchLists& owner) : owner_(owner), list_(owner.Acquire()) {}
        ~Lease() { --owner_.depth_; }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() { return list_; }
        std::vector<T>* operator->() { return &list_; }

    private:
        ScratchLists& owner_;
        std::vector<T>& list_;
    };

    Lease Take() { return Lease(*this); }

private:
    std::vector<T>& Acquire() {
        if (depth_ == lists_.size()) lists_.push_back(std::make_unique<std::vector<T>>());
        std::vector<T>& list = *lists_[depth_++];
        list.clear();
        return list;
    }

    std::vector<std::unique_ptr<std::vector<T>>> lists_;
    std::size_t depth_ = 0;
};

}  // namespace engine
