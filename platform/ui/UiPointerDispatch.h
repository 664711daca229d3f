#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "platform/ui/PointerEventInfo.h"
#include "platform/time/Runtime.h"

#include <map>

class SceneObject;
class UiEventSystem;

/// The per-runtime side of the UI event system: the state of every pointer between frames, and the
/// input-phase hook that dispatches pointer events (see UiEventSystem for the rules).
class UiPointerDispatch : public RuntimeService {
public:
    explicit UiPointerDispatch(Runtime& runtime);

    /// The element under the pointer in this frame's input phase (dead when none).
    Ref<SceneObject> LastHit(int pointerId) const;

private:
    struct Sample {
        int pointerId = 0;
        Vec2 position{0.0f, 0.0f};
        bool pressed = false;
        bool released = false;
        bool cancelled = false;
    };
    struct PointerState {
        bool down = false;
        bool dragging = false;
        Vec2 pressPosition{0.0f, 0.0f};
        Vec2 lastPosition{0.0f, 0.0f};
        Ref<SceneObject> pressHit;
        Ref<SceneObject> downTarget;
        Ref<SceneObject> upTarget;
        Ref<SceneObject> clickTarget;
        Ref<SceneObject> dragTarget;
        Ref<SceneObject> endDragTarget;
    };

    // The event fields every kind shares, from the pointer's state and this frame's sample.
    static PointerEventInfo EventInfo(const PointerState& state, const Sample& sample, SceneObject* hit);
    void Dispatch();
    void Process(const Sample& sample);
    void Press(PointerState& state, const Sample& sample, SceneObject* hit);
    void Move(PointerState& state, const Sample& sample, SceneObject* hit);
    void Release(PointerState& state, const Sample& sample, SceneObject* hit);

    std::map<int, PointerState> pointers_;
    std::map<int, Ref<SceneObject>> lastHits_;
};
