#pragma once

#include "platform/core/SceneComponent.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/ListenerEvent.h"
#include "platform/ui/PointerHandlers.h"

#include <functional>
#include <vector>

/// Turns the pointer events of its UI element into listener events, so code and scenes can react
/// to presses without a component of their own (a press-and-hold button listens to down and up).
///
/// Each entry names one kind of event; when that event reaches the element, the matching entries
/// are invoked in list order, with the event's information. Entries added while an event is being
/// relayed wait for the next event.
class PointerEventRelay : public SceneComponent,
                          public PointerDownHandler,
                          public PointerUpHandler,
                          public PointerClickHandler,
                          public DragHandler,
                          public EndDragHandler {
    GARAGE_COMPONENT(PointerEventRelay, SceneComponent);

public:
    enum class EventKind { PointerDown, PointerUp, PointerClick, Drag, EndDrag };

    struct Entry {
        GARAGE_RECORD(Entry);
        EventKind kind = EventKind::PointerDown;
        ListenerEventOf<const PointerEventInfo&> callback;
    };

    std::vector<Entry> entries;

    /// Appends an entry whose callback gets the event's information.
    void AddEntry(EventKind kind, std::function<void(const PointerEventInfo&)> callback);
    /// Appends an entry whose callback takes no arguments.
    void AddEntry(EventKind kind, std::function<void()> callback);

    void OnPointerDown(const PointerEventInfo& info) override { Relay(EventKind::PointerDown, info); }
    void OnPointerUp(const PointerEventInfo& info) override { Relay(EventKind::PointerUp, info); }
    void OnPointerClick(const PointerEventInfo& info) override { Relay(EventKind::PointerClick, info); }
    void OnDrag(const PointerEventInfo& info) override { Relay(EventKind::Drag, info); }
    void OnEndDrag(const PointerEventInfo& info) override { Relay(EventKind::EndDrag, info); }

private:
    void Relay(EventKind kind, const PointerEventInfo& info);
};

/// Event kinds are written by name in scene files ("PointerDown", "PointerUp", "PointerClick",
/// "Drag", "EndDrag").
GARAGE_DECLARE_FIELD_TYPE(PointerEventRelay::EventKind);
