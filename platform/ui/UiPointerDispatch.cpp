#include "platform/ui/UiPointerDispatch.h"

#include "platform/core/SceneObject.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/InputActionUpdater.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEventSystem.h"

#include <utility>
#include <vector>

namespace {

/// The element itself or its nearest ancestor with an enabled component taking the role.
template <class Role>
SceneObject* Resolve(SceneObject* element) {
    for (SceneNode* node = element != nullptr ? &element->Node() : nullptr; node != nullptr; node = node->parent()) {
        for (const auto& component : node->Object().Components()) {
            if (component->isActiveAndEnabled() && dynamic_cast<Role*>(component.get()) != nullptr) {
                return &node->Object();
            }
        }
    }
    return nullptr;
}

/// Tells every enabled component of the element that takes the role.
template <class Role, class Call>
void Send(const Ref<SceneObject>& element, Call call) {
    SceneObject* object = element.Get();
    if (object == nullptr || object->IsDestroyed() || !object->activeInHierarchy()) {
        return;
    }
    // Taken first: a handler may attach components to its own object.
    std::vector<std::pair<SceneComponent*, Role*>> handlers;
    for (const auto& component : object->Components()) {
        if (auto* role = dynamic_cast<Role*>(component.get())) {
            handlers.emplace_back(component.get(), role);
        }
    }
    for (const auto& [component, role] : handlers) {
        // An earlier handler may have switched this one off.
        if (component->isActiveAndEnabled()) {
            call(*role);
        }
    }
}

} // namespace

UiPointerDispatch::UiPointerDispatch(Runtime& runtime) {
    // The device service's hook must run first so dispatch reads this frame's snapshot, and the
    // input actions raise their events before the UI hears the pointers (the frame's input order).
    runtime.Service<DeviceInput>();
    runtime.Service<InputActionUpdater>();
    runtime.AddInputHook([this] { Dispatch(); });
}

Ref<SceneObject> UiPointerDispatch::LastHit(int pointerId) const {
    const auto found = lastHits_.find(pointerId);
    return found == lastHits_.end() ? Ref<SceneObject>() : found->second;
}

void UiPointerDispatch::Dispatch() {
    lastHits_.clear();
    if (UiEventSystem::Current() == nullptr) {
        for (auto& [pointerId, state] : pointers_) {
            if (state.down) {
                Release(state, Sample{pointerId, state.lastPosition, false, true, true}, nullptr);
            }
        }
        pointers_.clear();
        return;
    }

    const DeviceInput& input = Input();
    for (const TouchPoint& touch : input.touches()) {
        Process(Sample{touch.fingerId, touch.position, touch.phase == TouchPhase::Began,
                       touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled,
                       touch.phase == TouchPhase::Cancelled});
    }
    if (input.mousePresent()) {
        Process(Sample{UiEventSystem::kMousePointerId, input.pointerPosition(), input.MouseButtonPressed(0),
                       input.MouseButtonReleased(0), false});
    }
    // A finger that has come up is forgotten; the mouse keeps its state to measure its next move.
    std::erase_if(pointers_, [](const auto& entry) {
        return entry.first != UiEventSystem::kMousePointerId && !entry.second.down;
    });
}

void UiPointerDispatch::Process(const Sample& sample) {
    SceneObject* hit = UiEventSystem::HitTest(sample.position);
    lastHits_[sample.pointerId] = Ref<SceneObject>(hit);
    PointerState& state = pointers_[sample.pointerId];
    if (sample.pressed && !state.down) {
        Press(state, sample, hit);
    } else if (state.down) {
        Move(state, sample, hit);
    }
    if (sample.released && state.down) {
        Release(state, sample, hit);
    }
    state.lastPosition = sample.position;
}

PointerEventInfo UiPointerDispatch::EventInfo(const PointerState& state, const Sample& sample, SceneObject* hit) {
    PointerEventInfo info;
    info.pointerId = sample.pointerId;
    info.position = sample.position;
    info.pressPosition = state.pressPosition;
    info.hitObject = Ref<SceneObject>(hit);
    info.pressedObject = state.pressHit;
    info.dragging = state.dragging;
    return info;
}

void UiPointerDispatch::Press(PointerState& state, const Sample& sample, SceneObject* hit) {
    state = PointerState{};
    state.down = true;
    state.pressPosition = sample.position;
    state.lastPosition = sample.position;
    state.pressHit = Ref<SceneObject>(hit);
    // Each role is settled at the press, so the rest of the gesture follows the pressed element.
    state.downTarget = Ref<SceneObject>(Resolve<PointerDownHandler>(hit));
    state.upTarget = Ref<SceneObject>(Resolve<PointerUpHandler>(hit));
    state.clickTarget = Ref<SceneObject>(Resolve<PointerClickHandler>(hit));
    state.dragTarget = Ref<SceneObject>(Resolve<DragHandler>(hit));
    state.endDragTarget = Ref<SceneObject>(Resolve<EndDragHandler>(hit));

    const PointerEventInfo info = EventInfo(state, sample, hit);
    Send<PointerDownHandler>(state.downTarget, [&info](PointerDownHandler& handler) { handler.OnPointerDown(info); });
}

void UiPointerDispatch::Move(PointerState& state, const Sample& sample, SceneObject* hit) {
    const Vec2 delta = sample.position - state.lastPosition;
    if (delta == Vec2(0.0f)) {
        return;
    }
    state.dragging = true;
    PointerEventInfo info = EventInfo(state, sample, hit);
    info.delta = delta;
    Send<DragHandler>(state.dragTarget, [&info](DragHandler& handler) { handler.OnDrag(info); });
}

void UiPointerDispatch::Release(PointerState& state, const Sample& sample, SceneObject* hit) {
    const PointerEventInfo info = EventInfo(state, sample, hit);
    // Cleared before the calls, so a handler that reads the pointer's state sees it released.
    const PointerState pressed = std::exchange(state, PointerState{});
    state.lastPosition = sample.position;

    Send<PointerUpHandler>(pressed.upTarget, [&info](PointerUpHandler& handler) { handler.OnPointerUp(info); });
    if (!sample.cancelled && pressed.clickTarget.Alive() && Resolve<PointerClickHandler>(hit) == pressed.clickTarget.Get()) {
        Send<PointerClickHandler>(pressed.clickTarget,
                                  [&info](PointerClickHandler& handler) { handler.OnPointerClick(info); });
    }
    if (pressed.dragging) {
        Send<EndDragHandler>(pressed.endDragTarget, [&info](EndDragHandler& handler) { handler.OnEndDrag(info); });
    }
}
