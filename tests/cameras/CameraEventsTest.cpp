/*
 * Checks that each camera and target group event is reached by its own raising function. A table
 * pairs every event with its function and a value to send, and RunHubCases works through it;
 * struct values bring a comparison function along. A last test raises an event that nobody listens
 * to.
 */
#include "frame/Events/CameraEvents.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "frame/Events/HubCases.h"
#include "frame/Events/TargetGroup.h"

namespace {
bool SameOverride(const VantageOverrideTargetInfo& a, const VantageOverrideTargetInfo& b) {
    return a.FollowOverride == b.FollowOverride && a.LookAtOverride == b.LookAtOverride;
}
// The case below sends different transforms as the follow and look-at targets, so a mix-up of the
// two would show here.
bool SameConfig(const VantageConfigInfo& a, const VantageConfigInfo& b) {
    return a.Pos.x == b.Pos.x && a.Pos.y == b.Pos.y && a.Pos.z == b.Pos.z && a.Euler.y == b.Euler.y &&
           a.FollowOverride == b.FollowOverride && a.LookAtOverride == b.LookAtOverride;
}
}  // namespace

TEST(CameraEvents, EachRaiseReachesItsOwnEvent) {
    engine::GameObject zone("Zone"), person("Person");
    engine::Ref<engine::Transform> zoneTransform = &zone.transform();
    engine::Ref<engine::Transform> personTransform = &person.transform();
    RunHubCases({
        Parameter("OnStateChanged", CameraEvents::OnStateChanged, CameraEvents::DoChangeCameraState,
                  Enums::CameraState::BirdsEyeView),
        Parameter("OnCameraTargetChanged", CameraEvents::OnCameraTargetChanged,
                  CameraEvents::DoChangeCameraTarget, zoneTransform),
        Parameter("OnCameraTargetOverride", CameraEvents::OnCameraTargetOverride,
                  CameraEvents::DoFireCameraTargetOverrideEvent,
                  VantageOverrideTargetInfo(zoneTransform, nullptr), std::nullopt, SameOverride),
        Parameter("OnCameraConfigReceived", CameraEvents::OnCameraConfigReceived,
                  CameraEvents::DoFireVantageConfigEvent,
                  VantageConfigInfo({0, 8, -6}, {30, 15, 0}, zoneTransform, personTransform), std::nullopt,
                  SameConfig),
        Parameter("OnAssignTarget", TargetGroup::OnAssignTarget, TargetGroup::DoFireAssignTarget,
                  personTransform),
        Parameter("OnRemoveTarget", TargetGroup::OnRemoveTarget, TargetGroup::DoFireRemoveTarget,
                  personTransform),
    });
}

TEST(CameraEvents, ChangingTheStateWithNoHandlerDoesNothing) {
    // The event is shared by the whole process, so this also fails if an earlier test left its
    // handler subscribed.
    EXPECT_FALSE(CameraEvents::OnStateChanged.HasHandlers());
    // There is no result to compare: the test passes if the call returns normally.
    CameraEvents::DoChangeCameraState(Enums::CameraState::Gameplay);
}
