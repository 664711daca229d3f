#pragma once

#include "platform/core/SceneComponent.h"
#include "platform/math/Colour.h"

/// Something drawn on a canvas (an image, a text): a colour, and whether pointers can hit it.
///
/// The colour shown is `colour` times the graphic's tint, with the alpha of the UI groups above it
/// multiplied in (DisplayedColour). The tint starts white and is what CrossFadeColour animates, so a
/// button's state colours or a press fade never overwrite the colour the scene gave the graphic.
/// A graphic is hit where its object's screen rectangle lies (UiRect::ScreenRectangleOf; see UiEventSystem).
class UiGraphic : public SceneComponent {
    GARAGE_COMPONENT(UiGraphic, SceneComponent);

public:
    Colour colour = Colour::White();
    /// False lets pointers pass through this graphic.
    bool raycastTarget = true;

    /// Fades the tint to `target` over `duration` seconds: unscaled seconds when ignoreTimeScale is
    /// set (the fade runs on while the game is paused), else scaled ones. With useAlpha false the
    /// tint's alpha stays as it is. A duration of 0 or less, or a graphic on an inactive object,
    /// sets the tint at once. A new fade replaces one that is running.
    void CrossFadeColour(Colour target, float duration, bool ignoreTimeScale, bool useAlpha);
    /// The current tint (white unless faded).
    Colour tint() const { return tint_; }
    /// Sets the tint at once, ending a running fade.
    void SetTint(Colour value);
    /// True while a fade is running.
    bool IsFading() const;
    /// colour × tint, with the alpha of the enclosing UI groups multiplied in.
    Colour DisplayedColour() const;

private:
    Routine Fade(Colour from, Colour to, float duration, bool ignoreTimeScale);

    Colour tint_ = Colour::White();
    RoutineHandle fade_;
};
