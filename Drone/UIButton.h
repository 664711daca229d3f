#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/math/Colour.h"
#include "platform/ui/PointerHandlers.h"

class UiImage;

namespace Ovrin::Drone {

/// A press-state tint for a button image: fades the image's colour channels (not its alpha) to
/// the pressed colour when a pointer goes down and back to the normal colour when it comes up,
/// over 0.1 s of unscaled time, so the fade also runs while the game is paused.
class UIButton : public SceneComponent, public PointerDownHandler, public PointerUpHandler {
    GARAGE_COMPONENT(UIButton, SceneComponent);

public:
    /// Length of each fade, in unscaled seconds.
    static constexpr float kFadeSeconds = 0.1f;

    Colour _normalColor{0.0f, 0.0f, 0.0f, 0.0f};
    Colour _pressedColor{0.0f, 0.0f, 0.0f, 0.0f};
    /// The image that is tinted; required.
    Ref<UiImage> _image;

    /// A pointer is down on the button.
    bool isPressed() const { return isPressed_; }

    void OnPointerDown(const PointerEventInfo& info) override;
    void OnPointerUp(const PointerEventInfo& info) override;

private:
    void FadeTo(Colour target);

    bool isPressed_ = false;
};

} // namespace Ovrin::Drone
