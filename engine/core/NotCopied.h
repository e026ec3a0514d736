#pragma once
#include <utility>

namespace engine {

// Run-time state of a component that a copy must not share: copying gives a fresh, default value. Components are
// copied when templates are instantiated, before any of them runs.
template <class T>
class NotCopied {
public:
    NotCopied() = default;
    NotCopied(const NotCopied&) : value_() {}
    NotCopied& operator=(const NotCopied&) { return *this; }
    NotCopied(NotCopied&&) = default;
    NotCopied& operator=(NotCopied&&) = default;

    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }
    T& get() { return value_; }
    const T& get() const { return value_; }

private:
    T value_{};
};

}  // namespace engine
