/*
 * Passes knocks on as damage: when this part hits something, it looks for a fracture body on the
 * object hit or on that object's parent and damages it around the point of contact. The part's own
 * body, found on its parent at start, is used only by the developer key.
 */
#include "demolition/ApplyDamageScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/fracture/WreckRigid.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "frame/DevSettings.h"

void ApplyDamageScript::Start() {
    engine::GameObject* parent = gameObject().parentObject();
    if (!parent) return;
    // References already set in the template win; the parent is searched only for those left
    // empty.
    if (!rigid) rigid = parent->GetComponent<engine::WreckRigid>();
    if (!rigidbody) rigidbody = parent->GetComponent<engine::Rigidbody>();
}

void ApplyDamageScript::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider) return;
    engine::Transform* otherParent = collision.collider->transform().parent();
    if (otherParent == transform().parent()) return;  // siblings of one thing do not damage each other
    engine::GameObject& other = collision.collider->gameObject();
    engine::WreckRigid* target = other.GetComponent<engine::WreckRigid>();
    if (!target && other.parentObject()) target = other.parentObject()->GetComponent<engine::WreckRigid>();
    if (!target) return;
    // A collision that reports no contact points still does damage, centred on this part.
    const engine::Vector3 at = collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position();
    target->ApplyDamage(damageValue, at, damageRadius);
}

void ApplyDamageScript::Update() {
    if (!DevSettings::Enabled || !engine::Input::GetKeyDown("space") || !rigid) return;
    rigid->ApplyDamage(kTestDamage, transform().position(), kTestRadius);
    // The part can break without a rigidbody. Where there is one, drag, the kinematic flag and the
    // constraints must all go, as each could keep it from falling freely.
    if (engine::Rigidbody* body = rigidbody.get()) {
        body->SetDrag(0);
        body->SetKinematic(false);
        body->SetConstraints(engine::RigidbodyConstraints::None);
    }
}

REFLECT_COMPONENT(ApplyDamageScript, "ApplyDamageScript") {
    type.Field("rigid", &ApplyDamageScript::rigid)
        .Field("rigidbody", &ApplyDamageScript::rigidbody)
        .Field("damageValue", &ApplyDamageScript::damageValue)
        .Field("damagePoint", &ApplyDamageScript::damagePoint)
        .Field("damageRadius", &ApplyDamageScript::damageRadius);
}
