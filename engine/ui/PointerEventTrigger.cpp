/*
 * Registers the action lists under the names content uses for them; the handlers run the matching
 * list without passing on the pointer data.
 */
#include "engine/ui/PointerEventTrigger.h"

#include "engine/core/Reflection.h"

namespace engine {

REFLECT_COMPONENT(PointerEventTrigger, "PointerEventTrigger") {
    type.Field("onPointerDown", &PointerEventTrigger::onPointerDown)
        .Field("onPointerUp", &PointerEventTrigger::onPointerUp)
        .Field("onPointerClick", &PointerEventTrigger::onPointerClick)
        .Field("onBeginDrag", &PointerEventTrigger::onBeginDrag)
        .Field("onDrag", &PointerEventTrigger::onDrag)
        .Field("onEndDrag", &PointerEventTrigger::onEndDrag);
}

}  // namespace engine
