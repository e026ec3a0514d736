// Fracture costs, on the game's layer and (for the physics step) on raw Bullet beside it.
//
//   BM_Shatter/<cells>            the Voronoi cells of a 10 x 30 x 10 box, seeds biased towards a hit on its side
//   BM_ShatterWithMeshes/64       the same with each cell's mesh (building walls, windows, inside) and collider
//                                 points: all the geometry a break needs
//   BM_Demolish/64                WreckRigid::Demolish of that box in a world: the geometry, pooled fragment
//                                 objects shaped and let go, their bodies and hulls entering the simulation (the
//                                 pool warm, as it is after the first break)
//   BM_FragmentStep/<n>/Crushwell one World::Frame(0.02) (physics step, transform write-back, fades) with n live
//                                 fragments just broken off buildings, over the first 1.5 s of their fall (all
//                                 awake: the burst); step_ms is the mean, max_step_ms the slowest step
//   BM_FragmentStep/<n>/RawBullet the same hulls (points, poses, motion, mass, friction, damping, sleeping, layer
//                                 filtering) in a btDiscreteDynamicsWorld set up as our layer sets it up,
//                                 stepSimulation alone
//   BM_StandingLevel              one frame of a level of twelve untouched buildings of every kind (asleep)
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/fracture/ConvexPolytope.h"
#include "engine/fracture/FractureSystem.h"
#include "engine/fracture/VoronoiShatter.h"
#include "engine/fracture/WreckConnectivity.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "GameSettings.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;

// ---- Geometry ----

