// Physics step cost: our layer against raw Bullet, on the same scenes.
//
//   BM_PhysicsStep/<scene>/RawBullet   btDiscreteDynamicsWorld::stepSimulation alone
//   BM_PhysicsStep/<scene>/Crushwell   World::Frame(0.02): one physics step of our layer, with its transform
//                                      sync before the step, pose write-back after it and contact tracking
//   BM_PhysicsStep/<scene>/Listening   the same with a contact-logging behaviour on every body (the calls
//                                      themselves cost extra; raw Bullet has nothing to compare them with)
//   BM_PhysicsOverhead/<scene>         both, interleaved; overhead_pct is the median per-iteration difference
//                                      (Burst3000, 3,000 fragments far beyond the game's cap, only here;
//                                      Joints320, hinged chains and sprung sliders, only here)
//   BM_PhysicsHullCreation/<side>      making 400 fragment bodies (a hull each) ready to step: raw Bullet's
//                                      shapes and bodies, against our objects with a MeshCollider and a
//                                      Rigidbody each, flushed into the simulation (object creation included)
//
// Both sides build the identical Bullet scene (same shapes, margins, masses, friction, damping, sleeping,
// solver and insertion order); the overhead benchmark checks that they end in bit-identical poses. Times are
// per iteration of a scene's steps from a fresh drop (scene building is not timed), in the thread's processor time
// (the machine is shared); step_ms is per step, max_step_ms the slowest single step seen.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;

// ---- The scenes, as plain data both sides build from ----

struct BodyPlan {
    Vector3 position;
    Quaternion rotation;
    bool hull;
    std::shared_ptr<const CollisionMesh> points;  // hulls
    Vector3 velocity;
};

std::uint32_t NextRandom(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state;
}
float Random01(std::uint32_t& state) { return static_cast<float>(NextRandom(state) >> 8) / 16777216.0f; }

// 1,000 one-metre boxes in ten tilted layers of ten by ten, falling onto the ground.
std::vector<BodyPlan> BoxScene() {
    std::vector<BodyPlan> bodies;
    for (int layer = 0; layer < 10; ++layer) {
        for (int i = 0; i < 100; ++i) {
            Vector3 at{static_cast<float>(i % 10) * 1.6f - 8, 1.0f + static_cast<float>(layer) * 1.3f,
                       static_cast<float>(i / 10) * 1.6f - 8};
            Quaternion turn = Quaternion::Euler(static_cast<float>((i * 7 + layer * 13) % 40),
                                                static_cast<float>((i * 11) % 90), 0).normalized();
            bodies.push_back({at, turn, false, nullptr, {}});
        }
    }
    return bodies;
}

// 300 different twelve-point hulls dropped into a heap on a small patch.
std::vector<BodyPlan> HullScene() {
    std::vector<BodyPlan> bodies;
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
        bodies.push_back({at, turn, true, CollisionMesh::FromPoints(points), {}});
    }
    return bodies;
}

// A demolished block of touching twelve-point cells of 0.6 m thrown outward and up from its middle, as a
// building's fragments are when it breaks. Only the first second is stepped: the burst.
std::vector<BodyPlan> BurstBlock(int columns, int storeys, int rows) {
    std::vector<BodyPlan> bodies;
    std::uint32_t seed = 777;
    const float cell = 0.6f;
    const int count = columns * storeys * rows;
    for (int i = 0; i < count; ++i) {
        int x = i % columns, y = (i / columns) % storeys, z = i / (columns * storeys);
        std::vector<Vector3> points;
        for (int c = 0; c < 8; ++c) {
            Vector3 corner{(c & 1) ? 0.29f : -0.29f, (c & 2) ? 0.29f : -0.29f, (c & 4) ? 0.29f : -0.29f};
            points.push_back(corner * (0.85f + 0.15f * Random01(seed)));
        }
        for (int c = 0; c < 4; ++c) {
            points.push_back({(Random01(seed) - 0.5f) * 0.5f, (Random01(seed) - 0.5f) * 0.5f, (Random01(seed) - 0.5f) * 0.5f});
        }
        Vector3 at{(static_cast<float>(x) - 0.5f * static_cast<float>(columns - 1)) * cell,
                   0.31f + static_cast<float>(y) * cell, (static_cast<float>(z) - 0.5f * static_cast<float>(rows - 1)) * cell};
        Vector3 away = at - Vector3{0, 1.5f, 0};
        Vector3 velocity = away.normalized() * (4 + 4 * Random01(seed)) + Vector3{0, 2, 0};
        bodies.push_back({at, Quaternion::identity(), true, CollisionMesh::FromPoints(points), velocity});
    }
    return bodies;
}

