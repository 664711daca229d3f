/*
 * Times one message at a time: Info sets the text and fills the timer, and OnFrame counts it down
 * and switches the content to match. Info leaves the content alone, which is why a message waits
 * for the next frame step to appear.
 */
#include "Creator/Scripts/CR_UIInformer.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/AnimationPlayer.h"
#include "platform/time/FrameClock.h"
#include "platform/ui/TextBlock.h"

#include <utility>

void CR_UIInformer::Describe(TypeBuilder<CR_UIInformer>& type) {
    type.Field("content", &CR_UIInformer::content)
        .Field("infoText", &CR_UIInformer::infoText)
        .Field("animator", &CR_UIInformer::animator)
        .Field("timer", &CR_UIInformer::timer)
        .Operation("Info", &CR_UIInformer::Info);
}
GARAGE_REGISTER_COMPONENT(CR_UIInformer)

void CR_UIInformer::OnCreate() {
    if (!IsAlive(Instance)) {
        Instance = this;
    }
    // Clears the field's default of 2 seconds, which would otherwise show the content with no
    // message sent.
    timer = 0.0f;
}

void CR_UIInformer::Info(std::string info) {
    timer = kShowSeconds;
    // A scene without its text still times the message; there is just nothing to write it on.
    if (TextBlock* text = infoText.Get()) {
        text->text = std::move(info);
    }
    if (AnimationPlayer* player = animator.Get()) {
        player->Restart(0);
    }
}

void CR_UIInformer::OnFrame() {
    // Read before the subtraction: with 0.01 left and a step of 0.02 the timer falls to -0.01 but
    // the content stays on, and the following step zeroes the timer and hides it.
    const bool showing = timer > 0.0f;
    if (showing) {
        timer -= Clock().deltaTime;
    } else {
        timer = 0.0f;
    }
    if (SceneObject* shown = content.Get()) {
        shown->SetActive(showing);
    }
}
