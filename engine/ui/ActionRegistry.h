#pragma once
// Methods of content types that content may call by name: a button's click, a pointer trigger's events.
//
//   REFLECT_ACTIONS(MainMenuView, "MainMenuView") {
//       actions.Method("PlayClicked", &MainMenuView::PlayClicked).Method("CityButtonClicked", &MainMenuView::CityButtonClicked);
//   }
//
// The name is the type's content name. A method registered on a base type is found from its derived types.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class ActionRegistry {
public:
    using Invoker = std::function<void(Component&)>;

    static ActionRegistry& Instance();
    void Add(const std::string& typeName, const std::string& method, Invoker invoker);
    // The method of a content type or of one of its registered bases; nullptr when there is none.
    const Invoker* Find(std::string_view typeName, std::string_view method) const;
    // The names callable on a type (its bases' included), for messages.
    std::vector<std::string> MethodsOf(std::string_view typeName) const;

private:
    std::map<std::string, std::map<std::string, Invoker, std::less<>>, std::less<>> methods_;
};

template <class T>
class ActionBuilder {
public:
    explicit ActionBuilder(std::string typeName) : typeName_(std::move(typeName)) {}
    template <class C>
    ActionBuilder& Method(const std::string& name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        ActionRegistry::Instance().Add(typeName_, name, [method](Component& component) {
            if (auto* typed = dynamic_cast<T*>(&component)) (typed->*method)();
        });
        return *this;
    }

private:
    std::string typeName_;
};

namespace detail {
template <class T>
bool AddActions(const char* name, void (*reflect)(ActionBuilder<T>&)) {
    ActionBuilder<T> builder(name);
    reflect(builder);
    return true;
}
}  // namespace detail

}  // namespace engine

#define ENGINE_DETAIL_ACTIONS(Type, Name, id)                                                              \
    static void ENGINE_DETAIL_CAT(engineActions_, id)(::engine::ActionBuilder<Type> & actions);           \
    [[maybe_unused]] static const bool ENGINE_DETAIL_CAT(engineActionsAdded_, id) =                         \
        ::engine::detail::AddActions<Type>(Name, &ENGINE_DETAIL_CAT(engineActions_, id));                  \
    static void ENGINE_DETAIL_CAT(engineActions_, id)([[maybe_unused]] ::engine::ActionBuilder<Type> & actions)

#define REFLECT_ACTIONS(Type, Name) ENGINE_DETAIL_ACTIONS(Type, Name, __COUNTER__)
