#pragma once
// Table rows for checking a hub: each row fires one event through the hub's own fire method and checks that a
// handler on the matching field saw it (and, for observables, that the field has the kind it should).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/Events/Handler.h"
#include "frame/Events/ObserverType.h"
#include "frame/Events/ScopedRegistration.h"

struct HubCase {
    std::string name;
    std::optional<Keel::Events::ObserverType> kind;
    std::optional<Keel::Events::ObserverType> expectedKind;
    std::function<void()> check;
};

namespace hubcases {

template <class Field>
std::optional<Keel::Events::ObserverType> KindOf(const Field& field) {
    if constexpr (requires { field.Type(); })
        return field.Type();
    else
        return std::nullopt;
}

struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
};

template <class T>
struct Catcher {
    std::optional<T> got;
    int hits = 0;
    void Take(const T& value) {
        got = value;
        ++hits;
    }
};

template <class T>
struct Answerer {
    T answer;
    T Answer() const { return answer; }
};

template <class P, class R>
struct AnswererWith {
    R answer;
    std::optional<P> asked;
    R Answer(const P& param) {
        asked = param;
        return answer;
    }
};

}  // namespace hubcases

// A notification without argument: the handler runs once.
template <class Field, class Fire>
HubCase Notification(std::string name, Field& field, Fire fire,
                     std::optional<Keel::Events::ObserverType> expectedKind = std::nullopt) {
    return {name, hubcases::KindOf(field), expectedKind, [&field, fire, name] {
                hubcases::Counter counter;
                {
                    ScopedRegistration registration(field,
                                                    Keel::Events::Handler(&counter, &hubcases::Counter::Hit));
                    fire();
                }
                EXPECT_EQ(counter.hits, 1) << name;
            }};
}

// A notification with an argument: the handler receives the sample once.
template <class T, class Field, class Fire, class Same = std::equal_to<>>
HubCase Parameter(std::string name, Field& field, Fire fire, T sample,
                  std::optional<Keel::Events::ObserverType> expectedKind = std::nullopt, Same same = {}) {
    return {name, hubcases::KindOf(field), expectedKind, [&field, fire, sample, same, name] {
                hubcases::Catcher<T> catcher;
                {
                    ScopedRegistration registration(
                        field, Keel::Events::Handler(&catcher, &hubcases::Catcher<T>::Take));
                    fire(sample);
                }
                ASSERT_EQ(catcher.hits, 1) << name;
                EXPECT_TRUE(same(*catcher.got, sample)) << name;
            }};
}

// A request without argument: the zero value with no callback, the callback's answer with one.
template <class T, class Field, class Fire, class Same = std::equal_to<>>
HubCase Request(std::string name, Field& field, Fire fire, T answer, Same same = {}) {
    return {name, hubcases::KindOf(field), Keel::Events::ObserverType::Callback,
            [&field, fire, answer, same, name] {
                EXPECT_TRUE(same(fire(), T{})) << name << " without a callback";
                hubcases::Answerer<T> answerer{answer};
                ScopedRegistration registration(
                    field, Keel::Events::Handler(&answerer, &hubcases::Answerer<T>::Answer));
                EXPECT_TRUE(same(fire(), answer)) << name;
            }};
}

// A request with an argument: the zero value with no callback; with one, the callback sees the argument and
// its answer comes back.
template <class P, class R, class Field, class Fire, class SameR = std::equal_to<>>
HubCase RequestWith(std::string name, Field& field, Fire fire, P param, R answer, SameR same = {}) {
    return {name, hubcases::KindOf(field), Keel::Events::ObserverType::CallbackAndParameter,
            [&field, fire, param, answer, same, name] {
                EXPECT_TRUE(same(fire(param), R{})) << name << " without a callback";
                hubcases::AnswererWith<P, R> answerer{answer, std::nullopt};
                ScopedRegistration registration(
                    field, Keel::Events::Handler(&answerer, &hubcases::AnswererWith<P, R>::Answer));
                EXPECT_TRUE(same(fire(param), answer)) << name;
                ASSERT_TRUE(answerer.asked.has_value()) << name;
                EXPECT_TRUE(std::equal_to<>{}(*answerer.asked, param)) << name;
            }};
}

inline void RunHubCases(const std::vector<HubCase>& cases) {
    for (const HubCase& hubCase : cases) {
        SCOPED_TRACE(hubCase.name);
        EXPECT_EQ(hubCase.kind, hubCase.expectedKind);
        hubCase.check();
    }
}
