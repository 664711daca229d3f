#pragma once

#include "Creator/Scripts/CR_Inputs.h"
#include "Creator/Scripts/CR_Singleton.h"
#include "platform/core/Ref.h"
#include "platform/input/ActionContext.h"
#include "platform/input/CallbackList.h"

class CR_InputActions;
class CR_UI_Joystick;

/// The object creator's input hub. Every frame it fills `inputs`, from the creator's input actions
/// with keyboard and mouse, or from the creator canvas's two on-screen joysticks when the settings
/// ask for on-screen controls (`CR_Settings::mobileController`, read anew each frame). It turns
/// five button actions into six class-wide events that the creator's scene manager listens to.
///
/// Reached as `CR_InputManager::Instance()` (found or made, see CR_Singleton). The input actions
/// and the six events belong to the class, not to a manager, for the whole life of the runtime:
/// the actions are made and enabled by the first frame step of any manager and stay enabled, so
/// the events are raised on every press, with or without a manager, in the input phase; a press
/// with no subscriber reaches nobody and is not kept for a later one.
class CR_InputManager : public CR_Singleton<CR_InputManager> {
    GARAGE_COMPONENT(CR_InputManager, SceneComponent);

public:
    /// A class-wide event: callbacks without arguments, called in subscription order.
    using ClassEvent = CallbackList<>;
    using onLMBPressed = ClassEvent::Function;
    using onLMBCanceled = ClassEvent::Function;
    using onCreationObjectPlaced = ClassEvent::Function;
    using onCreationObjectDestoyed = ClassEvent::Function;
    using onCreationObjectResetted = ClassEvent::Function;
    using onCreationObjectFrozen = ClassEvent::Function;

    /// The left mouse button went down.
    static ClassEvent& OnLMBPressed();
    /// The left mouse button came up.
    static ClassEvent& OnLMBCanceled();
    /// F went down.
    static ClassEvent& OnCreationObjectPlaced();
    /// Backspace went down.
    static ClassEvent& OnCreationObjectDestoyed();
    /// G went down.
    static ClassEvent& OnCreationObjectResetted();
    /// Space went down.
    static ClassEvent& OnCreationObjectFrozen();

    /// The creator's input of this frame, refreshed by every frame step.
    CR_Inputs inputs;

    /// Raise OnLMBPressed, OnLMBCanceled and OnCreationObjectPlaced; the context is not used.
    static void LMB_performed(const ActionContext& context);
    static void LMB_canceled(const ActionContext& context);
    static void Place_performed(const ActionContext& context);

    /// The class's input actions in this runtime; null before the first frame step of any manager.
    static CR_InputActions* Actions();

private:
    struct ClassWide;
    static ClassWide& Shared();

    static void Destroy_performed(const ActionContext& context);
    static void Reset_performed(const ActionContext& context);
    static void Freeze_performed(const ActionContext& context);

    void OnCreate() override;
    void OnFrame() override;
    /// Fills `inputs` from the source of this frame and returns it.
    CR_Inputs& KeyboardInputs();

    Ref<CR_UI_Joystick> joystick_Move;
    Ref<CR_UI_Joystick> joystick_Rotate;
};
