/*
 * Plays pop, pause and fade as one tween sequence whenever the object is enabled; its last step
 * switches the object off, which ends in OnDisable.
 */
#include "citybuilder/CBMessage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

using engine::FieldRange;

void CBMessage::OnEnable() {
    engine::Transform& shape = transform();
    shape.SetLocalScale({0.6f, 0.6f, 1});
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    // The last run faded alpha to 0, so without this the message would replay unseen.
    if (group) group->alpha = 1;
    _sequence->Kill();
    *_sequence = engine::Tween::Sequence();
    _sequence->Append(engine::Tween::DoScale(shape, engine::Vector3{1, 1, 1}, popTime).SetEase(engine::Ease::OutBack));
    _sequence->AppendInterval(showTime);
    // Without a CanvasGroup there is no fade: the object goes off after popTime plus showTime,
    // 1.65 seconds by default.
    if (group) {
        _sequence->Append(engine::Tween::ToField(*group, &engine::CanvasGroup::alpha, 0.0f, fadeTime));
    }
    _sequence->AppendCallback([object = engine::Ref<engine::GameObject>(&gameObject())] {
        if (object) object->SetActive(false);
    });
    _sequence->SetLink(*this);
}

void CBMessage::OnDisable() { _sequence->Kill(); }

REFLECT_COMPONENT(CBMessage, "CBMessage") {
    type.Field("popTime", &CBMessage::popTime, FieldRange::NotNegative())
        .Field("showTime", &CBMessage::showTime, FieldRange::NotNegative())
        .Field("fadeTime", &CBMessage::fadeTime, FieldRange::NotNegative());
}
