// Physics step cost: our layer against raw Bullet, on the same two scenes.
//
//   BM_PhysicsStep/<scene>/RawBullet   btDiscreteDynamicsWorld::stepSimulation alone
//   BM_PhysicsStep/<scene>/Crushwell   World::Frame(0.02): one physics step of our layer, with its transform
//                                      sync before the step, pose write-back after it and contact tracking
//   BM_PhysicsStep/<scene>/Listening   the same with a contact-logging behaviour on every body (the calls
//                                      themselves cost extra; raw Bullet has nothing to compare them with)
//   BM_PhysicsOverhead/<scene>         both, interleaved, with the difference as a counter
//
// Both sides build the identical Bullet scene (same shapes, margins, masses, friction, damping, sleeping,
// solver and insertion order); the overhead benchmark checks that they end in bit-identical poses. Times are
// per iteration of kSteps steps from a fresh drop (scene building is not timed); step_ms is per step.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kSteps = 200;  // four seconds: the drop, the pile-up and much of the settling
constexpr float kStep = 0.02f;

// ---- The scenes, as plain data both sides build from ----

struct BodySpec {
    Vector3 position;
    Quaternion rotation;
    bool hull;
    std::shared_ptr<const CollisionMesh> points;  // hulls
};

std::uint32_t NextRandom(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state;
}
float Random01(std::uint32_t& state) { return static_cast<float>(NextRandom(state) >> 8) / 16777216.0f; }

// 1,000 one-metre boxes in ten tilted layers of ten by ten, falling onto the ground.
std::vector<BodySpec> BoxScene() {
    std::vector<BodySpec> bodies;
    for (int layer = 0; layer < 10; ++layer) {
        for (int i = 0; i < 100; ++i) {
            Vector3 at{static_cast<float>(i % 10) * 1.6f - 8, 1.0f + static_cast<float>(layer) * 1.3f,
                       static_cast<float>(i / 10) * 1.6f - 8};
            Quaternion turn = Quaternion::Euler(static_cast<float>((i * 7 + layer * 13) % 40),
                                                static_cast<float>((i * 11) % 90), 0).normalized();
            bodies.push_back({at, turn, false, nullptr});
        }
    }
    return bodies;
}

// 300 different twelve-point hulls dropped into a heap on a small patch.
std::vector<BodySpec> HullScene() {
    std::vector<BodySpec> bodies;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 300; ++i) {
        std::vector<Vector3> points;
        for (int p = 0; p < 12; ++p) {
            Vector3 direction{Random01(seed) * 2 - 1, Random01(seed) * 2 - 1, Random01(seed) * 2 - 1};
            direction = direction.normalized();
            if (direction.sqrMagnitude() == 0) direction = {0, 1, 0};
            float size = 0.3f + Random01(seed) * 0.3f;
            points.push_back(Vector3::Scale(direction, Vector3{size, size * 0.8f, size * 1.2f}));
        }
        Vector3 at{static_cast<float>(i % 5) * 1.3f - 2.6f, 1.0f + static_cast<float>(i / 25) * 1.1f,
                   static_cast<float>((i / 5) % 5) * 1.3f - 2.6f};
        Quaternion turn = Quaternion::Euler(Random01(seed) * 360, Random01(seed) * 360, 0).normalized();
        bodies.push_back({at, turn, true, CollisionMesh::FromPoints(points)});
    }
    return bodies;
}

// ---- Our layer ----

class CountingListener : public Behaviour {
public:
    int calls = 0;
    void OnCollisionEnter(const Collision&) override { ++calls; }
    void OnCollisionStay(const Collision&) override { ++calls; }
    void OnCollisionExit(const Collision&) override { ++calls; }
};

struct OurScene {
    std::unique_ptr<World> world = std::make_unique<World>();
    std::vector<GameObject*> bodies;

    OurScene(const std::vector<BodySpec>& specs, bool listening) {
        world->AddSubsystem<PhysicsWorld>(*world);
        for (const BodySpec& spec : specs) {
            GameObject& object = world->CreateObject("Body");
            object.transform().SetPositionAndRotation(spec.position, spec.rotation);
            if (spec.hull) {
                MeshCollider& hull = object.AddComponent<MeshCollider>();
                hull.SetConvex(true);
                hull.SetMesh(spec.points);
            } else {
                object.AddComponent<BoxCollider>();
            }
            object.AddComponent<Rigidbody>();
            if (listening) object.AddComponent<CountingListener>();
            bodies.push_back(&object);
        }
        GameObject& ground = world->CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({200, 1, 200});
    }
    void Step() { world->Frame(kStep); }
    Vector3 PositionOf(std::size_t i) const { return bodies[i]->transform().position(); }
};

// ---- Raw Bullet, set up as our layer sets it up ----

struct RawScene {
    btDefaultCollisionConstructionInfo info;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btBoxShape> box;
    btBoxShape groundShape{btVector3(100, 0.5f, 100)};
    std::vector<std::unique_ptr<btConvexHullShape>> hulls;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btCollisionObject ground;
    std::vector<Vector3> hullOffsets;

