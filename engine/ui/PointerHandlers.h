#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// The pointer calls a component receives by deriving from these (beside Component or Behaviour). A pointer
// event goes to the topmost raycast target under the pointer, then up its parents to the first object with a
// component that handles that event.
//
// Press and click follow the usual rules: the press goes to the first down handler (or, when there is none,
// the first click handler); the release sends up to it; a click follows when the release lands on the same
// click handler. A drag starts once the pointer has moved past the drag threshold from where it was pressed;
// when the drag handler is another object than the press (a scrolling area behind a button), the press is
// released at once and no click follows.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// Before the drag can begin (at the press): a handler may turn the drag threshold off.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
