// Tweens and animators at the counts a busy screen or a crowded level has.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

// One frame of N looping transform tweens (the whole world frame; the world holds nothing else).
void BM_TweenFrame(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Transform& t = world.CreateObject("Tweened").transform();
        Tween::DoLocalMove(t, {1, 2, 3}, 1.0f + 0.01f * static_cast<float>(i))
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
    world.Frame(0.02);
    for (auto _ : state) world.Frame(0.02);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenFrame)->Arg(0)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// Only the tween system's update of N tweens of plain floats (no transform work).
void BM_TweenUpdateFloats(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 10.0f, 2.0f).SetLoops(-1, LoopType::Yoyo);
    }
    TweenSystem& system = TweenSystem::Of(world);
    world.Frame(0.02);
    for (auto _ : state) {
        world.clock().time += 0.02;
        world.clock().unscaledTime += 0.02;
        system.Update();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenUpdateFloats)->Arg(500)->Unit(benchmark::kMicrosecond);

// Making and killing the short sequences screens make on every tap (a pulse: two scale tweens).
void BM_TweenSequenceMakeAndKill(benchmark::State& state) {
    World world;
    Transform& t = world.CreateObject("Card").transform();
    for (auto _ : state) {
        SequenceHandle boop = Tween::Sequence();
        boop.Append(Tween::DoScale(t, 1.06f, 0.1f)).Append(Tween::DoScale(t, 1.0f, 0.1f));
        world.Frame(0.02);
        boop.Kill();
    }
}
BENCHMARK(BM_TweenSequenceMakeAndKill)->Unit(benchmark::kMicrosecond);

// N animators each playing a looping three-track clip.
void BM_AnimatorFrame(benchmark::State& state) {
    World world;
    AnimationClip clip;
    clip.loop = true;
    clip.tracks.push_back({"", TrackProperty::Position, {}, AnimationCurve::EaseInOut(0, 0, 1, 1), {}});
    clip.tracks.push_back({"", TrackProperty::Rotation, {}, AnimationCurve::Linear(0, 0, 1, 90), {}});
    clip.tracks.push_back({"", TrackProperty::Scale, AnimationCurve::Linear(0, 1, 1, 2), {}, {}});
    AnimatorController controller;
    controller.states.push_back({"Idle", &clip, 1, {}});
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& object = world.CreateObject("Person");
        object.AddComponent<Animator>().controller = &controller;
    }
    world.Frame(0.02);
    for (auto _ : state) world.Frame(0.02);
    state.SetItemsProcessed(state.iterations() * count);
    world.ForEachObject([](GameObject& o) {
        if (auto* a = o.GetComponent<Animator>()) a->controller = nullptr;
    });
}
BENCHMARK(BM_AnimatorFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
