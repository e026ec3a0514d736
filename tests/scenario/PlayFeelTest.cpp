#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/DatabaseManager.h"
#include "demolition/BuildingController.h"
#include "demolition/BuildingPointer.h"
#include "demolition/Environment.h"
#include "demolition/EnvironmentController.h"
#include "demolition/GameplayView.h"
#include "demolition/PlayArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "frame/Events/EventManager.h"
#include "screens/FirstPlayHint.h"
#include "support/GameRun.h"

using Keel::Events::EventManager;
using engine::Vector3;

namespace {

engine::Transform* VehicleAt() { return EventManager::DoFireGetVehicleInfoEvent().VehicleTransform.get(); }

Crushwell::Environment* LiveEnvironment() {
    auto* controller = Crushwell::EnvironmentController::instance.get();
    return controller ? controller->environment() : nullptr;
}

// The first level, in play as a player starts it: the menu's tap.
void StartFirstLevel(testsupport::GameRun& run) {
    ASSERT_TRUE(run.Until([] { return VehicleAt() != nullptr && LiveEnvironment() && LiveEnvironment()->initialized(); }));
    run.Seconds(2);
    ASSERT_TRUE(engine::UISystem::Of(run.world()).Tap("TAP TO PLAY"));
    run.Frames(3);
}

// Turns the vehicle, at rest, to face `yaw` degrees (0 is +z, where the town lies).
void FaceTowards(float yaw) {
    engine::Transform* vehicle = VehicleAt();
    auto* body = vehicle->gameObject().GetComponent<engine::Rigidbody>();
    body->MoveRotation(engine::Quaternion::Euler(0, yaw, 0));
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
}

void Stick(float horizontal, float vertical) {
    engine::Input::scripted().SetAxis("Horizontal", horizontal);
    engine::Input::scripted().SetAxis("Vertical", vertical);
}

void ReleaseStick() {
    engine::Input::scripted().ClearAxis("Horizontal");
    engine::Input::scripted().ClearAxis("Vertical");
}

}  // namespace

// Away from the town at full throttle for a minute: the edge holds the machine, and it stays on its wheels.
TEST(PlayFeelTest, FullThrottleAwayFromTheTownKeepsTheVehicleInsideItsEdgeAndUpright) {
    for (const float yaw : {180.0f, -90.0f}) {
        SCOPED_TRACE("facing " + std::to_string(yaw));
        testsupport::GameRun run;
        StartFirstLevel(run);
        auto* area = LiveEnvironment()->GetComponent<Crushwell::PlayArea>();
        ASSERT_NE(area, nullptr) << "the level has no play area";
        FaceTowards(yaw);
        Stick(0, 1);
        float lowestUp = 1;
        bool alwaysInside = true;
        for (int second = 0; second < 60; ++second) {
            ASSERT_TRUE(run.Seconds(1));
            const engine::Transform* vehicle = VehicleAt();
            lowestUp = std::min(lowestUp, vehicle->up().y);
            if (!area->Contains(vehicle->position())) {
                alwaysInside = false;
                ADD_FAILURE() << "outside at " << second << " s: " << vehicle->position().x << ", " << vehicle->position().z;
                break;
            }
        }
        ReleaseStick();
        EXPECT_TRUE(alwaysInside);
        // It did drive all the way to the edge, and stopped there.
        const Vector3 end = VehicleAt()->position();
        const float toEdge = std::min({end.x - area->_min.x, area->_max.x - end.x, end.z - area->_min.y, area->_max.y - end.z});
        EXPECT_LT(toEdge, area->_softMargin) << "ended at " << end.x << ", " << end.z;
        EXPECT_GT(lowestUp, 0.9f) << "the vehicle tipped";
    }
}

// Facing away from every building, the pointer shows at the edge and points at the nearest one; facing them, it
// goes.
TEST(PlayFeelTest, TurnedAwayFromTheBuildingsThePointerPointsAtTheNearest) {
    testsupport::GameRun run;
    StartFirstLevel(run);
    FaceTowards(180);
    run.Seconds(2.5);  // the play camera swings round behind the machine
    auto* pointer = GameplayView::View()->GetComponentInChildren<BuildingPointer>();
    ASSERT_NE(pointer, nullptr);
    ASSERT_TRUE(pointer->pointing());

    // The nearest standing building to the vehicle, from the level's own list.
    const Vector3 at = VehicleAt()->position();
    const BuildingController* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& building : LiveEnvironment()->_buildings) {
        const Vector3 aim = building->transform().position() + Vector3{0, BuildingPointer::kAimHeight, 0};
        const float distance = Vector3::Distance(at, aim);
        if (distance < best) best = distance, nearest = building.get();
    }
    EXPECT_EQ(pointer->target(), nearest);

    // Its angle on screen: along the building's projection from the screen's centre (mirrored when it lies
    // behind the camera). The town is behind the machine, so the arrow points down the screen.
    const engine::Camera* camera = engine::Camera::main();
    const Vector3 screen = camera->WorldToScreenPoint(nearest->transform().position() + Vector3{0, BuildingPointer::kAimHeight, 0});
    const float mirror = screen.z < 0 ? -1.0f : 1.0f;
    const float dx = mirror * (screen.x - camera->pixelWidth() * 0.5f);
    const float dy = mirror * (screen.y - camera->pixelHeight() * 0.5f);
    EXPECT_NEAR(pointer->angle(), std::atan2(dy, dx) * 57.2957795f, 0.5f);
    EXPECT_LT(pointer->angle(), -20.0f) << "screen " << screen.x << ", " << screen.y << ", " << screen.z;
    EXPECT_GT(pointer->angle(), -160.0f);

    FaceTowards(0);
    run.Seconds(2.5);
    EXPECT_FALSE(pointer->pointing());
}

// A fresh save shows the drag hint on the first level; the first push of the stick dismisses it for good.
TEST(PlayFeelTest, TheFirstPlayHintShowsOnAFreshSaveAndNeverAfterTheFirstMove) {
    testsupport::GameRun run;
    StartFirstLevel(run);
    auto* hint = GameplayView::View()->GetComponentInChildren<FirstPlayHint>();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->showing());
    run.Seconds(3);
    EXPECT_TRUE(hint->showing()) << "the hint left before the player moved";
    Stick(0, 1);
    run.Frames(2);
    ReleaseStick();
    EXPECT_FALSE(hint->showing());
    EXPECT_TRUE(Keel::Database::DatabaseManager::GetBool(FirstPlayHint::kDoneKey, false));

    EventManager::DoFireRestartGameEvent();  // the first level again, from its menu
    ASSERT_TRUE(run.Until([] { return LiveEnvironment() && LiveEnvironment()->initialized(); }));
    run.Seconds(2);
    ASSERT_TRUE(engine::UISystem::Of(run.world()).Tap("TAP TO PLAY"));
    run.Frames(3);
    EXPECT_FALSE(hint->showing());
    EXPECT_FALSE(FirstPlayHint::IsDue(0));
}
