/*
 * Builds a jointed person in a world and hands back plain pointers to its parts; the rig owns and
 * deletes nothing. The root stays inactive while the skeleton, capsule, optional body and
 * animator, ragdoll and puppet are added and wired to each other, and is activated as the last
 * step.
 */
#include "PersonRig.h"

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/PuppetBehaviour.h"
#include "engine/ragdoll/RagdollController.h"

namespace test_support {

using namespace engine;

namespace {

// The position is local to the parent, so the offsets in MakePerson add up along the chain.
GameObject& Bone(World& world, const char* name, Transform& parent, Vector3 at) {
    GameObject& bone = world.CreateObject(name, &parent);
    bone.transform().SetLocalPosition(at);
    return bone;
}

}  // namespace

// Throws instead of returning null, so a misspelt bone name stops a test at the lookup.
Transform& PersonRig::Bone(const char* name) const {
    Transform* bone = ragdoll->FindBone(name);
    if (!bone) throw std::logic_error(std::string("no bone ") + name);
    return *bone;
}

// The short form always keeps the standing body; only PersonOptions can leave it out.
PersonRig MakePerson(World& world, Vector3 position, bool animated) { return MakePerson(world, position, PersonOptions{animated, true}); }

PersonRig MakePerson(World& world, Vector3 position, PersonOptions options) {
    PersonRig rig;
    GameObject& root = world.CreateObject("Person");
    root.SetActive(false);  // wakes once whole, as an instantiated template does
    root.transform().SetPosition(position);
    rig.root = &root;
    GameObject& model = world.CreateObject("Model", &root.transform());
    rig.model = &model;
    // Heights above the root add up: hips 0.62, spine 0.62 + 0.08 = 0.70, head 0.70 + 0.32 = 1.02.
    Transform& hips = test_support::Bone(world, "Hips", model.transform(), {0, 0.62f, 0}).transform();
    Transform& spine = test_support::Bone(world, "Spine", hips, {0, 0.08f, 0}).transform();
    test_support::Bone(world, "Head", spine, {0, 0.32f, 0});
    // Mirrors the limbs in x: side -1 builds the "_L" bones at negative x, side 1 the "_R" bones
    // at positive x.
    for (float side : {-1.0f, 1.0f}) {
        const char* suffix = side < 0 ? "_L" : "_R";
        Transform& arm = test_support::Bone(world, (std::string("UpperArm") + suffix).c_str(), spine,
                                            {0.17f * side, 0.27f, 0}).transform();
        test_support::Bone(world, (std::string("LowerArm") + suffix).c_str(), arm, {0, -0.22f, 0});
        Transform& leg = test_support::Bone(world, (std::string("UpperLeg") + suffix).c_str(), hips,
                                            {0.08f * side, -0.04f, 0}).transform();
        test_support::Bone(world, (std::string("LowerLeg") + suffix).c_str(), leg, {0, -0.28f, 0});
    }
    auto& capsule = root.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.18f);
    capsule.SetHeight(1.2f);
    // Half the height, so the capsule spans 0 to 1.2 above the root and its bottom rests at the
    // requested position.
    capsule.SetCenter({0, 0.6f, 0});
    if (options.standingBody) {
        rig.standing = &root.AddComponent<Rigidbody>();
        rig.standing->SetMass(60);
        rig.standing->SetConstraints(RigidbodyConstraints::FreezeRotation);
    }
    if (options.animated) rig.animator = &model.AddComponent<Animator>();
    rig.ragdoll = &root.AddComponent<RagdollController>();
    rig.ragdoll->rig = &model.transform();
    // Null when no standing body was asked for, as is the animator below when the person isn't
    // animated.
    rig.ragdoll->standingBody = rig.standing;
    rig.puppet = &root.AddComponent<PuppetBehaviour>();
    rig.puppet->ragdoll = rig.ragdoll;
    rig.puppet->animator = rig.animator;
    root.SetActive(true);
    return rig;
}

}  // namespace test_support
