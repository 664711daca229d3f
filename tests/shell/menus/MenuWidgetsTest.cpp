/*
 * Tests three menu components by invoking button clicks or key presses and stepping the runtime by
 * fixed frame times. The fixtures create the runtime first, then the buttons and the component
 * under test, and fill in its references before the first step, when the component starts up.
 * Pausing works through the clock's time scale, which the side menu's slide also follows. The
 * carousel is judged by which of its windows are active.
 */
#include "shell/menus/SideMenu.h"
#include "shell/menus/TwoButtonPauseController.h"
#include "shell/menus/WindowSelector.h"

#include "platform/core/DiagnosticLog.h"
#include "platform/core/Scene.h"
#include "platform/input/DeviceInput.h"
#include "platform/time/Runtime.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/UiRect.h"

#include "tests/support/ConfiguredField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Creates the object in the current world, so a runtime must already exist; the fixtures therefore
// declare theirs above their buttons.
PushButton& Button(const std::string& name) {
    return CreateSceneObject(name).AttachComponent<PushButton>();
}

// --- Pause

class PauseTest : public ::testing::Test {
protected:
    PauseTest() {
        // The fields are set by name, and before the step below, in which the controller binds to
        // the buttons.
        SetConfiguredField(controller, "pauseButton", Ref<PushButton>(&pause));
        SetConfiguredField(controller, "resumeButton", Ref<PushButton>(&resume));
        runtime.Step(0.02f);
    }

    Runtime runtime;
    PushButton& pause = Button("Pause");
    PushButton& resume = Button("Resume");
    TwoButtonPauseController& controller = CreateSceneObject("Pause").AttachComponent<TwoButtonPauseController>();
};

TEST_F(PauseTest, PauseStopsGameTimeAndResumeAlwaysRestoresOne) {
    LogCapture log;
    pause.clicked.Invoke();
    EXPECT_EQ(runtime.Clock().timeScale, 0.0f);
    const double before = runtime.Clock().time;
    runtime.StepFrames(5, 0.1f);
    // Five frames of 0.1 seconds add nothing to the clock while the scale is 0.
    EXPECT_EQ(runtime.Clock().time, before);
    pause.clicked.Invoke();
    resume.clicked.Invoke();
    EXPECT_EQ(runtime.Clock().timeScale, 1.0f);
    // Resume sets the scale to 1 and does not bring back an earlier value: 0.5 is lost. Repeated
    // clicks are not filtered out either, so each one logs its line.
    runtime.Clock().timeScale = 0.5f;
    resume.clicked.Invoke(); // without a pause before it
    EXPECT_EQ(runtime.Clock().timeScale, 1.0f);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Пауза! (Нажата кнопка 1)", "Пауза! (Нажата кнопка 1)",
                                                     "Продолжаем игру! (Нажата кнопка 2)",
                                                     "Продолжаем игру! (Нажата кнопка 2)"}));
}

TEST(PauseWithoutButtonsTest, StartsWithoutBindingAnything) {
    Runtime runtime;
    CreateSceneObject("Pause").AttachComponent<TwoButtonPauseController>();
    runtime.StepFrames(2, 0.02f);
    // With neither button set, the start must get by without them and leave the time scale alone.
    EXPECT_EQ(runtime.Clock().timeScale, 1.0f);
}

// --- Side menu

class SideMenuTest : public ::testing::Test {
protected:
    void Start() { runtime.Step(0.1f); }
    float PanelX() const { return panel.anchoredPosition.x; }

    Runtime runtime;
    PushButton& toggle = Button("Toggle");
    PushButton& close = Button("Close");
    UiRect& panel = CreateSceneObject("Panel").AttachComponent<UiRect>();
    // Links the menu while the members are being initialised, so the buttons and the panel have to
    // be declared above it. The first step is left to Start, which lets a test change the setup
    // beforehand.
    SideMenu& menu = [this]() -> SideMenu& {
        SideMenu& side = CreateSceneObject("SideMenu").AttachComponent<SideMenu>();
        side.toggleButton = &toggle;
        side.closeButton = &close;
        side.sideMenuPanel = &panel;
        return side;
    }();
};

TEST_F(SideMenuTest, OpeningTakesSixTenthsOfASecondAtTheDefaultSpeed) {
    Start();
    EXPECT_FLOAT_EQ(PanelX(), 300.0f);
    toggle.clicked.Invoke();
    // The closed panel sits at x = 300 and the open one at 0. Each frame of 0.1 seconds moves it
    // 50 units, a speed of 500 per second, so 300 units take 0.6 seconds: 50 remain after the
    // fifth frame and the sixth arrives.
    for (int frame = 1; frame <= 5; ++frame) {
        runtime.Step(0.1f);
        EXPECT_NEAR(PanelX(), 300.0f - 50.0f * static_cast<float>(frame), 1e-3f);
        EXPECT_TRUE(menu.IsAnimating());
    }
    runtime.Step(0.1f);
    EXPECT_FLOAT_EQ(PanelX(), 0.0f);
    EXPECT_FALSE(menu.IsAnimating());
    EXPECT_TRUE(menu.IsMenuOpen());
}

TEST_F(SideMenuTest, ASecondToggleTurnsTheSlideRoundMidway) {
    Start();
    toggle.clicked.Invoke();
    runtime.StepFrames(3, 0.1f);
    EXPECT_NEAR(PanelX(), 150.0f, 1e-3f);
    // The slide turns back from where the panel is, without finishing or jumping: from 150 it goes
    // to 200 after one frame and reaches 300 after two more.
    toggle.clicked.Invoke();
    runtime.Step(0.1f);
    EXPECT_NEAR(PanelX(), 200.0f, 1e-3f);
    runtime.StepFrames(2, 0.1f);
    EXPECT_FLOAT_EQ(PanelX(), 300.0f);
    EXPECT_FALSE(menu.IsAnimating());
}

