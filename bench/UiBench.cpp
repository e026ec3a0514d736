// The UI's per-frame cost at the size of a busy screen: layout, raycasts and the geometry it hands the renderer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/CameraNoise.h"
#include "engine/vcam/LookAtAim.h"
#include "engine/vcam/Transposer.h"
#include "engine/vcam/VirtualCamera.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// `rows` rows of a card (panel with shadow, icon, two labels, a button), like the game's card lists.
std::string Screen(int rows) {
    std::string children;
    for (int i = 0; i < rows; ++i) {
        const std::string y = std::to_string(800 - i * 130);
        children += std::string(i ? "," : "") + R"({ "name": "Card)" + std::to_string(i) + R"(", "components": [
            { "type": "RectTransform", "anchoredPosition": [0, )" + y + R"(], "sizeDelta": [900, 120] },
            { "type": "Image", "shadow": true, "outlineWidth": 4 }, { "type": "Button" } ],
          "children": [
            { "name": "Icon", "components": [ { "type": "RectTransform", "anchoredPosition": [-380, 0], "sizeDelta": [100, 100] }, { "type": "Image", "sprite": "Brick" } ] },
            { "name": "Name", "components": [ { "type": "RectTransform", "sizeDelta": [400, 80] }, { "type": "Label", "text": "SPEED LEVEL )" +
                    std::to_string(i) + R"(", "fontSize": 44, "outlineWidth": 3 } ] },
            { "name": "Price", "components": [ { "type": "RectTransform", "anchoredPosition": [330, 0], "sizeDelta": [200, 80] }, { "type": "Label", "text": "1250", "fontSize": 40 } ] } ] })";
    }
    return R"({ "name": "Screen", "components": [ { "type": "Canvas" } ], "children": [ )" + children + " ] }";
}

struct UiWorld {
    explicit UiWorld(int rows) {
        Screen::SetSize(1080, 1920);
        screen = Template::FromValue(Value::Parse(Screen(rows), "bench.json"), "bench.json", "Bench");
        world.Instantiate(screen->root());
        world.Frame(0.02);
        ui = &UISystem::Of(world);
        ui->BuildMesh();  // paints the atlas once
    }
    World world;
    std::unique_ptr<Template> screen;
    UISystem* ui = nullptr;
};

// Laying the screen out when it changed (a card moved, as a tween moves it); /0: nothing changed, the layout of
// the frame before stands (what most frames cost).
void BM_UiLayout(benchmark::State& state) {
    UiWorld w(static_cast<int>(state.range(0)));
    Transform& card = w.world.Find("Card0")->transform();
    const bool moving = state.range(1) != 0;
    float x = 0;
    for (auto _ : state) {
        if (moving) card.SetLocalPosition({x += 0.5f, 800, 0});
        w.ui->Layout();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 5);
}
BENCHMARK(BM_UiLayout)->Args({12, 1})->Args({12, 0})->Unit(benchmark::kMicrosecond);

// Layout and the frame's geometry (what a drawn frame adds) when a label's text changed, with the atlas already
// painted; /0: nothing changed, the canvas keeps its geometry.
void BM_UiBuildMesh(benchmark::State& state) {
    UiWorld w(static_cast<int>(state.range(0)));
    Label& price = *w.world.Find("Price")->GetComponent<Label>();
    const bool changing = state.range(1) != 0;
    std::size_t batches = 0, vertices = 0;
    int count = 0;
    for (auto _ : state) {
        if (changing) price.text = (++count % 2) ? "1250" : "1260";
        const UiMesh& mesh = w.ui->BuildMesh();
        batches = mesh.batches().size();
        vertices = mesh.vertices().size();
    }
    state.counters["batches"] = static_cast<double>(batches);
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_UiBuildMesh)->Args({12, 1})->Args({12, 0})->Unit(benchmark::kMicrosecond);

// A tap's raycast through the whole screen.
void BM_UiRaycast(benchmark::State& state) {
    UiWorld w(static_cast<int>(state.range(0)));
    w.ui->Layout();
    for (auto _ : state) benchmark::DoNotOptimize(w.ui->Raycast({540, 300}));
}
BENCHMARK(BM_UiRaycast)->Arg(12)->Unit(benchmark::kMicrosecond);

// A chase camera with look-at, damping and noise, driven by the brain: the cameras' cost per frame.
void BM_VcamFrame(benchmark::State& state) {
    World world;
    GameObject& rig = world.CreateObject("Main Camera");
    rig.AddComponent<Camera>();
    rig.AddComponent<CameraBrain>();
    GameObject& target = world.CreateObject("Vehicle");
    GameObject& chase = world.CreateObject("Chase");
    auto& vcam = chase.AddComponent<VirtualCamera>();
    chase.AddComponent<Transposer>();
    chase.AddComponent<LookAtAim>().damping = 0.3f;
    chase.AddComponent<CameraNoise>();
    vcam.follow = &target.transform();
    vcam.lookAt = &target.transform();
    float x = 0;
    for (auto _ : state) {
        target.transform().SetPosition({x += 0.1f, 0, 0});
        world.Frame(0.02);
    }
}
BENCHMARK(BM_VcamFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
