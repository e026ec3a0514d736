#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// A first-in first-out list over a ring that keeps its storage: taking from the front and adding at the back
// allocate nothing once the ring has grown to the most it held (a double-ended queue frees and makes blocks as
// it goes round, which in steady play means allocations every few dozen items).
template <class T>
class RingQueue {
public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    T& front() { return slots_[head_]; }
    const T& front() const { return slots_[head_]; }
    T& back() { return (*this)[count_ - 1]; }
    const T& back() const { return (*this)[count_ - 1]; }
    // The index-th item from the front.
    T& operator[](std::size_t index) { return slots_[(head_ + index) % slots_.size()]; }
    const T& operator[](std::size_t index) const { return slots_[(head_ + index) % slots_.size()]; }

    void push_back(T value) {
        if (count_ == slots_.size()) Grow();
        slots_[(head_ + count_) % slots_.size()] = std::move(value);
        ++count_;
    }
    void pop_front() {
        slots_[head_] = T{};  // lets go of what the item holds
        head_ = (head_ + 1) % slots_.size();
        --count_;
    }
    void clear() {
        while (!empty()) pop_front();
        head_ = 0;
    }

private:
    void Grow() {
        std::vector<T> grown(slots_.empty() ? 8 : slots_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i) grown[i] = std::move((*this)[i]);
        slots_ = std::move(grown);
        head_ = 0;
    }

    std::vector<T> slots_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace engine