TEST_F(SideMenuTest, DuringAPauseTheMenuStandsStill) {
    Start();
    runtime.Clock().timeScale = 0.0f;
    // The click is accepted during the pause and only the movement waits; the first frame after it
    // covers the usual 50 units, with no catching up for the paused frames.
    toggle.clicked.Invoke();
    runtime.StepFrames(5, 0.1f);
    EXPECT_FLOAT_EQ(PanelX(), 300.0f);
    EXPECT_TRUE(menu.IsAnimating());
    runtime.Clock().timeScale = 1.0f;
    runtime.Step(0.1f);
    EXPECT_NEAR(PanelX(), 250.0f, 1e-3f);
}

TEST_F(SideMenuTest, CloseOnAClosedMenuEndsInTheNextFrameWithoutMoving) {
    Start();
    close.clicked.Invoke();
    // The panel is already at its closed position, so one frame is enough to end the slide.
    runtime.Step(0.1f);
    EXPECT_FLOAT_EQ(PanelX(), 300.0f);
    EXPECT_FALSE(menu.IsAnimating());
    EXPECT_FALSE(menu.IsMenuOpen());
}

TEST_F(SideMenuTest, AMissingReferenceIsOneErrorAndTheMenuStaysInert) {
    menu.closeButton = nullptr;
    // A position other than the closed 300, so a menu that still placed its panel at the start
    // would be noticed.
    panel.anchoredPosition = {10.0f, 0.0f};
    LogCapture log;
    Start();
    runtime.StepFrames(3, 0.1f);
    // Four frames have run by now, so a single entry shows the error is not repeated every frame.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].text, "Не все ссылки установлены в инспекторе!");
    toggle.clicked.Invoke();
    runtime.StepFrames(3, 0.1f);
    EXPECT_FLOAT_EQ(PanelX(), 10.0f);
}

// --- Carousel

class WindowSelectorTest : public ::testing::Test {
protected:
    // The windows must be in the list before the step, because panel 0 is chosen at the start.
    // Call it once per test, as it appends to the list.
    void Build(int count) {
        for (int i = 0; i < count; ++i) {
            SceneObject& window = CreateSceneObject("Window" + std::to_string(i));
            selector.windows.push_back(&window);
        }
        selector.leftArrow = &left;
        selector.rightArrow = &right;
        runtime.Step(0.02f);
    }
    /// The indices of the panels shown.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < selector.windows.size(); ++i) {
            if (selector.windows[i]->activeSelf()) {
                shown.push_back(static_cast<int>(i));
            }
        }
        return shown;
    }
    // Presses and releases each key before the frame is stepped, so a tap shorter than a frame
    // must still count.
    void Keys(std::initializer_list<KeyId> keys) {
        for (KeyId key : keys) {
            Input().PressKey(key);
            Input().ReleaseKey(key);
        }
        runtime.Step(0.02f);
    }

    Runtime runtime;
    PushButton& left = Button("Left");
    PushButton& right = Button("Right");
    WindowSelector& selector = CreateSceneObject("Carousel").AttachComponent<WindowSelector>();
};

TEST_F(WindowSelectorTest, PanelZeroShowsAtTheStartAndTheArrowsWrapBothWays) {
    Build(3);
    EXPECT_EQ(Shown(), std::vector<int>{0});
    // With three windows, left from 0 wraps to 2 and right from 2 wraps to 0; three more steps to
    // the right make a full round.
    left.clicked.Invoke();
    EXPECT_EQ(Shown(), std::vector<int>{2});
    right.clicked.Invoke();
    EXPECT_EQ(Shown(), std::vector<int>{0});
    right.clicked.Invoke();
    right.clicked.Invoke();
    right.clicked.Invoke();
    EXPECT_EQ(Shown(), std::vector<int>{0});
}

TEST_F(WindowSelectorTest, ArrowKeysStepOncePerFrameAndTheLeftOneWins) {
    Build(3);
    Keys({KeyId::RightArrow});
    EXPECT_EQ(Shown(), std::vector<int>{1});
    Keys({KeyId::LeftArrow});
    Keys({KeyId::LeftArrow});
    EXPECT_EQ(Shown(), std::vector<int>{2});
    // The index is 2 here. Left alone gives 1, right alone would wrap to 0, and handling both
    // would end at 2 again, so the result shows that only the left key was used.
    Keys({KeyId::RightArrow, KeyId::LeftArrow});
    EXPECT_EQ(Shown(), std::vector<int>{1});
}

TEST_F(WindowSelectorTest, ASinglePanelStaysShown) {
    Build(1);
    // Wrapping leads back to the same panel, so a step must not leave it hidden after switching
    // the old one off.
    left.clicked.Invoke();
    right.clicked.Invoke();
    EXPECT_EQ(Shown(), std::vector<int>{0});
}

TEST_F(WindowSelectorTest, WithoutArrowButtonsTheKeysStillWork) {
    // Build is not used, so both arrow references stay unset and the component has to start
    // without them.
    selector.windows = {&CreateSceneObject("A"), &CreateSceneObject("B")};
    runtime.Step(0.02f);
    Keys({KeyId::RightArrow});
    EXPECT_EQ(selector.CurrentWindowIndex(), 1);
}

} // namespace