void BM_Shatter(benchmark::State& state) {
    ConvexPolytope volume;
    volume.MakeBox({-5, 0, -5}, {5, 30, 5});
    VoronoiShatter shatter;
    std::vector<ConvexPolytope> cells;
    std::vector<Vector3> seeds;
    RandomGenerator rng(11);
    for (auto _ : state) {
        seeds.clear();
        VoronoiShatter::ScatterSeeds(volume, static_cast<int>(state.range(0)), {5, 3, 0}, 0.6f, rng, seeds);
        shatter.Shatter(volume, seeds, cells);
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_Shatter)->Arg(16)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

void BM_ShatterWithMeshes(benchmark::State& state) {
    ConvexPolytope volume;
    volume.MakeBox({-5, 0, -5}, {5, 30, 5});
    VoronoiShatter shatter;
    FragmentMesher mesher;
    const FragmentSkin skin = FragmentSkin::Building({10, 30, 10}, {0, 15, 0}, {1, 1, 1}, {0.56f, 0.54f, 0.51f, 0});
    std::vector<ConvexPolytope> cells;
    std::vector<Vector3> seeds, points;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    RandomGenerator rng(11);
    std::size_t triangles = 0;
    for (auto _ : state) {
        seeds.clear();
        VoronoiShatter::ScatterSeeds(volume, static_cast<int>(state.range(0)), {5, 3, 0}, 0.6f, rng, seeds);
        shatter.Shatter(volume, seeds, cells);
        triangles = 0;
        for (const ConvexPolytope& cell : cells) {
            const Vector3 centre = cell.Centroid();
            mesher.Build(cell, centre, skin, vertices, indices);
            points.clear();
            cell.UniqueCorners(points, 0.01f);
            triangles += indices.size() / 3;
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_ShatterWithMeshes)->Arg(64)->Unit(benchmark::kMicrosecond);

// ---- Scenes ----

using bench::LoadGameSettings;  // the game's layers and their collision matrix (fragments and debris among them)

WreckRigid& AddBuilding(World& world, Vector3 at, Vector3 size, WreckObjectType type, int pieces) {
    GameObject& building = world.CreateObject("Building");
    building.transform().SetPosition(at);
    building.AddComponent<Rigidbody>().SetMass(500);
    auto& box = building.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetCenter({0, size.y * 0.5f, 0});
    auto& renderer = building.AddComponent<MeshRenderer>();
    renderer.mesh = "building";
    renderer.size = size;
    renderer.center = {0, size.y * 0.5f, 0};
    auto& wreck = building.AddComponent<WreckRigid>();
    wreck.objectType = type;
    wreck.simulationType = WreckSimulation::Sleeping;
    wreck.fragmentCount = pieces;
    wreck.lifeTime = 30;
    wreck.dust = false;
    return wreck;
}

void AddGround(World& world) {
    GameObject& ground = world.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({400, 1, 400});
}

void BM_Demolish(benchmark::State& state) {
    LoadGameSettings();
    World world;
    PhysicsWorld& physics = world.AddSubsystem<PhysicsWorld>(world);
    AddGround(world);
    FractureSystem& fracture = FractureSystem::Of(world);
    fracture.settings.maxFragments = 100000;
    int made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WreckRigid& tower = AddBuilding(world, {static_cast<float>(made % 20) * 15, 0, static_cast<float>(made / 20) * 15},
                                        {10, 30, 10}, WreckObjectType::Mesh, static_cast<int>(state.range(0)));
        tower.lifeTime = 0;
        tower.fadeStyle = WreckFadeStyle::Vanish;
        world.Frame(kStep);  // its start, and the previous tower's pieces back to the pool
        state.ResumeTiming();
        tower.Demolish(tower.transform().position() + Vector3{5, 3, 0});
        physics.SyncTransforms();  // the pieces' bodies and hulls enter the simulation
        ++made;
    }
}
BENCHMARK(BM_Demolish)->Arg(64)->Unit(benchmark::kMicrosecond);

// Buildings of 7 x 12 x 8 m in a row, broken into `count` fragments in all (64 a building at most).
struct FragmentScene {
    std::unique_ptr<World> world = std::make_unique<World>();
    std::vector<GameObject*> fragments;

    explicit FragmentScene(int count) {
        LoadGameSettings();
        world->AddSubsystem<PhysicsWorld>(*world);
        AddGround(*world);
        FractureSystem& fracture = FractureSystem::Of(*world);
        fracture.settings.maxFragments = count;
        fracture.settings.dust = false;
        std::vector<WreckRigid*> buildings;
        for (int left = count, i = 0; left > 0; ++i) {
            const int pieces = std::min(left, 64);
            left -= pieces;
            buildings.push_back(&AddBuilding(*world, {static_cast<float>(i % 4) * 16 - 24, 0, static_cast<float>(i / 4) * 18},
                                             {7, 12, 8}, WreckObjectType::Mesh, pieces));
            buildings.back()->seed = i + 1;  // the same breaks every time
        }
        world->Frame(kStep);
        for (WreckRigid* building : buildings) building->Demolish(building->transform().position() + Vector3{3.5f, 2, 0});
        world->ForEachObject([&](GameObject& object) {
            if (object.name == "Fragment" && object.activeInHierarchy()) fragments.push_back(&object);
        });
        PhysicsWorld::Find(*world)->SyncTransforms();  // in the simulation before the first timed step
    }
    void Step() { world->Frame(kStep); }
};

// The same hulls in raw Bullet, each body as our layer makes it: a hull round the middle of its points with the
// same margin, the same mass, inertia, friction, damping and sleeping thresholds, placed at the same pose, with
// the same layer filtering.
struct RawFragmentScene {
    btDefaultCollisionConstructionInfo info;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape groundShape{btVector3(200, 0.5f, 200)};
    btCollisionObject ground;
    std::vector<std::unique_ptr<btConvexHullShape>> hulls;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit RawFragmentScene(const FragmentScene& source) {
        const PhysicsSettings& settings = PhysicsSettings::Defaults();
        info.m_defaultMaxPersistentManifoldPoolSize = 8192;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 8192;
        configuration = std::make_unique<btDefaultCollisionConfiguration>(info);
        dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), configuration.get());
        world->setForceUpdateAllAabbs(false);
        world->setGravity(btVector3(settings.gravity.x, settings.gravity.y, settings.gravity.z));
        world->getSolverInfo().m_numIterations = settings.solverIterations;
        gDeactivationTime = settings.sleepTime;
        const FractureSettings fragmentSettings;
        auto damping = [](float drag) {
            return static_cast<float>(1.0 - std::pow(1.0 - static_cast<double>(kStep) * drag, 1.0 / kStep));
        };
        for (GameObject* fragment : source.fragments) {
            const auto& points = fragment->GetComponent<MeshCollider>()->mesh()->vertices;
            const Rigidbody& rb = *fragment->GetComponent<Rigidbody>();
            Vector3 middle;
            for (Vector3 p : points) middle += p;
            middle /= static_cast<float>(points.size());
            auto hull = std::make_unique<btConvexHullShape>();
            Vector3 lo = points.front() - middle, hi = lo;
            for (Vector3 p : points) {
                const Vector3 local = p - middle;
                hull->addPoint(btVector3(local.x, local.y, local.z), false);
                lo = Vector3::Min(lo, local);
                hi = Vector3::Max(hi, local);
            }
            const Vector3 extent = hi - lo;
            hull->setMargin(std::min(0.02f, std::max(std::min({extent.x, extent.y, extent.z}), 1e-3f) * 0.1f));
            hull->recalcLocalAabb();
            btVector3 inertia;
            hull->calculateLocalInertia(rb.mass(), inertia);
            btRigidBody::btRigidBodyConstructionInfo construction(rb.mass(), nullptr, hull.get(), inertia);
            construction.m_friction = std::sqrt(fragmentSettings.friction);
            construction.m_restitution = 0;
            construction.m_linearDamping = damping(fragmentSettings.drag);
            construction.m_angularDamping = damping(fragmentSettings.angularDrag);
            construction.m_linearSleepingThreshold = fragmentSettings.sleepLinear;
            construction.m_angularSleepingThreshold = fragmentSettings.sleepAngular;
            const Quaternion rotation = fragment->transform().rotation();
            const Vector3 origin = fragment->transform().position() + rotation * middle;
            construction.m_startWorldTransform = btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                                                             btVector3(origin.x, origin.y, origin.z));
            auto body = std::make_unique<btRigidBody>(construction);
            const Vector3 v = rb.velocity(), w = rb.angularVelocity();
            body->setLinearVelocity(btVector3(v.x, v.y, v.z));
            body->setAngularVelocity(btVector3(w.x, w.y, w.z));
            // The same layer filtering: small pieces leave the other debris alone.
            const int layer = fragment->layer;
            world->addRigidBody(body.get(), static_cast<int>(1u << layer),
                                static_cast<int>(settings.collisionMasks[static_cast<std::size_t>(layer)]));
            hulls.push_back(std::move(hull));
            bodies.push_back(std::move(body));
        }
        ground.setCollisionShape(&groundShape);
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        ground.setFriction(std::sqrt(0.6f));
        world->addCollisionObject(&ground, -1, -1);
        ground.setActivationState(ISLAND_SLEEPING);
    }
    ~RawFragmentScene() {
        for (auto& body : bodies) world->removeRigidBody(body.get());
        world->removeCollisionObject(&ground);
    }
    void Step() { world->stepSimulation(kStep, 0); }
};

