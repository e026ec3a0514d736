#pragma once
#include <string>
#include <vector>

#include "cameras/ZoneOccupancy.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/vcam/CameraTargetGroup.h"

namespace engine {
class Collider;
}
class TriggerObject;

// A camera zone with a group to watch: the vehicle and every GroupTarget that announces itself (every enabled
// zone hears every one). While the vehicle is in the zone and the group has more than the vehicle in it, the
// cameras look down on the whole group from the bird's-eye view; leaving the zone brings the chase view back.
// When the group's own members are gone the zone switches itself off.
//
// It switches the camera only while the camera shows a view of play, and on the group's shrinking only while
// the vehicle is inside: a group emptied at a level's end never pulls the camera out of a menu or the city.
class TargetGroupHandler : public engine::CameraTargetGroup {
public:
    std::vector<std::string> m_Tags{"Player"};
    engine::Ref<TriggerObject> m_Trigger;

    // Room the framing keeps round the vehicle, and round each watched thing.
    static constexpr float kVehicleRadius = 10;
    static constexpr float kTargetRadius = 0;

    bool HasTarget(const engine::Transform& _Target) const { return FindMember(_Target) >= 0; }
    void OnTargetReceived(const engine::Ref<engine::Transform>& _Target);
    void OnRemoveTarget(const engine::Ref<engine::Transform>& _Target);
    void _OnTriggerEnter(engine::Collider* other);
    void _OnTriggerExit(engine::Collider* other);

    // Members whose transform is still there.
    int LiveMemberCount() const;
    bool vehicleInside() const { return _occupancy->occupied(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::NotCopied<ZoneOccupancy> _occupancy;
};
