#include "frame/Events/Observable.h"

#include <stdexcept>
#include <string>

#include "frame/LogSystem.h"

namespace Keel::Events {

bool Observable<>::Validate(ObserverType type) const {
    if (type == _ObserverType) return true;
    LogWarning(type);
    return false;
}

void Observable<>::LogWarning(ObserverType type) const {
    std::string message = "<color=red>ERROR: </color> Registering/Un-Registering Invalid Observer of type '";
    message += ToString(type);
    message += "', type must be '";
    message += ToString(_ObserverType);
    message += "'";
    Log::LogSystem::Log(engine::LogType::Warning, message);
}

void Observable<>::RequireSame(const Observable* other) const {
    // Registration assigns the observable back to its own field; anything else would silently drop handlers.
    if (other != this) throw std::logic_error("an observable cannot be replaced by another one");
}

}  // namespace Keel::Events
