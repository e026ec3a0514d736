// The town's people, from the game's own person template, forty of them in a square on the ground:
//
//   BM_PeopleStanding          one frame of forty people on their feet (animation, reactions, ground probes; their
//                              capsules asleep)
//   BM_PeopleKnockedAtOnce     all forty knocked at once (each going limp as eleven jointed bodies, flung at 4 m/s),
//                              then the frames of their first 2 s: step_ms is the mean frame, max_step_ms the
//                              slowest (the frame of the knock, when 440 bodies and 400 joints join the simulation,
//                              or the landing), both in this thread's processor time (a busy machine's waits left out)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/PuppetBehaviour.h"
#include "engine/ragdoll/RagdollController.h"
#include "engine/tween/TweenSystem.h"
#include "GameSettings.h"

namespace {

using namespace engine;

// Milliseconds of processor time this thread has used.
double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

constexpr float kStep = 0.02f;
constexpr int kPeople = 40;

struct Crowd {
    World world;
    std::vector<PuppetBehaviour*> people;

    Crowd() {
        bench::LoadGameSettings();
        world.AddSubsystem<PhysicsWorld>(world);
        world.AddSubsystem<AnimatorSystem>(world);
        world.AddSubsystem<TweenSystem>(world);
        GameObject& ground = world.CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({200, 1, 200});
        const Template* person = Resources::LoadTemplate("People/Standing");
        for (int i = 0; i < kPeople; ++i) {
            const Vector3 at{static_cast<float>(i % 8) * 2.5f - 9, 0, static_cast<float>(i / 8) * 2.5f};
            GameObject& made = world.Instantiate(person->root(), at, Quaternion::Euler({0, 37.0f * i, 0}));
            people.push_back(made.GetComponent<PuppetBehaviour>());
        }
        for (int i = 0; i < 150; ++i) world.Frame(kStep);  // popped in, settled, asleep on their feet
    }
    void KnockAll() {
        for (std::size_t i = 0; i < people.size(); ++i) {
            if (Rigidbody* standing = people[i]->ragdoll->standing()) {
                standing->SetVelocity(Quaternion::Euler({0, 45.0f * static_cast<float>(i), 0}) * Vector3{0, 1, 4});
            }
            people[i]->Unpin();
        }
    }
};

void BM_PeopleStanding(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) crowd.world.Frame(kStep);
    state.counters["awake"] = PhysicsWorld::Find(crowd.world)->awakeBodyCount();
}
BENCHMARK(BM_PeopleStanding)->Unit(benchmark::kMicrosecond);

void BM_PeopleKnockedAtOnce(benchmark::State& state) {
    constexpr int kFrames = 100;
    double total = 0, slowest = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto crowd = std::make_unique<Crowd>();
        state.ResumeTiming();
        crowd->KnockAll();
        for (int i = 0; i < kFrames; ++i) {
            const double start = ThreadMs();
            crowd->world.Frame(kStep);
            const double ms = ThreadMs() - start;
            total += ms;
            slowest = std::max(slowest, ms);
            ++frames;
        }
        state.PauseTiming();
        crowd.reset();
        state.ResumeTiming();
    }
    state.counters["step_ms"] = total / std::max(1, frames);
    state.counters["max_step_ms"] = slowest;
}
BENCHMARK(BM_PeopleKnockedAtOnce)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
