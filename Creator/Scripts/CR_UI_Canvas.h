#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/core/SceneObject.h"

class CR_UI_Joystick;

/// The object creator's canvas. For now it holds the references that the rest of the creator
/// reads — its content and panels, and the two on-screen joysticks that the input manager takes at
/// its creation; showing and hiding them with the creator mode comes with that mode.
class CR_UI_Canvas : public SceneComponent {
    GARAGE_COMPONENT(CR_UI_Canvas, SceneComponent);

public:
    /// The canvas content that the creator mode shows and hides.
    Ref<SceneObject> content;
    /// Show `content` only while the creator mode is on.
    bool enableOnlyIfCustomizing = true;
    /// The on-screen controls; optional.
    Ref<SceneObject> mobileControllersPanel;
    /// The keyboard and mouse hints; optional.
    Ref<SceneObject> keyboardControllers;
    /// The movement joystick, read by the input manager.
    Ref<CR_UI_Joystick> mobileJoystick_Move;
    /// The rotation joystick, read by the input manager.
    Ref<CR_UI_Joystick> mobileJoystick_Rotate;
};
