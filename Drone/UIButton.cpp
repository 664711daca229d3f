/*
 * Records the press and starts a matching fade on each pointer event; the flag changes at once,
 * ahead of the colour, and even without an image.
 */
#include "Drone/UIButton.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiImage.h"

namespace Ovrin::Drone {

void UIButton::Describe(TypeBuilder<UIButton>& type) {
    type.Field("_normalColor", &UIButton::_normalColor)
        .Field("_pressedColor", &UIButton::_pressedColor)
        .Field("_image", &UIButton::_image)
        .State("isPressed", &UIButton::isPressed);
}
GARAGE_REGISTER_COMPONENT_AS(UIButton, "Ovrin.Drone.UIButton", OvrinDroneUIButton)

void UIButton::OnPointerDown(const PointerEventInfo&) {
    isPressed_ = true;
    FadeTo(_pressedColor);
}

void UIButton::OnPointerUp(const PointerEventInfo&) {
    isPressed_ = false;
    FadeTo(_normalColor);
}

void UIButton::FadeTo(Colour target) {
    if (UiImage* image = _image.Get()) {
        // Alpha is left out because both colours default to alpha 0, and fading to that would make
        // the image vanish.
        image->CrossFadeColour(target, kFadeSeconds, /*ignoreTimeScale=*/true, /*useAlpha=*/false);
    }
}

} // namespace Ovrin::Drone
