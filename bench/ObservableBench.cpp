// Cost of the game's messages: a notification with ten handlers, as busy hub fields have at most.
#include <benchmark/benchmark.h>

#include <array>

#include "frame/Events/MulticastEvent.h"
#include "frame/Events/Observable.h"

using Keel::Events::Handler;
using Keel::Events::MulticastEvent;
using Keel::Events::Observable;
using Keel::Events::ObserverType;

namespace {

// The void handlers pass their running count to DoNotOptimize, so the compiler cannot drop their
// work; Answer returns its count and leaves that to the caller.
struct Listener {
    int hits = 0;
    void OnNotify() { benchmark::DoNotOptimize(++hits); }
    void OnValue(const int& value) { benchmark::DoNotOptimize(hits += value); }
    int Answer() { return ++hits; }
};

constexpr int kHandlers = 10;

void BM_ObservableFireTenHandlers(benchmark::State& state) {
    std::array<Listener, kHandlers> listeners{};
    Observable<> observable(ObserverType::Default);
    // The handlers hold pointers into a fixed-size array declared before the observable, so the
    // listeners never move and outlive it.
    for (Listener& listener : listeners) observable += Handler(&listener, &Listener::OnNotify);
    for (auto _ : state) observable.Fire();
    // Items are handler calls, not fires: 1,000 iterations count as 10,000 items.
    state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_ObservableFireTenHandlers);

void BM_ObservableFireTenHandlersWithArgument(benchmark::State& state) {
    std::array<Listener, kHandlers> listeners{};
    Observable<int> observable(ObserverType::Parameter);
    for (Listener& listener : listeners) observable += Handler(&listener, &Listener::OnValue);
    int value = 1;
    for (auto _ : state) observable.Fire(value);
    state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_ObservableFireTenHandlersWithArgument);

void BM_ObservableRequest(benchmark::State& state) {
    Listener listener;
    Observable<int> request(ObserverType::Callback);
    request += Handler(&listener, &Listener::Answer);
    // One handler only, and no item count: the time is for a whole request, with the answer
    // consumed here.
    for (auto _ : state) benchmark::DoNotOptimize(request.Fire());
}
BENCHMARK(BM_ObservableRequest);

// Same listeners, method and argument as the Observable<int> run with ten handlers, so the two
// times compare directly.
void BM_MulticastEventInvokeTenHandlers(benchmark::State& state) {
    std::array<Listener, kHandlers> listeners{};
    MulticastEvent<int> event;
    for (Listener& listener : listeners) event += Handler(&listener, &Listener::OnValue);
    int value = 1;
    for (auto _ : state) event.Invoke(value);
    state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_MulticastEventInvokeTenHandlers);

// Ten handlers stay registered throughout while an eleventh comes and goes, so one iteration times
// an add and a remove together.
void BM_ObservableRegisterAndUnregister(benchmark::State& state) {
    std::array<Listener, kHandlers> listeners{};
    Observable<> observable(ObserverType::Default);
    for (Listener& listener : listeners) observable += Handler(&listener, &Listener::OnNotify);
    Listener screen;
    for (auto _ : state) {
        observable += Handler(&screen, &Listener::OnNotify);
        // Removal gets a newly built handler for the same object and method, not the one that was
        // added.
        observable -= Handler(&screen, &Listener::OnNotify);
    }
}
BENCHMARK(BM_ObservableRegisterAndUnregister);

}  // namespace
