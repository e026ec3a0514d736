#pragma once
// Typed observer sets, the game's way of passing messages between components that do not know each other.
//
//   Observable<>                          notification without argument              (ObserverType::Default)
//   Observable<T>                         notification with a T (ObserverType::Parameter)
//                                         or request answered with a T               (ObserverType::Callback)
//   Observable<ParameterType, ReturnType> request with an argument (ObserverType::CallbackAndParameter)
//
// Registration adds with `+` and removes with `-`; both return the observable itself, so a hub field is
// written
//
//   EventManager::OnLoadHomeView = EventManager::OnLoadHomeView + Handler(this,
//   &GameController::LoadHomeView);
//
// or with `+=` / `-=`. Notifications call every handler in slot order; requests call only the first callback
// and return its answer, or the zero value of the result type when there is none. A handler that throws ends
// the walk and the exception reaches whoever fired.
#include "frame/Events/Handler.h"
#include "frame/Events/HandlerSlots.h"
#include "frame/Events/ObserverType.h"

namespace Keel::Events {

template <class... Types>
class Observable;

template <>
class Observable<> {
public:
    using Action = detail::BoundCall<void()>;

    constexpr explicit Observable(ObserverType type) : _ObserverType(type) {}
    Observable(const Observable&) = delete;
    // Assigning the result of `+` or `-` back to the field it came from; an observable is never replaced.
    Observable& operator=(const Observable& other) {
        RequireSame(&other);
        return *this;
    }

    ObserverType Type() const { return _ObserverType; }

    void Fire() const {
        auto snapshot = _actions.Snapshot();
        if (!snapshot) return;
        for (const Action& action : *snapshot) {
            if (action && action.alive()) action();
        }
    }

    // The plain observable takes any handler without argument; there is no type check.
    template <detail::Binds<void()> H>
    Observable& operator+(const H& handler) {
        AddObserver(Action(handler));
        return *this;
    }
    template <detail::Binds<void()> H>
    Observable& operator-(const H& handler) {
        RemoveObserver(Action(handler));
        return *this;
    }
    template <detail::Binds<void()> H>
    Observable& operator+=(const H& handler) {
        return *this + handler;
    }
    template <detail::Binds<void()> H>
    Observable& operator-=(const H& handler) {
        return *this - handler;
    }

protected:
    // True when `type` is this observable's kind; otherwise logs a warning and answers false.
    bool Validate(ObserverType type) const;
    void RequireSame(const Observable* other) const;

    const ObserverType _ObserverType;

private:
    void AddObserver(const Action& action) { _actions.Add(action); }
    void RemoveObserver(const Action& action) { _actions.Remove(action); }
    void LogWarning(ObserverType type) const;

    detail::HandlerSlots<Action> _actions;
};

template <class T>
class Observable<T> : public Observable<> {
public:
    using Function = detail::BoundCall<T()>;
    using Action = detail::BoundCall<void(const T&)>;

    constexpr explicit Observable(ObserverType type) : Observable<>(type) {}
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable& other) {
        RequireSame(&other);
        return *this;
    }

    // Notification: every handler, in slot order.
    void Fire(const T& param) const {
        auto snapshot = _actions.Snapshot();
        if (!snapshot) return;
        for (const Action& action : *snapshot) {
            if (action && action.alive()) action(param);
        }
    }

    // Request: the first callback's answer, or the zero value of T.
    T Fire() const {
        Function first = _functions.First();
        return first ? first() : T{};
    }

    // A handler taking a T is a notification handler and needs a Parameter observable; one returning a T is a
    // callback and needs a Callback observable. On a mismatch the observable stays as it is and a warning is
    // logged.
    template <class H>
    requires detail::Binds<H, void(const T&)> || detail::Binds<H, T()> Observable& operator+(
        const H& handler) {
        if constexpr (detail::Binds<H, void(const T&)>) {
            if (Validate(ObserverType::Parameter)) AddObserver(Action(handler));
        } else {
            if (Validate(ObserverType::Callback)) AddObserver(Function(handler));
        }
        return *this;
    }
    template <class H>
    requires detail::Binds<H, void(const T&)> || detail::Binds<H, T()> Observable& operator-(
        const H& handler) {
        if constexpr (detail::Binds<H, void(const T&)>) {
            if (Validate(ObserverType::Parameter)) RemoveObserver(Action(handler));
        } else {
            if (Validate(ObserverType::Callback)) RemoveObserver(Function(handler));
        }
        return *this;
    }
    template <class H>
    requires detail::Binds<H, void(const T&)> || detail::Binds<H, T()> Observable& operator+=(
        const H& handler) {
        return *this + handler;
    }
    template <class H>
    requires detail::Binds<H, void(const T&)> || detail::Binds<H, T()> Observable& operator-=(
        const H& handler) {
        return *this - handler;
    }

private:
    void AddObserver(const Action& action) { _actions.Add(action); }
    void RemoveObserver(const Action& action) { _actions.Remove(action); }
    void AddObserver(const Function& function) { _functions.Add(function); }
    void RemoveObserver(const Function& function) { _functions.Remove(function); }

    detail::HandlerSlots<Function> _functions;
    detail::HandlerSlots<Action> _actions;
};

template <class ParameterType, class ReturnType>
class Observable<ParameterType, ReturnType> : public Observable<> {
public:
    using Function = detail::BoundCall<ReturnType(const ParameterType&)>;

    constexpr explicit Observable(ObserverType type) : Observable<>(type) {}
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable& other) {
        RequireSame(&other);
        return *this;
    }

    // Request: the first callback's answer for `param`, or the zero value of ReturnType.
    ReturnType Fire(const ParameterType& param) const {
        Function first = _actions.First();
        return first ? first(param) : ReturnType{};
    }

    // No type check: any callback of the right signature is taken.
    template <detail::Binds<ReturnType(const ParameterType&)> H>
    Observable& operator+(const H& handler) {
        AddObserver(Function(handler));
        return *this;
    }
    template <detail::Binds<ReturnType(const ParameterType&)> H>
    Observable& operator-(const H& handler) {
        RemoveObserver(Function(handler));
        return *this;
    }
    template <detail::Binds<ReturnType(const ParameterType&)> H>
    Observable& operator+=(const H& handler) {
        return *this + handler;
    }
    template <detail::Binds<ReturnType(const ParameterType&)> H>
    Observable& operator-=(const H& handler) {
        return *this - handler;
    }

private:
    void AddObserver(const Function& function) { _actions.Add(function); }
    void RemoveObserver(const Function& function) { _actions.Remove(function); }

    detail::HandlerSlots<Function> _actions;
};

}  // namespace Keel::Events