// 400 cells (10 x 8 x 5), the size of one building's fragments.
std::vector<BodyPlan> BurstScene() { return BurstBlock(10, 8, 5); }

// 3,000 cells (20 x 10 x 15): far beyond the fragment cap the game keeps, to show how the layer's share of a
// step grows with the number of bodies.
std::vector<BodyPlan> BigBurstScene() { return BurstBlock(20, 10, 15); }

// ---- The joints scene ----

// A joint as both sides build it: a hinge about x or a slider along x (limited, with a spring to its middle),
// joining a body to the one before it or to the world. Every body starts unturned and the anchors sit on
// halves of a metre, so both sides derive the same frames without rounding.
struct JointPlan {
    int body;
    int connected;  // -1: the world
    Vector3 anchor;  // in the body's frame
    bool slider;
};
constexpr float kSliderTravel = 0.9f;
constexpr float kSliderSpring = 40;
constexpr float kSliderDamper = 0.5f;
constexpr int kChains = 40, kChainLinks = 4, kSliderRows = 20, kSlidersPerRow = 8;

// 40 chains of four one-metre links hinged to the world and to each other, swinging into the neighbouring rows,
// over 20 rows of eight blocks on sliders whose travel lets neighbours knock together: 160 hinges, 160 sliders.
std::vector<BodyPlan> JointBodies() {
    std::vector<BodyPlan> bodies;
    for (int chain = 0; chain < kChains; ++chain) {
        const float x = static_cast<float>(chain % 8) * 2.5f - 9, z = static_cast<float>(chain / 8) * 3.0f - 6;
        for (int link = 0; link < kChainLinks; ++link) {
            const float swing = (chain % 2 == 0 ? 1.5f : -1.5f) * static_cast<float>(link + 1);
            bodies.push_back({{x, 9.0f - static_cast<float>(link), z}, Quaternion::identity(), false, nullptr, {0, 0, swing}});
        }
    }
    for (int row = 0; row < kSliderRows; ++row) {
        for (int i = 0; i < kSlidersPerRow; ++i) {
            const float push = (i + row) % 2 == 0 ? 3.0f : -3.0f;
            bodies.push_back({{static_cast<float>(i) * 2.0f - 7, 1.5f, static_cast<float>(row) * 1.5f - 15},
                              Quaternion::identity(), false, nullptr, {push, 0, 0}});
        }
    }
    return bodies;
}

