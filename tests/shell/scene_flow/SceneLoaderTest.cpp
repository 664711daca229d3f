#include "shell/scene_flow/SceneLoader.h"

#include "platform/core/Scene.h"
#include "platform/math/Rounding.h"
#include "platform/core/DiagnosticLog.h"
#include "tests/shell/scene_flow/SceneFlowData.h"
#include "tests/support/Recorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The overlay's fields are the scene's to set, so the menu is built from a scene file: the loader,
// and the hidden overlay with its bar and percent text.
std::string MenuWithOverlay(const std::string& loaderFields) {
    return R"([{"name": "Loader", "components": [{"type": "SceneLoader")" + loaderFields + R"(}]},
               {"name": "Overlay", "active": false, "children": [
                   {"name": "Bar", "components": [{"type": "SliderControl"}]},
                   {"name": "Percent", "components": [{"type": "TextBlock"}]}]}])";
}

std::string Fields(float minLoadTime, bool allowSceneActivation) {
    return R"(, "loadingScreen": "Overlay", "loadingSlider": "Overlay/Bar", "progressText": "Overlay/Percent",
              "minLoadTime": )" +
           std::to_string(minLoadTime) + R"(, "allowSceneActivation": )" +
           (allowSceneActivation ? "true" : "false");
}

struct Pass {
    std::string text;
    float bar = 0.0f;
};

// Reads the overlay at the end of every frame, after the load's pass and before a scene change
// could take the overlay away.
Routine WatchOverlay(Ref<TextBlock> text, Ref<SliderControl> bar, std::vector<Pass>& passes) {
    for (;;) {
        co_await WaitEndOfFrame();
        if (!IsAlive(text) || !IsAlive(bar)) {
            co_return;
        }
        passes.push_back({text->text, bar->value()});
    }
}

class SceneLoaderTest : public ::testing::Test {
protected:
    void Start(const std::string& loaderFields) {
        data = std::make_unique<SceneFlowData>(MenuWithOverlay(loaderFields));
        data->Start(runtime);
        loader = FindFirstInScene<SceneLoader>();
        ASSERT_NE(loader, nullptr);
    }
    bool Replaced() { return ActiveSceneName(runtime) == "GameScene"; }

    // Calls LoadScene after frame 1, as a button would (so the first pass sees a frame's delta),
    // then runs frames until the scene changes; gives the frame at whose end it changed (0: never).
    // `passes` gets what each pass showed: the first inside LoadScene, then one per frame.
    int LoadAndRecord(float frameTime, int maxFrames = 100) {
        runtime.Step(frameTime);
        SceneObject& overlayObject = *FindOverlay();
        Ref<TextBlock> text = overlayObject.FindComponentInChildren<TextBlock>(true);
        Ref<SliderControl> bar = overlayObject.FindComponentInChildren<SliderControl>(true);
        SceneObject& watcher = CreateSceneObject("Watcher");
        KeepAcrossScenes(watcher);
        watcher.AttachComponent<Recorder>().StartRoutine(WatchOverlay(text, bar, passes));
        loader->LoadScene("GameScene");
        passes.push_back({text->text, bar->value()});
        for (int frame = 2; frame <= maxFrames; ++frame) {
            runtime.Step(frameTime);
            if (Replaced()) {
                return frame;
            }
        }
        return 0;
    }

    SceneObject* FindOverlay() {
        for (SceneNode* root : Runtime::Current().Objects().RootNodes()) {
            if (root->Object().name == "Overlay") {
                return &root->Object();
            }
        }
        return nullptr;
    }

    std::unique_ptr<SceneFlowData> data;
    Runtime runtime;
    SceneLoader* loader = nullptr;
    std::vector<Pass> passes;
};

struct OverlayCase {
    const char* name;
    float minLoadTime;
    bool allowSceneActivation;
    int replacedAfterFrame;
    std::vector<std::pair<std::size_t, std::string>> shown; // pass number (from 1) and its text
};

// Names the case in test listings and failures instead of dumping its bytes.
void PrintTo(const OverlayCase& c, std::ostream* out) {
    *out << c.name;
}

class SceneLoaderTiming : public SceneLoaderTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(SceneLoaderTiming, ShowsTheSmallerOfTimeAndLoadFractionAndHoldsOnlyWhenAsked) {
    const OverlayCase& c = GetParam();
    Start(Fields(c.minLoadTime, c.allowSceneActivation));
    EXPECT_EQ(LoadAndRecord(0.125f), c.replacedAfterFrame);
    ASSERT_EQ(passes.size(), static_cast<std::size_t>(c.replacedAfterFrame));
    for (const auto& [pass, text] : c.shown) {
        EXPECT_EQ(passes.at(pass - 1).text, text) << "pass " << pass;
    }
    for (std::size_t i = 0; i < passes.size(); ++i) {
        // The bar shows the same fraction as the text; the text is never more than the clock allows.
        EXPECT_EQ(passes[i].text, std::to_string(RoundToEven(passes[i].bar * 100.0f)) + "%")
            << "pass " << i + 1;
        if (c.minLoadTime > 0.0f) {
            EXPECT_LE(passes[i].bar, static_cast<float>(i + 1) * 0.125f / c.minLoadTime) << "pass " << i + 1;
        }
    }
}

