#pragma once
#include "engine/core/Component.h"
#include "engine/ui/ActionList.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// Wires an element's pointer events to calls in content (a trackpad's down, drag and up). Each list runs when
// its event reaches this object.
class PointerEventTrigger final : public Component,
                                  public IPointerDownHandler,
                                  public IPointerUpHandler,
                                  public IPointerClickHandler,
                                  public IBeginDragHandler,
                                  public IDragHandler,
                                  public IEndDragHandler {
public:
    ActionList onPointerDown;
    ActionList onPointerUp;
    ActionList onPointerClick;
    ActionList onBeginDrag;
    ActionList onDrag;
    ActionList onEndDrag;

    void OnPointerDown(PointerEventData&) override { onPointerDown.Invoke(); }
    void OnPointerUp(PointerEventData&) override { onPointerUp.Invoke(); }
    void OnPointerClick(PointerEventData&) override { onPointerClick.Invoke(); }
    void OnBeginDrag(PointerEventData&) override { onBeginDrag.Invoke(); }
    void OnDrag(PointerEventData&) override { onDrag.Invoke(); }
    void OnEndDrag(PointerEventData&) override { onEndDrag.Invoke(); }
};

}  // namespace engine