constexpr int kBurstSteps = 75;  // 1.5 s: the fall, the landing and the first tumbling

template <class Scene>
void TimeBurst(Scene& scene, double& total, double& slowest) {
    for (int i = 0; i < kBurstSteps; ++i) {
        const auto start = Clock::now();
        scene.Step();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        total += seconds;
        slowest = std::max(slowest, seconds);
    }
}

void BM_FragmentStep(benchmark::State& state, bool raw) {
    const int count = static_cast<int>(state.range(0));
    double total = 0, slowest = 0;
    std::size_t live = 0;
    for (auto _ : state) {
        FragmentScene scene(count);
        live = scene.fragments.size();
        double seconds = 0;
        if (raw) {
            RawFragmentScene rawScene(scene);
            TimeBurst(rawScene, seconds, slowest);
        } else {
            TimeBurst(scene, seconds, slowest);
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["fragments"] = static_cast<double>(live);
    state.counters["step_ms"] = total * 1000 / (static_cast<double>(state.iterations()) * kBurstSteps);
    state.counters["max_step_ms"] = slowest * 1000;
}
BENCHMARK_CAPTURE(BM_FragmentStep, Crushwell, false)->Arg(400)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_FragmentStep, RawBullet, true)->Arg(400)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StandingLevel(benchmark::State& state) {
    LoadGameSettings();
    World world;
    world.AddSubsystem<PhysicsWorld>(world);
    AddGround(world);
    for (int i = 0; i < 12; ++i) {
        const auto type = i % 3 == 0 ? WreckObjectType::Mesh : WreckObjectType::ConnectedCluster;
        AddBuilding(world, {static_cast<float>(i % 2) * 26 - 13, 0, static_cast<float>(i / 2) * 12}, {7, 9 + i % 4 * 3.0f, 8},
                    type, 0);
    }
    for (int i = 0; i < 100; ++i) world.Frame(kStep);
    for (auto _ : state) world.Frame(kStep);
    state.counters["awake"] = PhysicsWorld::Find(world)->awakeBodyCount();
}
BENCHMARK(BM_StandingLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