    explicit RawScene(const std::vector<BodySpec>& specs) {
        const PhysicsSettings& settings = PhysicsSettings::Defaults();
        info.m_defaultMaxPersistentManifoldPoolSize = 8192;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 8192;
        configuration = std::make_unique<btDefaultCollisionConfiguration>(info);
        dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                          configuration.get());
        world->setForceUpdateAllAabbs(false);
        world->setGravity(btVector3(settings.gravity.x, settings.gravity.y, settings.gravity.z));
        world->getSolverInfo().m_numIterations = settings.solverIterations;
        gDeactivationTime = settings.sleepTime;
        box = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        // The same per-step meaning of the default angular drag (0.05) as our layer gives Bullet.
        const float angularDamping =
            static_cast<float>(1.0 - std::pow(1.0 - static_cast<double>(kStep) * 0.05f, 1.0 / kStep));
        const float friction = std::sqrt(0.6f);
        for (const BodySpec& spec : specs) {
            btCollisionShape* shape = box.get();
            Vector3 center;
            if (spec.hull) {
                auto hull = std::make_unique<btConvexHullShape>();
                // Built around the middle of the points, with the margin our layer picks for small hulls.
                const auto& points = spec.points->vertices;
                for (Vector3 p : points) center += p;
                center /= static_cast<float>(points.size());
                Vector3 lo = points.front() - center, hi = lo;
                for (Vector3 p : points) {
                    Vector3 local = p - center;
                    hull->addPoint(btVector3(local.x, local.y, local.z), false);
                    lo = Vector3::Min(lo, local);
                    hi = Vector3::Max(hi, local);
                }
                hull->setLocalScaling(btVector3(1, 1, 1));
                Vector3 extent = hi - lo;
                hull->setMargin(std::min(0.02f, std::max(std::min({extent.x, extent.y, extent.z}), 1e-3f) * 0.1f));
                hull->recalcLocalAabb();
                shape = hull.get();
                hulls.push_back(std::move(hull));
            }
            btVector3 inertia;
            shape->calculateLocalInertia(1, inertia);
            btRigidBody::btRigidBodyConstructionInfo construction(1, nullptr, shape, inertia);
            construction.m_friction = friction;
            construction.m_restitution = 0;
            construction.m_angularDamping = angularDamping;
            construction.m_linearSleepingThreshold = settings.sleepLinearVelocity;
            construction.m_angularSleepingThreshold = settings.sleepAngularVelocity;
            // The rotation exactly as a transform keeps it (normalised once more).
            Quaternion rotation = spec.rotation.normalized();
            Vector3 origin = spec.position + rotation * center;
            construction.m_startWorldTransform = btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                                                             btVector3(origin.x, origin.y, origin.z));
            auto body = std::make_unique<btRigidBody>(construction);
            world->addRigidBody(body.get(), -1, -1);
            bodies.push_back(std::move(body));
            hullOffsets.push_back(center);
        }
        ground.setCollisionShape(&groundShape);
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        ground.setFriction(friction);
        world->addCollisionObject(&ground, -1, -1);
        ground.setActivationState(ISLAND_SLEEPING);
    }
    ~RawScene() {
        for (auto& body : bodies) world->removeRigidBody(body.get());
        world->removeCollisionObject(&ground);
    }
    void Step() { world->stepSimulation(kStep, 0); }
    Vector3 PositionOf(std::size_t i) const {
        const btTransform& pose = bodies[i]->getWorldTransform();
        btQuaternion q = pose.getRotation();
        Vector3 origin{pose.getOrigin().x(), pose.getOrigin().y(), pose.getOrigin().z()};
        return origin - Quaternion{q.x(), q.y(), q.z(), q.w()} * hullOffsets[i];
    }
};

template <class Scene>
double TimeSteps(Scene& scene) {
    auto start = Clock::now();
    for (int i = 0; i < kSteps; ++i) scene.Step();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

enum class Side { RawBullet, Crushwell, Listening };

void PhysicsStep(benchmark::State& state, std::vector<BodySpec> (*makeScene)(), Side side) {
    Log::SetThreshold(LogLevel::Error);
    const std::vector<BodySpec> specs = makeScene();
    double total = 0;
    for (auto _ : state) {
        double seconds;
        if (side == Side::RawBullet) {
            RawScene scene(specs);
            seconds = TimeSteps(scene);
        } else {
            OurScene scene(specs, side == Side::Listening);
            seconds = TimeSteps(scene);
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["step_ms"] = total * 1000 / (static_cast<double>(state.iterations()) * kSteps);
}

void PhysicsOverhead(benchmark::State& state, std::vector<BodySpec> (*makeScene)()) {
    Log::SetThreshold(LogLevel::Error);
    const std::vector<BodySpec> specs = makeScene();
    double raw = 0, ours = 0;
    bool same = true;
    for (auto _ : state) {
        RawScene rawScene(specs);
        OurScene ourScene(specs, false);
        double r = TimeSteps(rawScene);
        double o = TimeSteps(ourScene);
        for (std::size_t i = 0; i < specs.size(); ++i) same = same && ExactlyEqual(rawScene.PositionOf(i), ourScene.PositionOf(i));
        raw += r;
        ours += o;
        state.SetIterationTime(r + o);
    }
    double steps = static_cast<double>(state.iterations()) * kSteps;
    state.counters["raw_step_ms"] = raw * 1000 / steps;
    state.counters["ours_step_ms"] = ours * 1000 / steps;
    state.counters["overhead_pct"] = (ours / raw - 1) * 100;
    state.counters["same_poses"] = same ? 1 : 0;
}

[[maybe_unused]] const bool registered = [] {
    struct SceneEntry {
        const char* name;
        std::vector<BodySpec> (*make)();
    };
    for (SceneEntry scene : {SceneEntry{"Boxes1000", &BoxScene}, SceneEntry{"Hulls300", &HullScene}}) {
        std::string base = std::string("BM_PhysicsStep/") + scene.name;
        benchmark::RegisterBenchmark((base + "/RawBullet").c_str(), PhysicsStep, scene.make, Side::RawBullet)
            ->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((base + "/Crushwell").c_str(), PhysicsStep, scene.make, Side::Crushwell)
            ->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((base + "/Listening").c_str(), PhysicsStep, scene.make, Side::Listening)
            ->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_PhysicsOverhead/") + scene.name).c_str(), PhysicsOverhead,
                                     scene.make)
            ->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
    }
    return true;
}();

}  // namespace
