#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/ui/PointerHandlers.h"

class CR_SceneManager;
class PushButton;

/// The shape every creator button shares: it sits beside a PushButton, and a pointer click on
/// the element, while that button's own `interactable` flag is set, calls one operation of the
/// creator's scene manager (found or made). The PushButton's own clicked event plays no part.
///
/// A creator button on an object without a PushButton ignores its clicks.
class CR_UI_Button : public SceneComponent, public PointerClickHandler {
    GARAGE_COMPONENT(CR_UI_Button, SceneComponent);

public:
    /// The button of the component's own object, taken at creation.
    Ref<PushButton> button;

    void OnPointerClick(const PointerEventInfo& info) override;

protected:
    void OnCreate() override;

private:
    /// The button's operation.
    virtual void Act(CR_SceneManager& manager) = 0;
};
