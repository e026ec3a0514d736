#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "frame/Events/MulticastEvent.h"
#include "frame/Events/Observable.h"

using namespace Keel::Events;

namespace {

class Listener : public engine::Behaviour {
public:
    int heard = 0;
    void Hear() { ++heard; }
    void HearValue(const int&) { ++heard; }
    int Answer() { return 7; }
};

// Handlers whose owner is a destroyed component stop running, and its slot is free for new owners.
TEST(ObservableLivenessTest, HandlersOfDestroyedComponentsNoLongerRun) {
    engine::World world;
    Observable<> notification{ObserverType::Default};
    Observable<int> request{ObserverType::Callback};
    MulticastEvent<int> event;
    auto& listener = world.CreateObject("listener").AddComponent<Listener>();
    notification + Handler(&listener, &Listener::Hear);
    request + Handler(&listener, &Listener::Answer);
    event += Handler(&listener, &Listener::HearValue);
    notification.Fire();
    event.Invoke(1);
    EXPECT_EQ(listener.heard, 2);
    EXPECT_EQ(request.Fire(), 7);

    world.Destroy(listener.gameObject());
    world.Frame(0.02);
    notification.Fire();  // would follow a dangling owner without the watch
    event.Invoke(1);
    EXPECT_EQ(request.Fire(), 0);

    auto& next = world.CreateObject("next").AddComponent<Listener>();
    notification + Handler(&next, &Listener::Hear);
    notification.Fire();
    EXPECT_EQ(next.heard, 1);
}

}  // namespace
