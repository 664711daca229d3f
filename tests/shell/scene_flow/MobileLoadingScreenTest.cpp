#include "shell/scene_flow/MobileLoadingScreen.h"

#include "platform/core/Scene.h"
#include "platform/math/Random.h"
#include "platform/core/DiagnosticLog.h"
#include "tests/shell/scene_flow/SceneFlowData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The loading scene as the game builds it: the controller with its bar, loading text and tip text.
class MobileLoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override { data.Start(runtime); }

    MobileLoadingScreen& Build(float minLoadTime, bool simpleText = true,
                               std::vector<std::string> tips = {}) {
        // The widgets are roots of their own, so that a test can keep one beyond the scene change.
        bar = &CreateSceneObject("Bar").AttachComponent<SliderControl>();
        text = &CreateSceneObject("Text").AttachComponent<TextBlock>();
        tip = &CreateSceneObject("Tip").AttachComponent<TextBlock>();
        tip->text = "set by the scene";
        screen = &CreateSceneObject("LoadingScreen").AttachComponent<MobileLoadingScreen>();
        screen->progressBar = bar;
        screen->loadingText = text;
        screen->tipText = tip;
        screen->tips = std::move(tips);
        screen->useSimpleTextAnimation = simpleText;
        screen->minLoadTime = minLoadTime;
        return *screen;
    }

    bool Replaced() { return ActiveSceneName(runtime) == "GameScene"; }

    SceneFlowData data;
    Runtime runtime;
    MobileLoadingScreen* screen = nullptr;
    SliderControl* bar = nullptr;
    TextBlock* text = nullptr;
    TextBlock* tip = nullptr;
};

TEST_F(MobileLoadingScreenTest, TheBarMovesAtHalfAUnitPerSecondHoweverFastTheLoadIs) {
    Build(2.0f);
    // The load reaches its hold point after three frames; the bar still eases 0.125 a frame.
    std::vector<float> shown;
    for (int frame = 1; frame <= 8; ++frame) {
        runtime.Step(0.25f);
        shown.push_back(bar->value());
    }
    EXPECT_EQ(shown, (std::vector<float>{0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f}));
    EXPECT_FALSE(Replaced());
}

struct ReleaseCase {
    float minLoadTime;
    float frameTime;
    int replacedAfterFrame; // the frame whose pass releases the hold; the scene changes at its end
    float barWhenReplaced;
};

void PrintTo(const ReleaseCase& c, std::ostream* out) {
    *out << "minLoadTime " << c.minLoadTime << ", frames of " << c.frameTime << " s";
}

class MobileLoadingScreenRelease : public MobileLoadingScreenTest,
                                   public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(MobileLoadingScreenRelease, TheSceneWaitsForTheHoldPointAndTheMinimumTime) {
    const ReleaseCase c = GetParam();
    Build(c.minLoadTime);
    KeepAcrossScenes(bar->Object()); // to read what the last pass showed
    for (int frame = 1; frame < c.replacedAfterFrame; ++frame) {
        runtime.Step(c.frameTime);
        ASSERT_FALSE(Replaced()) << "frame " << frame;
    }
    runtime.Step(c.frameTime);
    EXPECT_TRUE(Replaced());
    EXPECT_FLOAT_EQ(bar->value(), c.barWhenReplaced);
    EXPECT_EQ(FindFirstInScene<MobileLoadingScreen>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Timing, MobileLoadingScreenRelease,
    ::testing::Values(
        // No minimum: released in the first pass after the load reaches 0.9, the bar short of full.
        ReleaseCase{0.0f, 0.25f, 4, 0.375f}, ReleaseCase{0.0f, 0.5f, 4, 0.75f},
        // 1 s from the start step (frame 1 at 0.25 s) is first met in frame 5.
        ReleaseCase{1.0f, 0.25f, 5, 0.5f},
        // The default 2 s: bar and clock arrive together.
        ReleaseCase{2.0f, 0.25f, 9, 1.0f}, ReleaseCase{2.0f, 0.5f, 5, 1.0f},
        ReleaseCase{2.0f, 0.125f, 17, 1.0f},
        // A longer minimum keeps the full bar waiting. The minimum runs out between the last pass
        // (2.75 s) and the loop's own test (3 s): the end of the routine must release the hold.
        ReleaseCase{3.0f, 0.25f, 13, 1.0f}, ReleaseCase{2.1f, 0.25f, 10, 1.0f}));

TEST_F(MobileLoadingScreenTest, AtSixtyFramesASecondTheDefaultsReleaseTheGameAfterTwoSeconds) {
    // Bar and clock reach their ends in about the same frame, with float rounding either way.
    Build(2.0f);
    int frame = 0;
    while (frame < 300 && !Replaced()) {
        runtime.Step(1.0f / 60.0f);
        ++frame;
        ASSERT_TRUE(frame > 120 || !Replaced()) << "released at frame " << frame; // 2 s after frame 1
    }
    EXPECT_TRUE(Replaced());
    EXPECT_LE(frame, 123);
}

TEST_F(MobileLoadingScreenTest, APauseFreezesTheBarTheTextAndTheMinimumTime) {
    Build(2.0f);
    runtime.StepFrames(2, 0.25f);
    runtime.Clock().timeScale = 0.0f;
    const float barBefore = bar->value();
    const std::string textBefore = text->text;
    // The load itself reaches its hold point meanwhile; only the scaled clock stands still.
    runtime.StepFrames(40, 0.25f);
    EXPECT_FALSE(Replaced());
    EXPECT_FLOAT_EQ(bar->value(), barBefore);
    EXPECT_EQ(text->text, textBefore);
    runtime.Clock().timeScale = 1.0f;
    // The seven frames the unpaused run needs after its second (see the 2 s, 0.25 s case above).
    for (int frame = 1; frame < 7; ++frame) {
        runtime.Step(0.25f);
        ASSERT_FALSE(Replaced()) << "frame " << frame << " after the pause";
    }
    runtime.Step(0.25f);
    EXPECT_TRUE(Replaced());
}

TEST_F(MobileLoadingScreenTest, TheSimpleTextCyclesDotsEveryHalfSecond) {
    Build(10.0f);
    std::vector<std::string> texts;
    for (int frame = 1; frame <= 12; ++frame) {
        runtime.Step(0.25f);
        if (texts.empty() || texts.back() != text->text) {
            texts.push_back(text->text);
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Загрузка", "Загрузка.", "Загрузка..", "Загрузка...",
                                               "Загрузка", "Загрузка."}));
}

