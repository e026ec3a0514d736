#pragma once
#include <concepts>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace Keel::Events {

// Marks a handler that is a free or static function rather than a method of an object.
struct NoOwner {};

// What registers on an observable or an event: an owner object and one of its methods, or a free function.
// Two handlers are the same when they name the same owner and the same method, so a component unregisters by
// building the handler again:
//
//   EventManager::OnStartGame += Handler(this, &MainMenuView::OnStartGame);
//   EventManager::OnStartGame -= Handler(this, &MainMenuView::OnStartGame);
//
// The owner is not owned: whoever registers must unregister before it goes away. Owners that are engine objects
// (components, scene objects) are watched: once one is destroyed its handlers no longer run.
template <class Owner, class Method>
struct Handler {
    static_assert(std::is_member_function_pointer_v<Method>, "a handler is an object and one of its methods");
    Owner* owner;
    Method method;
    constexpr Handler(Owner* owner_, Method method_) : owner(owner_), method(method_) {}
};

template <class Function>
struct Handler<NoOwner, Function> {
    static_assert(std::is_pointer_v<Function> && std::is_function_v<std::remove_pointer_t<Function>>,
                  "a handler without an owner is a free or static function");
    Function function;
    constexpr explicit Handler(Function function_) : function(function_) {}
};

template <class R, class... A>
Handler(R (*)(A...)) -> Handler<NoOwner, R (*)(A...)>;

namespace detail {

template <class Method>
struct MethodClass;
template <class R, class C, class... A>
struct MethodClass<R (C::*)(A...)> {
    using type = C;
};
template <class R, class C, class... A>
struct MethodClass<R (C::*)(A...) const> {
    using type = const C;
};
template <class R, class C, class... A>
struct MethodClass<R (C::*)(A...) noexcept> {
    using type = C;
};
template <class R, class C, class... A>
struct MethodClass<R (C::*)(A...) const noexcept> {
    using type = const C;
};

// Whether a callable taking `Args` fits where a call returning `R` is expected: a notification takes a method
// returning nothing, a request one whose answer converts to the result.
template <class R, class F, class... Args>
constexpr bool Fits() {
    if constexpr (!std::is_invocable_v<F, Args...>) {
        return false;
    } else {
        using Got = std::invoke_result_t<F, Args...>;
        if constexpr (std::is_void_v<R>)
            return std::is_void_v<Got>;
        else
            return !std::is_void_v<Got> && std::is_convertible_v<Got, R>;
    }
}

template <class H, class Signature>
struct BindsTo : std::false_type {};
template <class Owner, class Method, class R, class... A>
struct BindsTo<Handler<Owner, Method>, R(A...)> : std::bool_constant<Fits<R, Method, Owner*, A...>()> {};
template <class Function, class R, class... A>
struct BindsTo<Handler<NoOwner, Function>, R(A...)> : std::bool_constant<Fits<R, Function, A...>()> {};

// True when the handler `H` can stand where a call of `Signature` is expected.
template <class H, class Signature>
concept Binds = BindsTo<H, Signature>::value;

// A handler with its types erased behind a call signature; equal exactly when owner and method (or function)
// are the same. An engine object as owner is watched through its liveness token.
template <class Signature>
class BoundCall;

template <class R, class... A>
class BoundCall<R(A...)> {
public:
    constexpr BoundCall() = default;

    template <class Owner, class Method>
    explicit BoundCall(const Handler<Owner, Method>& handler) {
        // The owner is kept as the class that declares the method, so that handlers built from a derived and
        // from a base pointer to the same object are the same handler.
        using Declaring = typename MethodClass<Method>::type;
        using Target = std::conditional_t<std::is_const_v<Owner>, const Declaring, Declaring>;
        Target* target = handler.owner;
        // Caught here, where it was written, rather than when some later fire follows the null owner.
        if (target == nullptr) throw std::invalid_argument("a handler needs an owner object");
        owner_ = const_cast<void*>(static_cast<const void*>(target));
        if constexpr (std::is_base_of_v<engine::Object, std::remove_const_t<Declaring>>) life_ = target->lifeToken();
        Store(handler.method);
        invoke_ = &InvokeMethod<Target, Method>;
        same_ = &SameValue<Method>;
    }

    template <class Function>
    explicit BoundCall(const Handler<NoOwner, Function>& handler) {
        Store(handler.function);
        invoke_ = &InvokeFunction<Function>;
        same_ = &SameValue<Function>;
    }

    explicit operator bool() const { return invoke_ != nullptr; }
    // False once the owning engine object is destroyed.
    bool alive() const { return !life_ || life_->alive; }

    R operator()(A... args) const { return invoke_(owner_, storage_, std::forward<A>(args)...); }

    friend bool operator==(const BoundCall& a, const BoundCall& b) {
        if (a.owner_ != b.owner_ || a.invoke_ != b.invoke_) return false;
        return a.invoke_ == nullptr || a.same_(a.storage_, b.storage_);
    }

private:
    // Room for a pointer to a member function (two words on the platforms we build for).
    struct Storage {
        alignas(void*) unsigned char bytes[2 * sizeof(void*)];
    };
    using Invoke = R (*)(void*, const Storage&, A...);
    using Same = bool (*)(const Storage&, const Storage&);

    template <class T>
    void Store(T value) {
        static_assert(sizeof(T) <= sizeof(Storage) && alignof(T) <= alignof(Storage));
        static_assert(std::is_trivially_copyable_v<T>);
        std::memcpy(storage_.bytes, &value, sizeof(T));
    }
    template <class T>
    static T Load(const Storage& storage) {
        T value;
        std::memcpy(&value, storage.bytes, sizeof(T));
        return value;
    }
    template <class T>
    static bool SameValue(const Storage& a, const Storage& b) {
        return Load<T>(a) == Load<T>(b);
    }
    template <class Target, class Method>
    static R InvokeMethod(void* owner, const Storage& storage, A... args) {
        Target* target = static_cast<Target*>(owner);
        if constexpr (std::is_void_v<R>)
            std::invoke(Load<Method>(storage), target, std::forward<A>(args)...);
        else
            return std::invoke(Load<Method>(storage), target, std::forward<A>(args)...);
    }
    template <class Function>
    static R InvokeFunction(void*, const Storage& storage, A... args) {
        if constexpr (std::is_void_v<R>)
            std::invoke(Load<Function>(storage), std::forward<A>(args)...);
        else
            return std::invoke(Load<Function>(storage), std::forward<A>(args)...);
    }

    void* owner_ = nullptr;
    std::shared_ptr<engine::detail::LifeToken> life_;
    Invoke invoke_ = nullptr;
    Same same_ = nullptr;
    Storage storage_{};
};

}  // namespace detail
}  // namespace Keel::Events
