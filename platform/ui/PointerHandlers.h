#pragma once

#include "platform/ui/PointerEventInfo.h"

// The pointer roles a component takes by deriving from them beside SceneComponent. The UI event
// system calls them on the UI element concerned (see UiEventSystem for which element gets which).

/// Told when a pointer goes down on the element.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventInfo& info) = 0;
};

/// Told when a pointer that went down on the element comes up, wherever it is then.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventInfo& info) = 0;
};

/// Told when a pointer goes down and comes up again on the element.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventInfo& info) = 0;
};

/// Told on every frame in which a pointer that went down on the element moves.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventInfo& info) = 0;
};

/// Told when a pointer that moved while down on the element comes up.
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventInfo& info) = 0;
};
