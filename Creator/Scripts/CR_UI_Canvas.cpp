#include "Creator/Scripts/CR_UI_Canvas.h"

#include "Creator/Scripts/CR_UI_Joystick.h"
#include "platform/core/TypeBuilder.h"

void CR_UI_Canvas::Describe(TypeBuilder<CR_UI_Canvas>& type) {
    type.Field("content", &CR_UI_Canvas::content)
        .Field("enableOnlyIfCustomizing", &CR_UI_Canvas::enableOnlyIfCustomizing)
        .Field("mobileControllersPanel", &CR_UI_Canvas::mobileControllersPanel)
        .Field("keyboardControllers", &CR_UI_Canvas::keyboardControllers)
        .Field("mobileJoystick_Move", &CR_UI_Canvas::mobileJoystick_Move)
        .Field("mobileJoystick_Rotate", &CR_UI_Canvas::mobileJoystick_Rotate);
}
GARAGE_REGISTER_COMPONENT(CR_UI_Canvas)
