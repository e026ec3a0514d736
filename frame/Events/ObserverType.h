#pragma once
#include <cstdint>
#include <string_view>

namespace Keel::Events {

// The kind of traffic an observable is made for.
enum class ObserverType : std::int32_t {
    Default = 0,               // notification without argument
    Callback = 1,              // request without argument, answered by a callback returning a value
    Parameter = 2,             // notification with one argument
    CallbackAndParameter = 3,  // request with one argument, answered by a callback
};

constexpr std::string_view ToString(ObserverType type) {
    switch (type) {
        case ObserverType::Default:
            return "Default";
        case ObserverType::Callback:
            return "Callback";
        case ObserverType::Parameter:
            return "Parameter";
        case ObserverType::CallbackAndParameter:
            return "CallbackAndParameter";
    }
    return "Unknown";
}

}  // namespace Keel::Events
