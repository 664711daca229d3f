/*
 * Keeps a graphic's tint and animates it with a routine that steps once a frame. The handle in
 * fade_ ties the parts together: CrossFadeColour sets it, SetTint stops the routine through it,
 * and Fade clears it on finishing. DisplayedColour combines the result with the scene's colour and
 * the groups' alpha on each read.
 */
#include "platform/ui/UiGraphic.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/FrameClock.h"
#include "platform/ui/UiGroup.h"

void UiGraphic::Describe(TypeBuilder<UiGraphic>& type) {
    type.Field("colour", &UiGraphic::colour).Field("raycastTarget", &UiGraphic::raycastTarget);
}
GARAGE_REGISTER_COMPONENT(UiGraphic)

void UiGraphic::CrossFadeColour(Colour target, float duration, bool ignoreTimeScale, bool useAlpha) {
    const Colour from = tint_;
    const Colour to = useAlpha ? target : Colour(target.r, target.g, target.b, from.a);
    SetTint(from); // ends a running fade where it stands
    // Routines of an inactive object do not run, so a fade there would never finish.
    if (!(duration > 0.0f) || !Object().activeInHierarchy() || IsDestroyed()) {
        // The negated comparison sends a NaN duration here too.
        tint_ = to;
        return;
    }
    fade_ = StartRoutine(Fade(from, to, duration, ignoreTimeScale));
}

void UiGraphic::SetTint(Colour value) {
    if (fade_.IsSet()) {
        StopRoutine(fade_);
        fade_ = {};
    }
    tint_ = value;
}

// The handle alone is not enough: it stays set if the routine ends without reaching the last line
// of Fade.
bool UiGraphic::IsFading() const { return fade_.IsSet() && Object().OwnerWorld().Routines().IsRunning(fade_); }

Colour UiGraphic::DisplayedColour() const {
    Colour shown = colour * tint_;
    shown.a *= UiGroup::AlphaAt(Object());
    return shown;
}

Routine UiGraphic::Fade(Colour from, Colour to, float duration, bool ignoreTimeScale) {
    float elapsed = 0.0f;
    while (true) {
        co_await WaitNextFrame();
        const FrameClock& clock = Clock();
        elapsed += ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime;
        if (elapsed >= duration) {
            break;
        }
        // With a duration of 0.5, 0.2 seconds elapsed gives a fraction of 0.4.
        tint_ = ColourLerp(from, to, elapsed / duration);
    }
    // Set exactly, since the last step usually overshoots the duration.
    tint_ = to;
    fade_ = {};
}
