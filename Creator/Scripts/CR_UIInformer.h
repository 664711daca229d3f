#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/core/SceneObject.h"

#include <string>

class AnimationPlayer;
class TextBlock;

/// The object creator's message line: shows a short text for 2 seconds.
///
/// The first message line created in a scene becomes `Instance`; a later one takes over only once
/// the first is gone. A message shows from the message line's next frame step for as long as the
/// timer was above 0 at the start of a frame step, in scaled time, so it stays while the game is
/// paused; a new message replaces the text and restarts the full 2 seconds.
class CR_UIInformer : public SceneComponent {
    GARAGE_COMPONENT(CR_UIInformer, SceneComponent);

public:
    /// The message line of the scene (dead when there is none).
    static inline Ref<CR_UIInformer> Instance;

    /// The visible part, on while a message runs; required.
    Ref<SceneObject> content;
    /// The text of the message; required.
    Ref<TextBlock> infoText;
    /// Optional animation, restarted on state 0 by every message.
    Ref<AnimationPlayer> animator;
    /// Seconds the current message still shows.
    float timer = kShowSeconds;

    /// Shows `info` for 2 seconds.
    void Info(std::string info);

private:
    static constexpr float kShowSeconds = 2.0f;

    void OnCreate() override;
    void OnFrame() override;
};