std::vector<JointPlan> JointsOfTheScene() {
    std::vector<JointPlan> joints;
    for (int chain = 0; chain < kChains; ++chain) {
        for (int link = 0; link < kChainLinks; ++link) {
            const int body = chain * kChainLinks + link;
            joints.push_back({body, link == 0 ? -1 : body - 1, {0, 0.5f, 0}, false});
        }
    }
    for (int slider = 0; slider < kSliderRows * kSlidersPerRow; ++slider) {
        joints.push_back({kChains * kChainLinks + slider, -1, {0, 0, 0}, true});
    }
    return joints;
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

    OurScene(const std::vector<BodyPlan>& plans, bool listening, const std::vector<JointPlan>& joints = {}) {
        world->AddSubsystem<PhysicsWorld>(*world);
        for (const BodyPlan& plan : plans) {
            GameObject& object = world->CreateObject("Body");
            object.transform().SetPositionAndRotation(plan.position, plan.rotation);
            if (plan.hull) {
                MeshCollider& hull = object.AddComponent<MeshCollider>();
                hull.SetConvex(true);
                hull.SetMesh(plan.points);
            } else {
                object.AddComponent<BoxCollider>();
            }
            object.AddComponent<Rigidbody>().SetVelocity(plan.velocity);
            if (listening) object.AddComponent<CountingListener>();
            bodies.push_back(&object);
        }
        for (const JointPlan& plan : joints) AddJoint(plan);
        GameObject& ground = world->CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({200, 1, 200});
        // Shapes built and bodies inserted now, as the raw scene does in its constructor: the timed steps are
        // steps, not scene building.
        PhysicsWorld::Of(*world).SyncTransforms();
    }
    void AddJoint(const JointPlan& plan) {
        GameObject& object = *bodies[static_cast<std::size_t>(plan.body)];
        Joint* joint;
        if (plan.slider) {
            auto& slider = object.AddComponent<ConfigurableJoint>();
            slider.SetXMotion(ConfigurableJointMotion::Limited);
            for (int axis = 1; axis < 6; ++axis) slider.SetMotion(axis, ConfigurableJointMotion::Locked);
            slider.SetLinearLimit({kSliderTravel});
            slider.SetXDrive({kSliderSpring, kSliderDamper});
            joint = &slider;
        } else {
            joint = &object.AddComponent<HingeJoint>();
        }
        joint->SetAxis({1, 0, 0});
        joint->SetAnchor(plan.anchor);
        if (plan.connected >= 0) {
            joint->SetConnectedBody(bodies[static_cast<std::size_t>(plan.connected)]->GetComponent<Rigidbody>());
        }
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
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> constraints;
    std::deque<btJointFeedback> feedback;  // stays put as it grows

    explicit RawScene(const std::vector<BodyPlan>& plans, const std::vector<JointPlan>& joints = {}) {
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
        AddBodies(plans);
        ground.setCollisionShape(&groundShape);
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        ground.setFriction(std::sqrt(0.6f));
        world->addCollisionObject(&ground, -1, -1);
        ground.setActivationState(ISLAND_SLEEPING);
        AddJoints(joints);
    }
    void AddBodies(const std::vector<BodyPlan>& plans) {
        const PhysicsSettings& settings = PhysicsSettings::Defaults();
        // The same per-step meaning of the default angular drag (0.05) as our layer gives Bullet.
        const float angularDamping =
            static_cast<float>(1.0 - std::pow(1.0 - static_cast<double>(kStep) * 0.05f, 1.0 / kStep));
        const float friction = std::sqrt(0.6f);
        for (const BodyPlan& plan : plans) {
            btCollisionShape* shape = box.get();
            Vector3 center;
            if (plan.hull) {
                auto hull = std::make_unique<btConvexHullShape>();
                // Built around the middle of the points, with the margin our layer picks for small hulls.
                const auto& points = plan.points->vertices;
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
            Quaternion rotation = plan.rotation.normalized();
            Vector3 origin = plan.position + rotation * center;
            construction.m_startWorldTransform = btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                                                             btVector3(origin.x, origin.y, origin.z));
            auto body = std::make_unique<btRigidBody>(construction);
            body->setLinearVelocity(btVector3(plan.velocity.x, plan.velocity.y, plan.velocity.z));
            world->addRigidBody(body.get(), -1, -1);
            bodies.push_back(std::move(body));
            hullOffsets.push_back(center);
        }
    }
    // The constraint our layer makes for the joint, with the same frames, limits, spring, feedback and order.
    void AddJoints(const std::vector<JointPlan>& plans) {
        for (const JointPlan& plan : plans) {
            btRigidBody& own = *bodies[static_cast<std::size_t>(plan.body)];
            const btTransform frameOwn(btQuaternion::getIdentity(), btVector3(plan.anchor.x, plan.anchor.y, plan.anchor.z));
            const btVector3 worldAnchor = own.getWorldTransform() * frameOwn.getOrigin();
            std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
            if (plan.connected >= 0) {
                btRigidBody& other = *bodies[static_cast<std::size_t>(plan.connected)];
                const btTransform frameOther(btQuaternion::getIdentity(), worldAnchor - other.getWorldTransform().getOrigin());
                constraint = std::make_unique<btGeneric6DofSpring2Constraint>(other, own, frameOther, frameOwn);
            } else {
                constraint = std::make_unique<btGeneric6DofSpring2Constraint>(own, frameOwn);
                constraint->setFrames(btTransform(btQuaternion::getIdentity(), worldAnchor), frameOwn);
            }
            Configure(*constraint, plan.slider);
            constraint->setJointFeedback(&feedback.emplace_back());
            constraint->enableFeedback(true);
            own.activate(true);
            if (plan.connected >= 0) bodies[static_cast<std::size_t>(plan.connected)]->activate(true);
            world->addConstraint(constraint.get(), true);
            constraints.push_back(std::move(constraint));
        }
    }
    static void Configure(btGeneric6DofSpring2Constraint& c, bool slider) {
        // Locked axes hold at 0; a lower limit above the upper one leaves an axis free.
        c.setLinearLowerLimit(btVector3(slider ? -kSliderTravel : 0, 0, 0));
        c.setLinearUpperLimit(btVector3(slider ? kSliderTravel : 0, 0, 0));
        c.setAngularLowerLimit(btVector3(slider ? 0 : 1, 0, 0));
        c.setAngularUpperLimit(btVector3(slider ? 0 : -1, 0, 0));
        for (int i = 0; i < 6; ++i) {
            const bool spring = slider && i == 0;
            c.setBounce(i, 0);
            c.enableSpring(i, spring);
            if (spring) {
                c.setStiffness(i, kSliderSpring);
                c.setDamping(i, kSliderDamper);
                c.setEquilibriumPoint(i, 0);
            }
            c.enableMotor(i, false);
            c.setServo(i, false);
        }
    }
    ~RawScene() {
        for (auto& constraint : constraints) world->removeConstraint(constraint.get());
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

// The thread's own processor time: the machine is shared, and time spent waiting for a core is not the step's.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Timing {
    double total = 0;
    double slowest = 0;
};

template <class Scene>
Timing TimeSteps(Scene& scene, int steps) {
    Timing timing;
    for (int i = 0; i < steps; ++i) {
        double start = ThreadSeconds();
        scene.Step();
        double seconds = ThreadSeconds() - start;
        timing.total += seconds;
        timing.slowest = std::max(timing.slowest, seconds);
    }
    return timing;
}

enum class Side { RawBullet, Crushwell, Listening };

struct SceneEntry {
    const char* name;
    std::vector<BodyPlan> (*make)();
    int steps;  // four seconds for the piles (drop, pile-up, much of the settling), one for the burst
    std::vector<JointPlan> (*joints)() = nullptr;
};

std::vector<JointPlan> JointsOf(const SceneEntry& entry) { return entry.joints ? entry.joints() : std::vector<JointPlan>{}; }

void PhysicsStep(benchmark::State& state, SceneEntry entry, Side side) {
    Log::SetThreshold(LogLevel::Error);
    const std::vector<BodyPlan> plans = entry.make();
    double total = 0, slowest = 0;
    for (auto _ : state) {
        Timing timing;
        if (side == Side::RawBullet) {
            RawScene scene(plans);
            timing = TimeSteps(scene, entry.steps);
        } else {
            OurScene scene(plans, side == Side::Listening);
            timing = TimeSteps(scene, entry.steps);
        }
        state.SetIterationTime(timing.total);
        total += timing.total;
        slowest = std::max(slowest, timing.slowest);
    }
    state.counters["step_ms"] = total * 1000 / (static_cast<double>(state.iterations()) * entry.steps);
    state.counters["max_step_ms"] = slowest * 1000;
}

// Raw and ours in turns, each from a fresh drop; the overhead is the median of the per-iteration ratios, which a
// neighbour's burst of work on the shared machine cannot swing much.
void PhysicsOverhead(benchmark::State& state, SceneEntry entry) {
    Log::SetThreshold(LogLevel::Error);
    const std::vector<BodyPlan> plans = entry.make();
    const std::vector<JointPlan> joints = JointsOf(entry);
    double raw = 0, ours = 0;
    std::vector<double> ratios;
    bool same = true;
    for (auto _ : state) {
        RawScene rawScene(plans, joints);
        OurScene ourScene(plans, false, joints);
        bool oursFirst = ratios.size() % 2 == 1;  // alternate which side runs first
        double o = oursFirst ? TimeSteps(ourScene, entry.steps).total : 0;
        double r = TimeSteps(rawScene, entry.steps).total;
        if (!oursFirst) o = TimeSteps(ourScene, entry.steps).total;
        for (std::size_t i = 0; i < plans.size(); ++i) same = same && ExactlyEqual(rawScene.PositionOf(i), ourScene.PositionOf(i));
        raw += r;
        ours += o;
        ratios.push_back(o / r);
        state.SetIterationTime(r + o);
    }
    std::sort(ratios.begin(), ratios.end());
    double steps = static_cast<double>(state.iterations()) * entry.steps;
    state.counters["raw_step_ms"] = raw * 1000 / steps;
    state.counters["ours_step_ms"] = ours * 1000 / steps;
    state.counters["overhead_pct"] = (ratios[ratios.size() / 2] - 1) * 100;
    state.counters["same_poses"] = same ? 1 : 0;
}

void HullCreation(benchmark::State& state, bool ours) {
    Log::SetThreshold(LogLevel::Error);
    const std::vector<BodyPlan> plans = BurstScene();
    for (auto _ : state) {
        if (ours) {
            World world;
            PhysicsWorld& physics = world.AddSubsystem<PhysicsWorld>(world);
            double start = ThreadSeconds();
            for (const BodyPlan& plan : plans) {
                GameObject& object = world.CreateObject("Fragment");
                object.transform().SetPositionAndRotation(plan.position, plan.rotation);
                MeshCollider& hull = object.AddComponent<MeshCollider>();
                hull.SetConvex(true);
                hull.SetMesh(plan.points);
                object.AddComponent<Rigidbody>().SetVelocity(plan.velocity);
            }
            physics.SyncTransforms();
            state.SetIterationTime(ThreadSeconds() - start);
        } else {
            RawScene scene({});
            double start = ThreadSeconds();
            scene.AddBodies(plans);
            state.SetIterationTime(ThreadSeconds() - start);
        }
    }
}

[[maybe_unused]] const bool registered = [] {
    benchmark::RegisterBenchmark("BM_PhysicsHullCreation/RawBullet", HullCreation, false)
        ->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PhysicsHullCreation/Crushwell", HullCreation, true)
        ->UseManualTime()->Unit(benchmark::kMicrosecond);
    const SceneEntry scenes[] = {{"Boxes1000", &BoxScene, 200}, {"Hulls300", &HullScene, 200},
                                 {"Burst400", &BurstScene, 50}};
    for (const SceneEntry& scene : scenes) {
        std::string base = std::string("BM_PhysicsStep/") + scene.name;
        for (auto [name, side] : {std::pair{"/RawBullet", Side::RawBullet}, std::pair{"/Crushwell", Side::Crushwell},
                                  std::pair{"/Listening", Side::Listening}}) {
            benchmark::RegisterBenchmark((base + name).c_str(), PhysicsStep, scene, side)
                ->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
        }
        benchmark::RegisterBenchmark((std::string("BM_PhysicsOverhead/") + scene.name).c_str(), PhysicsOverhead, scene)
            ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(scene.steps >= 200 ? 15 : 41);
    }
    // Beyond the cap: only in the interleaved form, which is what the overhead is read from.
    benchmark::RegisterBenchmark("BM_PhysicsOverhead/Burst3000", PhysicsOverhead, SceneEntry{"Burst3000", &BigBurstScene, 50})
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
    // Joints: the constraints' solving against what our layer adds round it (frames, breaking checks, write-back).
    benchmark::RegisterBenchmark("BM_PhysicsOverhead/Joints320", PhysicsOverhead,
                                 SceneEntry{"Joints320", &JointBodies, 200, &JointsOfTheScene})
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
    return true;
}();

}  // namespace
