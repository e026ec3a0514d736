#include <gtest/gtest.h>

#include "cameras/CameraShake.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/GameConfig.h"
#include "frame/Events/CrushwellEventManager.h"

using Keel::Configurations::Configs;

namespace {

// The real camera's rig as the game has it: the brain's object and the lens below it, which shakes.
struct ShakeRig {
    engine::World world;
    engine::TweenSystem& tweens = world.AddSubsystem<engine::TweenSystem>(world);
    engine::GameObject& brain = world.CreateObject("Main Camera");
    engine::GameObject& lens = world.CreateObject("Lens", &brain.transform());
    CameraShake* shake = nullptr;
    const engine::Vector3 rest{0, 0.4f, 0};

    ShakeRig() {
        lens.transform().SetLocalPosition(rest);
        brain.SetActive(false);
        shake = &brain.AddComponent<CameraShake>();
        shake->_cameraTransform = &lens.transform();
        brain.SetActive(true);
    }
    void Seconds(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / 0.02 + 0.5); i < n; ++i) world.Frame(0.02);
    }
    float Offset() const { return (lens.transform().localPosition() - rest).magnitude(); }
};

}  // namespace

TEST(CameraShakeTest, EveryProgressReportShakesTheLensWhichSettlesBackWhereItSat) {
    ShakeRig rig;
    EXPECT_EQ(rig.shake->originalPosition(), rig.rest);
    CrushwellEventManager::DoFireLevelProgressUpdateEvent(0.3f);
    rig.Seconds(0.3);
    EXPECT_TRUE(rig.shake->shaking());
    EXPECT_GT(rig.Offset(), 0);
    EXPECT_LE(rig.Offset(), Configs::GameConfigs->CameraShakeStrength * 1.8f);  // at most the strength per axis
    rig.Seconds(1.3);  // a second of shaking and half a second of settling
    EXPECT_FALSE(rig.shake->shaking());
    EXPECT_LT(rig.Offset(), 1e-5f);
}

TEST(CameraShakeTest, AReportDuringAShakeCutsItOffAndAFullNewOneStarts) {
    ShakeRig rig;
    rig.shake->Shake();
    rig.Seconds(0.2);
    rig.shake->Shake();
    rig.Seconds(1.35);  // the first alone would have settled by 1.5 s
    EXPECT_TRUE(rig.shake->shaking());
    rig.Seconds(0.2);  // 1.75 s: the second has settled too
    EXPECT_FALSE(rig.shake->shaking());
    EXPECT_LT(rig.Offset(), 1e-5f);
}

// The game's random numbers decide where debris flies; the camera's tremble draws on its own.
TEST(CameraShakeTest, AShakeLeavesTheGamesRandomNumbersAlone) {
    ShakeRig rig;
    engine::Random::InitState(77);
    const float expected = engine::RandomGenerator(engine::Random::generator()).NextFloat();
    rig.shake->Shake();
    rig.Seconds(1.6);
    EXPECT_FLOAT_EQ(engine::Random::value(), expected);
}
