/*
 * Tests how a pose edited on the tuning object reaches a virtual camera. A change to the config's
 * fields is noticed during a frame and sent through a static event, which both the camera's
 * listener and the test scene receive. The scene records each pose sent, so tests can check how
 * often it was sent as well as what it did. A last test compares the gear button names.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/vcam/Transposer.h"
#include "engine/vcam/VirtualCamera.h"
#include "frame/Configurations/CameraConfig.h"
#include "frame/Configurations/CameraConfigListener.h"
#include "frame/Configurations/GameConstants.h"
#include "frame/Events/CameraEvents.h"
#include "frame/Events/Handler.h"
#include "vehicle/GearInput.h"

using Keel::Configurations::CameraConfig;
using Keel::Configurations::CameraConfigListener;
using Keel::Events::Handler;

namespace {

// A tuning aid and a listening virtual camera, and every pose the aid sends.
struct TuningScene : engine::Object {
    engine::World world;
    CameraConfig* config = nullptr;
    engine::VirtualCamera* camera = nullptr;
    engine::Transposer* body = nullptr;
    CameraConfigListener* listener = nullptr;
    std::vector<VantageConfigInfo> sent;

    TuningScene() {
        config = &world.CreateObject("CameraConfig").AddComponent<CameraConfig>();
        engine::GameObject& shot = world.CreateObject("Chase");
        camera = &shot.AddComponent<engine::VirtualCamera>();
        body = &shot.AddComponent<engine::Transposer>();
        listener = &shot.AddComponent<CameraConfigListener>();
        CameraEvents::OnCameraConfigReceived += Handler(this, &TuningScene::OnSent);
    }
    // The event is static and outlives the scene, so the handler must be taken off here, while the
    // list it writes to still exists. It is built from the same object and method as in the
    // constructor so that the two match.
    ~TuningScene() override { CameraEvents::OnCameraConfigReceived -= Handler(this, &TuningScene::OnSent); }
    void OnSent(const VantageConfigInfo& info) { sent.push_back(info); }
    void Frame() { world.Frame(0.02); }
};

}  // namespace

TEST(CameraConfigTest, APoseIsSentOnceWhenItChangesAndNotForChangesBelowTheTolerance) {
    TuningScene scene;
    scene.Frame();
    EXPECT_TRUE(scene.sent.empty());
    scene.config->_Pos = {0, 9, -11};
    // The first frame sends the new pose; the second finds no further change and must stay silent.
    scene.Frame();
    scene.Frame();
    ASSERT_EQ(scene.sent.size(), 1u);
    EXPECT_EQ(scene.sent[0].Pos, (engine::Vector3{0, 9, -11}));
    EXPECT_EQ(scene.sent[0].LookAtOverride.get(), &scene.config->transform());
    EXPECT_EQ(scene.sent[0].FollowOverride.get(), nullptr);
    // 1e-6 squared is 1e-12, so this turn is too small to count as a change.
    scene.config->_Euler = {1e-6f, 0, 0};  // squared difference below 1e-10
    scene.Frame();
    EXPECT_EQ(scene.sent.size(), 1u);
    scene.config->_Euler = {30, 0, 0};
    scene.Frame();
    EXPECT_EQ(scene.sent.size(), 2u);
}

TEST(CameraConfigTest, TheListeningCameraTakesThePoseTheOffsetAndTheTargetWhileEnabled) {
    TuningScene scene;
    scene.config->_Pos = {2, 8, -10};
    scene.config->_Euler = {0, 90, 0};
    scene.Frame();
    EXPECT_EQ(scene.camera->transform().position(), (engine::Vector3{2, 8, -10}));
    EXPECT_EQ(scene.camera->transform().rotation(), engine::Quaternion::Euler(0, 90, 0));
    // The one position serves twice: as the camera's place and as the transposer's offset from its
    // target.
    EXPECT_EQ(scene.body->followOffset, (engine::Vector3{2, 8, -10}));
    EXPECT_EQ(scene.camera->lookAt.get(), &scene.config->transform());
    // A disabled listener must ignore the event, so the offset keeps the numbers of the earlier
    // pose.
    scene.listener->SetEnabled(false);
    scene.config->_Pos = {0, 1, 0};
    scene.Frame();
    EXPECT_EQ(scene.body->followOffset, (engine::Vector3{2, 8, -10}));
}

TEST(GameConstantsTest, TheGearButtonNamesAreTheOnesTheGearInputKeeps) {
    using Keel::Configurations::GameConstants;
    // The literals are pinned first and then compared with GearInput's own copies by their
    // characters, so renaming on one side alone fails here.
    EXPECT_STREQ(GameConstants::GEAR_UP_BUTTON_NAME, "GearUp");
    EXPECT_STREQ(GameConstants::GEAR_DOWN_BUTTON_NAME, "GearDown");
    EXPECT_STREQ(GameConstants::GEAR_UP_BUTTON_NAME, GearInput::_gearUpButtonName);
    EXPECT_STREQ(GameConstants::GEAR_DOWN_BUTTON_NAME, GearInput::_gearDownButtonName);
}
