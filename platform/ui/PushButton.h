#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/ui/ButtonColours.h"
#include "platform/ui/ListenerEvent.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiGraphic.h"

class UiGroup;

#include <cstdint>
#include <optional>
#include <vector>

/// A button: a pointer that goes down and comes up again on it raises `clicked`.
///
/// A click counts only while the button is interactable (its own flag and every UiGroup above it)
/// and enabled on an active object. Its target graphic (by default the graphic on its own object)
/// is tinted with the colour of the button's state — disabled, pressed or normal — from `colours`,
/// and follows changes of the state or of the colours in the next frame step.
class PushButton : public SceneComponent,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerClickHandler {
    GARAGE_COMPONENT(PushButton, SceneComponent);

public:
    bool interactable = true;
    ButtonColours colours;
    /// The graphic the state colours tint.
    Ref<UiGraphic> targetGraphic;
    /// Raised on every click; written "onClick" in scene files.
    ListenerEvent clicked;

    /// True when the button's own flag and every UiGroup above it allow input.
    bool IsInteractable() const;
    /// True while a pointer that went down on the button is still down.
    bool isPressed() const { return pressedPointers_ > 0; }

    void OnPointerDown(const PointerEventInfo& info) override;
    void OnPointerUp(const PointerEventInfo& info) override;
    void OnPointerClick(const PointerEventInfo& info) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    /// The tint the current state asks for.
    Colour StateTint() const;
    void ShowState(bool instantly);

    int pressedPointers_ = 0;
    // The groups above the button, found again only when the hierarchy changed (so the state check
    // of every frame does not walk the ancestors).
    mutable std::vector<const UiGroup*> groupsAbove_;
    mutable std::uint64_t groupsVersion_ = 0;
    /// The tint last handed to the graphic; empty until there was a graphic to tint.
    std::optional<Colour> shownTint_;
};
