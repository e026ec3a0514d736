/*
 * Keeps a camera group's members in step with the target events, and switches between the
 * bird's-eye and gameplay states as counted colliders enter and leave the trigger. Target events
 * are heard between OnEnable and OnDisable, trigger events from Start on. _occupancy tells whether
 * the vehicle is inside, and LiveMemberCount whether there is more to watch than the vehicle.
 */
#include "cameras/TargetGroupHandler.h"

#include <algorithm>

#include "cameras/VantageStatesHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "frame/Events/CameraEvents.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "frame/Events/TargetGroup.h"
#include "frame/Shared/TriggerObject.h"

using Keel::Events::EventManager;
using Keel::Events::Handler;

void TargetGroupHandler::OnEnable() {
    TargetGroup::OnRemoveTarget += Handler(this, &TargetGroupHandler::OnRemoveTarget);
    TargetGroup::OnAssignTarget += Handler(this, &TargetGroupHandler::OnTargetReceived);
}

void TargetGroupHandler::OnDisable() {
    TargetGroup::OnRemoveTarget -= Handler(this, &TargetGroupHandler::OnRemoveTarget);
    TargetGroup::OnAssignTarget -= Handler(this, &TargetGroupHandler::OnTargetReceived);
}

void TargetGroupHandler::Start() {
    if (TriggerObject* trigger = m_Trigger.get()) {
        engine::Log::Info("Trigger Events Subscribed...");
        trigger->_OnTriggerExit += Handler(this, &TargetGroupHandler::_OnTriggerExit);
        trigger->_OnTriggerEnter += Handler(this, &TargetGroupHandler::_OnTriggerEnter);
    }
    // The vehicle takes a place in the group itself, which is why the live count is compared with
    // 1 elsewhere, not with 0.
    if (engine::Transform* vehicle = EventManager::DoFireGetVehicleInfoEvent().VehicleTransform.get()) {
        AddMember(*vehicle, 1, kVehicleRadius);
    }
}

void TargetGroupHandler::OnTargetReceived(const engine::Ref<engine::Transform>& _Target) {
    // A target may announce itself again, and HasTarget keeps it from being added twice.
    if (!_Target || HasTarget(*_Target)) return;
    AddMember(*_Target, 1, kTargetRadius);
}

int TargetGroupHandler::LiveMemberCount() const {
    // An entry whose transform is gone tests false and is skipped, so the result can be lower than
    // members.size().
    return static_cast<int>(std::count_if(members.begin(), members.end(),
                                          [](const engine::CameraGroupMember& member) { return bool(member.target); }));
}

void TargetGroupHandler::OnRemoveTarget(const engine::Ref<engine::Transform>& _Target) {
    if (!_Target || !RemoveMember(*_Target)) return;
    // With the vehicle and two targets the count is 3: removing one target leaves 2 and the zone
    // stays, removing the other leaves 1 and it closes.
    if (LiveMemberCount() > 1) return;
    if (vehicleInside() && VantageStatesHandler::CameraInPlay()) {
        CameraEvents::DoChangeCameraState(Enums::CameraState::Gameplay);
    }
    if (TriggerObject* trigger = m_Trigger.get()) trigger->gameObject().SetActive(false);
}

void TargetGroupHandler::_OnTriggerEnter(engine::Collider* other) {
    if (!other || !ZoneOccupancy::Counts(*other, m_Tags)) return;
    // Occupancy is updated before the tests below, so the zone knows the vehicle is inside even
    // when no view is requested.
    if (!_occupancy->Enter(*other)) return;
    if (LiveMemberCount() <= 1 || !VantageStatesHandler::CameraInPlay()) return;
    engine::Ref<engine::Transform> zone(&transform());
    // The cameras are given this group's transform as their target before the state change asks
    // for the view that watches it.
    CameraEvents::DoFireCameraTargetOverrideEvent(VantageOverrideTargetInfo(zone, zone));
    CameraEvents::DoChangeCameraState(Enums::CameraState::BirdsEyeView);
}

void TargetGroupHandler::_OnTriggerExit(engine::Collider* other) {
    if (!other || !ZoneOccupancy::Counts(*other, m_Tags)) return;
    if (!_occupancy->Exit(*other)) return;
    if (VantageStatesHandler::CameraInPlay()) CameraEvents::DoChangeCameraState(Enums::CameraState::Gameplay);
}

REFLECT_COMPONENT(TargetGroupHandler, "TargetGroupHandler") {
    type.Base<engine::CameraTargetGroup>()
        .Field("m_Tags", &TargetGroupHandler::m_Tags)
        .Field("m_Trigger", &TargetGroupHandler::m_Trigger);
}
