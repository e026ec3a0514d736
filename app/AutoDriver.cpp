#include "app/AutoDriver.h"

#include <cmath>

#include "demolition/Collectible.h"
#include "demolition/GameplayView.h"
#include "demolition/PlayArea.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fracture/WreckConnectivity.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "frame/Configurations/GameConfig.h"
#include "frame/Events/EventManager.h"
#include "vehicle/VehicleController.h"

namespace crushwell {
namespace {

float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Where to push a building: its base while whole, else the nearest of its standing shards on the ground (what
// stands above falls once they go; the blade does not reach the upper storeys), else of any standing shard.
std::optional<engine::Vector3> PushPoint(const engine::WreckRigid& body, engine::Vector3 from) {
    if (body.demolished() && !body.connectivity()) return std::nullopt;
    if (body.integrity() <= 0) return std::nullopt;
    const engine::WreckConnectivity* links = body.connectivity();
    if (!links || !links->broken()) return body.transform().position();
    std::optional<engine::Vector3> nearestOnGround, nearest;
    auto closer = [&from](const std::optional<engine::Vector3>& best, engine::Vector3 at) {
        return !best || FlatDistance(at, from) < FlatDistance(*best, from);
    };
    for (int shard = 0; shard < links->shardCount(); ++shard) {
        const engine::ShardGraph::Shard& piece = links->graph().shard(shard);
        if (!piece.standing) continue;
        const engine::Vector3 at = links->ShardPosition(shard);
        if (closer(nearest, at)) nearest = at;
        if (piece.anchored && closer(nearestOnGround, at)) nearestOnGround = at;
    }
    return nearestOnGround ? nearestOnGround : nearest;
}

// The radius of the circle the machine drives at full lock: it turns by speed x VehicleTurnSpeed degrees a
// second, so the radius is the same at every speed.
float TurnRadius(const VehicleController& vehicle) {
    const float degreesPerMetre = vehicle.Tuning().VehicleTurnSpeed;
    return degreesPerMetre > 0 ? 180.0f / (engine::Mathf::PI * degreesPerMetre) : 8.0f;
}

}  // namespace

bool AutoDriver::Reachable(const Crushwell::PlayArea* area, engine::Vector3 at) {
    return !area || FlatDistance(area->ClampInside(at), at) <= kReachBeyondTheEdge;
}

std::optional<engine::Vector3> AutoDriver::NearestTarget(const engine::World& world, engine::Vector3 from) const {
    std::optional<engine::Vector3> nearest;
    const Crushwell::PlayArea* area = nullptr;
    world.ForEachObjectOfType<Crushwell::PlayArea>([&area](const Crushwell::PlayArea& edge) {
        if (edge.isActiveAndEnabled()) area = &edge;
    });
    auto consider = [&](const std::optional<engine::Vector3>& at) {
        // What has fallen off the town, or was thrown out of it, cannot be pushed any more: chasing it drives the
        // machine over the edge or pins it against it.
        if (!at || at->y < kBelowTheGround || !Reachable(area, *at)) return;
        if (!nearest || FlatDistance(*at, from) < FlatDistance(*nearest, from)) nearest = at;
    };
    // The world's registries of the kinds: no walk over the scenes, no list made.
    world.ForEachObjectOfType<engine::WreckRigid>([&](const engine::WreckRigid& body) { consider(PushPoint(body, from)); });
    world.ForEachObjectOfType<Collectible>([&](const Collectible& coin) {
        if (!coin.collected() && coin.gameObject().activeInHierarchy()) consider(coin.transform().position());
    });
    return nearest;
}

bool AutoDriver::InPlay() {
    const GameplayView* display = GameplayView::View();
    return display && display->gameObject().activeInHierarchy();
}

void AutoDriver::Step(engine::World& world) {
    if (!InPlay()) {
        Release();
        return;
    }
    engine::Transform* vehicle = Keel::Events::EventManager::DoFireGetVehicleInfoEvent().VehicleTransform.get();
    const VehicleController* controller = vehicle ? vehicle->GetComponent<VehicleController>() : nullptr;
    if (!controller) {
        Release();
        return;
    }
    const float dt = engine::Time::deltaTime();
    target_ = hazards_.Steer(world, vehicle->position(), NearestTarget(world, vehicle->position()));
    if (!target_) {
        Release();
        return;
    }
    if (mode_ != Mode::BackOff) AvoidBoxAhead(vehicle->position(), vehicle->forward());
    if (mode_ == Mode::BackOff) {
        BackOff(dt);
        return;
    }
    if (mode_ == Mode::GoWide) {
        GoWide(dt);
        return;
    }
    Seek(vehicle->position(), vehicle->forward(), controller->Speed(), TurnRadius(*controller), dt);
}

void AutoDriver::Seek(engine::Vector3 position, engine::Vector3 forward, float speed, float turnRadius, float dt) {
    engine::Vector3 toTarget = *target_ - position;
    toTarget.y = 0;
    forward.y = 0;
    const float angle = engine::Vector3::SignedAngle(forward, toTarget, engine::Vector3::up());
    if (std::abs(angle) > kWideAngle && toTarget.magnitude() < 2 * turnRadius && speed > 2.0f) {
        mode_ = Mode::GoWide;
        wideFor_ = 0;
        wideSeconds_ = turnRadius / speed;
        SetStick(0, 1);
        return;
    }
    // Full lock beyond 35 degrees; the machine turns only while it rolls, so it always drives.
    SetStick(engine::Mathf::Clamp(angle / 35.0f, -1.0f, 1.0f), 1.0f);
    stuckFor_ = speed < 0.8f ? stuckFor_ + dt : 0.0f;
    if (stuckFor_ >= kStuckSeconds) {
        // Back away turning from the side the target lies on, then come again at a new angle.
        mode_ = Mode::BackOff;
        backOffFor_ = 0;
        stuckFor_ = 0;
        turnSign_ = angle >= 0 ? -1.0f : 1.0f;
    }
}

void AutoDriver::AvoidBoxAhead(engine::Vector3 position, engine::Vector3 forward) {
    const std::optional<float> box = hazards_.BoxAhead(position, forward, target_);
    if (!box) return;
    // Back away from it turning, as when stuck, and come again at a new angle.
    mode_ = Mode::BackOff;
    backOffFor_ = 0;
    stuckFor_ = 0;
    turnSign_ = *box >= 0 ? -1.0f : 1.0f;
}

void AutoDriver::BackOff(float dt) {
    SetStick(turnSign_, -1.0f);
    backOffFor_ += dt;
    if (backOffFor_ >= kBackOffSeconds) mode_ = Mode::Seek;
}

void AutoDriver::GoWide(float dt) {
    SetStick(0, 1);
    wideFor_ += dt;
    if (wideFor_ >= wideSeconds_) mode_ = Mode::Seek;
}

void AutoDriver::SetStick(float horizontal, float vertical) {
    engine::ScriptedInput& input = engine::Input::scripted();
    input.SetAxis("Horizontal", horizontal);
    input.SetAxis("Vertical", vertical);
    holding_ = true;
}

void AutoDriver::Release() {
    if (!holding_) return;
    engine::ScriptedInput& input = engine::Input::scripted();
    input.ClearAxis("Horizontal");
    input.ClearAxis("Vertical");
    holding_ = false;
    mode_ = Mode::Seek;
    stuckFor_ = 0;
}

namespace {

class DrivingPolicy final : public AutoPlayer::PlayPolicy {
public:
    explicit DrivingPolicy(engine::World& world) : world_(world) {}
    void Play(float) override { driver_.Step(world_); }

private:
    engine::World& world_;
    AutoDriver driver_;
};

}  // namespace

std::unique_ptr<AutoPlayer::PlayPolicy> AutoDriver::MakePlayPolicy(engine::World& world) {
    return std::make_unique<DrivingPolicy>(world);
}

}  // namespace crushwell
