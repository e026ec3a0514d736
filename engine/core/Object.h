#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

namespace detail {
// Shared between an object and every handle to it; cleared when the object is really gone.
struct LifeToken {
    bool alive = true;
};
}  // namespace detail

// Thrown when code follows a handle whose target no longer exists.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of scene objects, components and assets: identity and liveness for weak handles.
class Object {
public:
    Object();
    // A copy is a new object: new identity, its own liveness.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint64_t instanceId() const { return id_; }
    const std::shared_ptr<detail::LifeToken>& lifeToken() const { return token_; }

private:
    std::shared_ptr<detail::LifeToken> token_;
    std::uint64_t id_;
};

// A weak handle: reads as empty once its target is destroyed, so "if it still exists" is a real check.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), token_(target ? target->lifeToken() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()), token_(ptr_ ? other.token() : nullptr) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }
    // Identity comparison: two handles are equal when they name the same live object (or both nothing).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    const std::shared_ptr<detail::LifeToken>& token() const { return token_; }
    // The raw pointer even when dead; only for identity maps while copying hierarchies.
    T* unchecked() const { return ptr_; }

private:
    T& deref() const {
        T* target = get();
        if (!target) throw MissingReferenceError("a reference was followed to an object that no longer exists");
        return *target;
    }
    T* ptr_ = nullptr;
    std::shared_ptr<detail::LifeToken> token_;
};

}  // namespace engine
