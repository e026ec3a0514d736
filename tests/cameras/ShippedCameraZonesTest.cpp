/*
 * Checks the shipped level environments and camera rig against what the zone code relies on. It
 * loads the templates and reads their components without running a world, so a failure here points
 * to the content or its loading. The first test goes through the levels, the second through the
 * rig.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cameras/GroupTarget.h"
#include "cameras/OverrideTargetListener.h"
#include "cameras/TargetGroupHandler.h"
#include "citybuilder/CameraController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "frame/Shared/TriggerObject.h"
#include "vehicle/ShippedContent.h"

// The camera zones and shots as the levels and the camera rig ship them.
TEST(ShippedCameraZonesTest, SquaresAndTowerCrossingsHaveOneGroupZoneEachWhoseTriggerNoRayMeets) {
    vehicle_test::ShippedContent content;
    const std::set<int> zoned = {4, 7, 9, 12, 14, 17};
    for (int level = 1; level <= 20; ++level) {
        engine::Template* environment = engine::Resources::LoadTemplate("Environments/" + std::to_string(level));
        ASSERT_NE(environment, nullptr) << level;
        const engine::GameObject& root = environment->root();
        // The set's count is 1 for a listed level and 0 otherwise, so the check below also fails
        // for a zone in a level that should have none.
        const auto zones = root.GetComponentsInChildren<TargetGroupHandler>(true);
        // Every zone hears every group target of its level: one zone a level.
        ASSERT_EQ(zones.size(), zoned.count(level)) << "level " << level;
        if (zones.empty()) continue;
        // Two people are what the bird's-eye view is asked for in the zone tests.
        EXPECT_GE(root.GetComponentsInChildren<GroupTarget>(true).size(), 2u) << level;
        TriggerObject* trigger = zones[0]->m_Trigger.get();
        ASSERT_NE(trigger, nullptr) << level;
        EXPECT_EQ(trigger->gameObject().layer, engine::Layers::NameToLayer("Ignore Raycast")) << level;
        const auto* volume = trigger->gameObject().GetComponent<engine::Collider>();
        ASSERT_NE(volume, nullptr) << level;
        EXPECT_TRUE(volume->isTrigger()) << level;
        EXPECT_GT(trigger->transform().position().z, 10) << "clear of the vehicle's start, level " << level;
    }
}

TEST(ShippedCameraZonesTest, OnlyTheBirdsEyeCameraTakesAZonesTargetsAndTheCityPivotRestsInItsPanArea) {
    vehicle_test::ShippedContent content;
    engine::Template* rig = engine::Resources::LoadTemplate("Cameras/CrushwellCameras");
    ASSERT_NE(rig, nullptr);
    const auto listeners = rig->root().GetComponentsInChildren<OverrideTargetListener>(true);
    // With a second listener, an override would retarget another shot as well.
    ASSERT_EQ(listeners.size(), 1u);
    EXPECT_EQ(listeners[0]->gameObject().name, "BirdsEyeView");
    const auto pans = rig->root().GetComponentsInChildren<CB::CameraController>(true);
    ASSERT_EQ(pans.size(), 1u);
    const CB::CameraController& pan = *pans[0];
    ASSERT_NE(pan.CameraPivot.get(), nullptr);
    // Three plots in a row have two gaps between them, hence twice the spacing.
    EXPECT_FLOAT_EQ(pan.MaxPanArea.x, 2 * CB::CameraController::kPlotSpacing);  // along the three plots
    // The pivot's resting x must lie within 0 and that maximum, or the camera would start outside
    // its own pan area.
    const float rest = pan.CameraPivot->localPosition().x;
    EXPECT_GE(rest, 0);
    EXPECT_LE(rest, pan.MaxPanArea.x);
}
