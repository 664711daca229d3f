/*
 * Tests the message line that shows a text for two seconds of game time and then hides itself. The
 * fixture builds a line with content, text and animation, and the tests send messages with Info()
 * and step the runtime to count how long the content stays on. The last test covers the static
 * Instance, which belongs to the first line created until that line is gone.
 */
#include "Creator/Scripts/CR_UIInformer.h"

#include "platform/core/Scene.h"
#include "platform/render/AnimationPlayer.h"
#include "platform/time/Runtime.h"
#include "platform/ui/TextBlock.h"

#include <gtest/gtest.h>

namespace {

// A quarter second is exact in binary, so 2 s is exactly 8 frames.
constexpr float kFrame = 0.25f;

class CR_UIInformerTest : public ::testing::Test {
protected:
    CR_UIInformerTest() {
        SceneObject& line = CreateSceneObject("Info");
        content = &CreateSceneObject("Content", &line.Node());
        text = &CreateSceneObject("Text", &content->Node()).AttachComponent<TextBlock>();
        animator = &line.AttachComponent<AnimationPlayer>();
        informer = &line.AttachComponent<CR_UIInformer>();
        informer->content = content;
        informer->infoText = text;
        informer->animator = animator;
    }

    // Frames until the content goes off, from now.
    int FramesShown() {
        // Counts the steps that end with the content still on. For a fresh message steps 1 to 8
        // are counted and step 9 hides it, giving 8. The limit of 100 ends the loop if the content
        // never goes off.
        int frames = 0;
        for (runtime.Step(kFrame); content->activeSelf() && frames < 100; runtime.Step(kFrame)) {
            ++frames;
        }
        return frames;
    }

    Runtime runtime;
    SceneObject* content = nullptr;
    TextBlock* text = nullptr;
    AnimationPlayer* animator = nullptr;
    CR_UIInformer* informer = nullptr;
};

TEST_F(CR_UIInformerTest, TheLineStartsHiddenAndAMessageShowsForTwoSeconds) {
    runtime.Step(kFrame);
    EXPECT_FALSE(content->activeSelf());
    EXPECT_EQ(CR_UIInformer::Instance.Get(), informer);

    informer->Info("Saved");
    EXPECT_EQ(text->text, "Saved");
    EXPECT_EQ(animator->currentState, 0);
    // Each message restarts the animation once, even when the state it plays stays the same.
    EXPECT_EQ(animator->restartCount, 1);
    EXPECT_EQ(FramesShown(), 8);
    EXPECT_EQ(informer->timer, 0.0f);
}

TEST_F(CR_UIInformerTest, ANewMessageReplacesTheTextAndRestartsTheFullTwoSeconds) {
    runtime.Step(kFrame);
    informer->Info("Saved");
    runtime.StepFrames(2, kFrame);
    informer->Info("Loaded");
    runtime.StepFrames(2, kFrame);
    // Four frames, or 1 s, have passed since the first message. Without a restart of the timer
    // only about half of the 8 frames would be left.
    informer->Info("Cleaned");
    EXPECT_EQ(animator->restartCount, 3);
    EXPECT_EQ(FramesShown(), 8) << "two seconds from the third message";
    EXPECT_EQ(text->text, "Cleaned");
}

TEST_F(CR_UIInformerTest, AMessageSentWhilePausedStaysUntilTimeRunsAgain) {
    runtime.Step(kFrame);
    runtime.Clock().timeScale = 0.0f;
    informer->Info("Saved");
    // 40 frames of 0.25 s are 10 s, far beyond the two seconds, yet none of it counts at time
    // scale 0.
    runtime.StepFrames(40, kFrame);
    EXPECT_TRUE(content->activeSelf());
    runtime.Clock().timeScale = 1.0f;
    EXPECT_EQ(FramesShown(), 8) << "the paused frames took nothing off the two seconds";
}

TEST_F(CR_UIInformerTest, TheFirstLineWinsAndALaterOneTakesOverOnlyOnceTheFirstIsGone) {
    // Created while the first line lives, so it does not become Instance, and it does not step in
    // later when the first is destroyed.
    CR_UIInformer& second = CreateSceneObject("Second").AttachComponent<CR_UIInformer>();
    EXPECT_EQ(CR_UIInformer::Instance.Get(), informer);
    DestroyObject(informer->Object());
    runtime.Step(kFrame);
    EXPECT_FALSE(IsAlive(CR_UIInformer::Instance)) << "the second was created while the first lived";
    CR_UIInformer& third = CreateSceneObject("Third").AttachComponent<CR_UIInformer>();
    EXPECT_EQ(CR_UIInformer::Instance.Get(), &third);
    // A line without its text and animation still times its message.
    second.Info("Saved");
    runtime.Step(kFrame);
    // One step of 0.25 s cannot use up two seconds, so a timer above zero shows that the message
    // was really started.
    EXPECT_GT(second.timer, 0.0f);
}

} // namespace