TEST_F(MobileLoadingScreenTest, ThePercentTextRoundsTheBarHalvesToEven) {
    Build(10.0f, /*simpleText=*/false);
    // The text wakes every other frame and reads the bar of the frame before: 0.125, 0.375, ...
    std::vector<std::string> texts;
    for (int frame = 1; frame <= 11; ++frame) {
        runtime.Step(0.25f);
        if (frame % 2 == 1) {
            texts.push_back(text->text);
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Загрузка 0%", "Загрузка 12%", "Загрузка 38%", "Загрузка 62%",
                                               "Загрузка 88%", "Загрузка 100%"}));
}

TEST_F(MobileLoadingScreenTest, TipsAreChosenOnceAndAnEmptyListLeavesTheTipText) {
    struct Case {
        std::vector<std::string> tips;
    };
    const std::vector<Case> cases{{{}}, {{"Brake before the bend"}}, {{"one", "two", "three", "four"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tips.size());
        Runtime fresh;
        data.Start(fresh);
        SeedRandom(7);
        Build(10.0f, true, c.tips);
        fresh.Step(0.25f);
        const std::string chosen = tip->text;
        if (c.tips.empty()) {
            EXPECT_EQ(chosen, "set by the scene");
        } else {
            EXPECT_NE(std::find(c.tips.begin(), c.tips.end(), chosen), c.tips.end()) << chosen;
        }
        fresh.StepFrames(8, 0.25f);
        EXPECT_EQ(tip->text, chosen);
    }
}

TEST_F(MobileLoadingScreenTest, EveryTipCanBeChosen) {
    const std::vector<std::string> tips{"one", "two", "three"};
    std::vector<std::string> seen;
    for (std::uint32_t seed = 1; seed <= 40 && seen.size() < tips.size(); ++seed) {
        Runtime fresh;
        data.Start(fresh);
        SeedRandom(seed);
        Build(10.0f, true, tips);
        fresh.Step(0.25f);
        if (std::find(seen.begin(), seen.end(), tip->text) == seen.end()) {
            seen.push_back(tip->text);
        }
    }
    EXPECT_EQ(seen.size(), tips.size());
}

TEST_F(MobileLoadingScreenTest, AScreenWithoutItsWidgetsStillLoadsTheGame) {
    Build(2.0f, true, {"a tip with nowhere to go"});
    screen->progressBar = nullptr;
    screen->loadingText = nullptr;
    screen->tipText = nullptr;
    LogCapture log;
    runtime.StepFrames(9, 0.25f);
    EXPECT_TRUE(Replaced());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(MobileLoadingScreenTest, LoadingEndsAndTheTextStopsWhenTheScreenOutlivesItsScene) {
    MobileLoadingScreen& kept = Build(2.0f);
    KeepAcrossScenes(kept.Object());
    KeepAcrossScenes(text->Object());
    runtime.StepFrames(9, 0.25f);
    ASSERT_TRUE(Replaced());
    EXPECT_TRUE(kept.isLoading);
    runtime.Step(0.25f); // the load routine's last test: full bar, minimum time passed
    EXPECT_FALSE(kept.isLoading);
    runtime.StepFrames(4, 0.25f);
    const std::string last = text->text;
    runtime.StepFrames(8, 0.25f);
    EXPECT_EQ(text->text, last);
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(MobileLoadingScreenTest, LoadsTheConfiguredScene) {
    Build(0.0f).gameSceneName = "Loading";
    runtime.StepFrames(4, 0.25f);
    EXPECT_EQ(ActiveSceneName(runtime), "Loading");
}

} // namespace