// Frames of 0.125 s; the load reaches 0.3, 0.6 and 0.9 at the ends of frames 2, 3 and 4.
INSTANTIATE_TEST_SUITE_P(
    Overlay, SceneLoaderTiming,
    ::testing::Values(
        // Not held: the scene changes as soon as it is ready, before "100%" is ever shown.
        OverlayCase{"FastLoad", 1.0f, true, 4, {{1, "0%"}, {2, "0%"}, {3, "33%"}, {4, "50%"}}},
        // Held: released by the first pass at 1 s, which shows "100%"; 62.5 and 87.5 go to even.
        OverlayCase{
            "Held",
            1.0f,
            false,
            8,
            {{1, "0%"}, {2, "0%"}, {3, "33%"}, {4, "50%"}, {5, "62%"}, {6, "75%"}, {7, "88%"}, {8, "100%"}}},
        // A slow clock: 0.375 / 3 and 1.125 / 3 give the ties 12.5 and 37.5.
        OverlayCase{"SlowClockNotHeld", 3.0f, true, 4, {{3, "12%"}, {4, "17%"}}},
        OverlayCase{"SlowClockHeld", 3.0f, false, 24, {{3, "12%"}, {9, "38%"}, {23, "96%"}, {24, "100%"}}},
        // No minimum: the load's own fraction, and a held activation goes at the hold point.
        OverlayCase{"NoMinimumHeld", 0.0f, false, 5, {{3, "33%"}, {4, "67%"}, {5, "100%"}}}),
    [](const ::testing::TestParamInfo<OverlayCase>& param) { return std::string(param.param.name); });

TEST_F(SceneLoaderTest, APauseHoldsAHeldActivationAndTheShownProgress) {
    Start(Fields(1.0f, false));
    runtime.Step(0.125f);
    runtime.Clock().timeScale = 0.0f;
    runtime.Step(0.125f);
    loader->LoadScene("GameScene");
    TextBlock* percent = FindOverlay()->FindComponentInChildren<TextBlock>(true);
    runtime.StepFrames(40, 0.125f);
    EXPECT_EQ(ActiveSceneName(runtime), "Menu");
    EXPECT_EQ(percent->text, "0%");
    runtime.Clock().timeScale = 1.0f;
    // The timer starts from nothing: 1 s of frames after the pause releases the hold.
    for (int frame = 1; frame < 8; ++frame) {
        runtime.Step(0.125f);
        ASSERT_FALSE(Replaced()) << "frame " << frame << " after the pause";
    }
    EXPECT_EQ(percent->text, "88%");
    runtime.Step(0.125f);
    EXPECT_TRUE(Replaced());
}

TEST_F(SceneLoaderTest, LoadSceneShowsTheOverlayAndLoadsTheNamedScene) {
    Start(Fields(1.0f, true));
    SceneObject* overlay = FindOverlay();
    ASSERT_FALSE(overlay->activeSelf());
    const OperationInfo* load = SceneLoader::StaticType().FindOperation("LoadScene");
    ASSERT_NE(load, nullptr);
    std::string error;
    const std::vector<OperationArg> args{std::string("Loading")};
    ASSERT_TRUE(load->invoke(static_cast<SceneComponent*>(loader), args, error)) << error;
    EXPECT_TRUE(overlay->activeSelf());
    runtime.StepFrames(3, 0.125f);
    EXPECT_EQ(ActiveSceneName(runtime), "Loading");
}

TEST_F(SceneLoaderTest, WithoutTheOverlayNothingIsLoaded) {
    struct Case {
        const char* name;
        std::string fields;
        bool destroyOverlay;
    };
    const std::vector<Case> cases{{"never set", R"(, "loadingSlider": "Overlay/Bar")", false},
                                  {"destroyed", Fields(1.0f, true), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime fresh;
        data = std::make_unique<SceneFlowData>(MenuWithOverlay(c.fields));
        data->Start(fresh);
        SceneLoader* menuLoader = FindFirstInScene<SceneLoader>();
        if (c.destroyOverlay) {
            DestroyObject(*FindOverlay());
            fresh.Step(0.125f);
        }
        LogCapture log;
        menuLoader->LoadScene("GameScene");
        fresh.StepFrames(10, 0.125f);
        EXPECT_EQ(ActiveSceneName(fresh), "Menu");
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Entries()[0].text, "LoadingScreen reference is missing!");
        EXPECT_EQ(fresh.Routines().RunningCount(), 0u);
    }
}

TEST_F(SceneLoaderTest, TheBarAndTextAreOptional) {
    Start(R"(, "loadingScreen": "Overlay")");
    LogCapture log;
    loader->LoadScene("GameScene");
    runtime.StepFrames(3, 0.125f);
    EXPECT_EQ(ActiveSceneName(runtime), "GameScene");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SceneLoaderTest, DefaultsAreAOneSecondMinimumWithoutHold) {
    Start(
        R"(, "loadingScreen": "Overlay", "loadingSlider": "Overlay/Bar", "progressText": "Overlay/Percent")");
    EXPECT_EQ(LoadAndRecord(0.125f), 4);
    EXPECT_EQ(passes.back().text, "50%");
}

} // namespace
