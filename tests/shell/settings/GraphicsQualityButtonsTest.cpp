/*
 * Checks two components that turn button presses into quality levels: one recolours five buttons
 * to show the current level, the other offers a low and an ultra button. Buttons are assigned
 * before the first step, so the components find them when they start. The tests then invoke the
 * click events directly and compare the global level, the colours and the captured log.
 */
#include "shell/settings/GraphicsQualityButtons.h"
#include "shell/settings/QualitySettingsManager.h"

#include "platform/core/DiagnosticLog.h"
#include "platform/core/Scene.h"
#include "platform/render/QualityLevels.h"
#include "platform/time/Runtime.h"
#include "platform/ui/PushButton.h"
#include "tests/support/ColourExpectations.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

class GraphicsQualityButtonsTest : public ::testing::Test {
protected:
    GraphicsQualityButtonsTest() {
        // The position in this list is the quality level, 0 to 4, and buttons[i] follows it.
        // ExpectSelected relies on that match, so the order must not change.
        Ref<PushButton>* fields[] = {&quality.lowButton, &quality.mediumButton, &quality.highButton,
                                     &quality.ultraButton, &quality.extremeButton};
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            buttons[i] = &CreateSceneObject("Level" + std::to_string(i)).AttachComponent<PushButton>();
            *fields[i] = buttons[i];
        }
    }

    /// Expects the button of `selected` green and the others white, each with its highlight × 1.1.
    void ExpectSelected(int selected) const {
        // Passing -1 matches no index, which makes all five buttons expected white.
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const ButtonColours& colours = buttons[static_cast<std::size_t>(i)]->colours;
            const Colour expected = i == selected ? Colour{0, 1, 0, 1} : Colour{1, 1, 1, 1};
            ExpectColourNear(colours.normalColour, expected);
            ExpectColourNear(colours.selectedColour, expected);
            ExpectColourNear(colours.highlightedColour, expected * 1.1f);
            // The rest of the block is left alone.
            ExpectColourNear(colours.pressedColour, ButtonColours{}.pressedColour);
            EXPECT_FLOAT_EQ(colours.fadeDuration, ButtonColours{}.fadeDuration);
        }
    }

    Runtime runtime;
    GraphicsQualityButtons& quality = CreateSceneObject("Quality").AttachComponent<GraphicsQualityButtons>();
    std::array<PushButton*, 5> buttons{};
};

TEST_F(GraphicsQualityButtonsTest, AtLevelTwoTheHighButtonIsGreenWithAnUnclampedHighlight) {
    // The test never selects a level itself, so it stops here if the starting level is not 2.
    ASSERT_EQ(QualityLevels::current(), 2);
    runtime.Step(0.02f);
    ExpectSelected(2);
    // Written out as numbers because ExpectSelected computes its expectation with the same Colour
    // multiplication; a clamp inside that operator would go unnoticed there.
    ExpectColourNear(buttons[2]->colours.highlightedColour, {0.0f, 1.1f, 0.0f, 1.1f});
}

TEST_F(GraphicsQualityButtonsTest, ALevelOutsideZeroToFourMarksNoButton) {
    // Level 5 can be selected, but the buttons cover 0 to 4, so none is marked.
    QualityLevels::Select(5, true);
    runtime.Step(0.02f);
    ExpectSelected(-1);
}

TEST_F(GraphicsQualityButtonsTest, APressSelectsTheLevelRecoloursAndLogsItsName) {
    runtime.Step(0.02f);
    // Capturing begins after the first step, so the expected list holds just the two presses.
    LogCapture log;
    buttons[4]->clicked.Invoke();
    EXPECT_EQ(QualityLevels::current(), 4);
    ExpectSelected(4);
    buttons[0]->clicked.Invoke();
    EXPECT_EQ(QualityLevels::current(), 0);
    ExpectSelected(0);
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"Графика установлена на: Very High", "Графика установлена на: Very Low"}));
}

TEST(QualitySettingsManagerTest, LowSelectsTheFirstLevelAndUltraTheLast) {
    Runtime runtime;
    QualitySettingsManager& manager = CreateSceneObject("Quality").AttachComponent<QualitySettingsManager>();
    PushButton& low = CreateSceneObject("Low").AttachComponent<PushButton>();
    PushButton& ultra = CreateSceneObject("Ultra").AttachComponent<PushButton>();
    // Both buttons must be in place before the step below.
    manager.lowButton = &low;
    manager.ultraButton = &ultra;
    runtime.Step(0.02f);
    LogCapture log;
    ultra.clicked.Invoke();
    // Ultra reaches level 5, one above the highest level of the five-button component.
    EXPECT_EQ(QualityLevels::current(), 5);
    low.clicked.Invoke();
    EXPECT_EQ(QualityLevels::current(), 0);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Ультра настройки применены", "Низкие настройки применены"}));
}

} // namespace
