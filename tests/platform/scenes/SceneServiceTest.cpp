/*
 * Loads small scenes from JSON files in a temporary folder and checks when one scene replaces
 * another. SetUp opens the folder as game data and puts Menu in place at once; a test then asks
 * SceneService for Game and steps the runtime, since asynchronous and ordinary loads change the
 * scene only at the end of a frame. RootNames shows which objects are in the scene, and CallLog
 * holds the callbacks of Recorder components in the order they ran. An asynchronous load is
 * prepared over three frames and can be held there through allowActivation.
 */
#include "platform/core/Scene.h"
#include "platform/data/GameData.h"
#include "platform/scenes/SceneService.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/Runtime.h"
#include "tests/support/Recorder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class SceneServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A scene's place in this list is its build index: Menu is 0 and Game is 1.
        folder.Write("scenes.json", R"({"scenes": ["Menu", "Game"]})");
        folder.Write("scenes/Menu.json", R"({"objects": [{"name": "Menu", "components": [{"type": "Recorder"}]}]})");
        // Track has no Recorder, so only Car shows up in the call log.
        folder.Write("scenes/Game.json",
                     R"({"objects": [{"name": "Track"}, {"name": "Car", "components": [{"type": "Recorder"}]}]})");
        std::string error;
        ASSERT_TRUE(runtime.Service<GameData>().Open(folder.Path(), error)) << error;
        ASSERT_TRUE(scenes().LoadSceneNow("Menu", error)) << error;
        // Drops what loading Menu logged. Its OnStart is still to come, as it runs in the first
        // frame a test steps.
        CallLog().clear();
    }

    SceneService& scenes() { return runtime.Service<SceneService>(); }
    std::vector<std::string> RootNames() {
        std::vector<std::string> names;
        for (SceneNode* root : runtime.Objects().RootNodes()) {
            names.push_back(root->Object().name);
        }
        return names;
    }

    // Declared before the runtime and so destroyed after it: the files exist for as long as the
    // runtime does.
    TempFolder folder;
    Runtime runtime;
};

TEST_F(SceneServiceTest, AsyncLoadHoldsAtTheHoldPointUntilActivationIsAllowed) {
    EXPECT_EQ(scenes().ActiveScene().name, "Menu");
    EXPECT_EQ(scenes().ActiveScene().buildIndex, 0);
    auto load = scenes().LoadSceneAsync("Game");
    // Has to be set before the third frame, in which an allowed load would already change the
    // scene.
    load->allowActivation = false;
    EXPECT_FLOAT_EQ(load->progress(), 0.0f);

    std::vector<float> progress;
    for (int frame = 0; frame < 6; ++frame) {
        runtime.Step(0.1f);
        progress.push_back(load->progress());
    }
    // A step adds 0.3 until the load is ready at 0.9, where it stays while held. The vectors are
    // compared exactly, so progress has to give these very floats.
    EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.6f, 0.9f, 0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(load->isDone());
    // The prepared objects are kept out of the scene's roots until activation.
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Menu"}));

    load->allowActivation = true;
    runtime.Step(0.1f);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Track", "Car"}));
    EXPECT_EQ(scenes().ActiveScene().name, "Game");
    EXPECT_EQ(scenes().ActiveScene().buildIndex, 1);
    // The old scene ended with its callbacks; the new one was created and starts next frame.
    std::erase(CallLog(), "Menu.OnPhysicsStep");
    std::vector<std::string> expected{"Menu.OnStart"};
    expected.insert(expected.end(), 7, "Menu.OnFrame"); // frame steps go on through all seven frames
    // The old scene is taken down completely before the new one gets its first callback.
    // Car.OnStart is absent because no frame has followed the change.
    expected.insert(expected.end(), {"Menu.OnDisable", "Menu.OnDestroy", "Car.OnCreate", "Car.OnEnable"});
    EXPECT_EQ(CallLog(), expected);
}

TEST_F(SceneServiceTest, AllowedLoadActivatesAsSoonAsItIsReady) {
    auto load = scenes().LoadSceneAsync("Game");
    runtime.StepFrames(2, 0.1f);
    EXPECT_FALSE(load->isDone());
    runtime.Step(0.1f);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(scenes().ActiveScene().name, "Game");
}

TEST_F(SceneServiceTest, ALoadStillHeldWhenTheRunEndsGoesWithTheRuntime) {
    // The prepared scene is freed with the runtime's objects; ending the run must not touch it again.
    auto load = scenes().LoadSceneAsync("Game");
    load->allowActivation = false;
    // The load is ready after three frames; the fourth shows that it is being held and not just
    // slow. The test then ends, and the fixture destroys the runtime in this state.
    runtime.StepFrames(4, 0.1f);
    ASSERT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
}

TEST_F(SceneServiceTest, ImmediateLoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsKeptObjects) {
    SceneObject& music = CreateSceneObject("Music");
    KeepAcrossScenes(music);
    scenes().LoadScene("Game");
    EXPECT_EQ(scenes().ActiveScene().name, "Menu"); // not before the end of the frame
    runtime.Step(0.1f);
    // The kept object stays and comes ahead of the new scene's roots; Menu is gone.
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Music", "Track", "Car"}));
    // Car's Recorder is the only one left, so Menu's went with its scene.
    EXPECT_EQ(FindAllInScene<Recorder>().size(), 1u);
}

TEST_F(SceneServiceTest, ImmediateLoadsGoAheadOfHeldLoadsAndKeepTheirCallOrder) {
    auto held = scenes().LoadSceneAsync("Game");
    held->allowActivation = false;
    runtime.StepFrames(3, 0.1f);
    ASSERT_FLOAT_EQ(held->progress(), 0.9f);
    scenes().LoadScene("Game");
    scenes().LoadScene("Menu");
    std::vector<std::string> active;
    for (int frame = 0; frame < 3; ++frame) {
        runtime.Step(0.1f);
        active.push_back(scenes().ActiveScene().name);
    }
    // One replacement a frame; the last call's scene stays, and the held load still waits.
    EXPECT_EQ(active, (std::vector<std::string>{"Game", "Menu", "Menu"}));
    EXPECT_FALSE(held->isDone());
    // The held load kept its prepared scene through both replacements and needs just one more
    // frame once allowed.
    held->allowActivation = true;
    runtime.Step(0.1f);
    EXPECT_TRUE(held->isDone());
    EXPECT_EQ(scenes().ActiveScene().name, "Game");
}

TEST_F(SceneServiceTest, UnknownSceneNamesAreReportedAndChangeNothing) {
    LogCapture log;
    scenes().LoadScene("Nowhere");
    auto load = scenes().LoadSceneAsync("Nowhere");
    // A failed request still gives an operation, not null. It reports failed() but is not done
    // after five frames, so code that waits for a load has to look at failed() too.
    ASSERT_NE(load, nullptr);
    runtime.StepFrames(5, 0.1f);
    EXPECT_FALSE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_FLOAT_EQ(load->progress(), 0.0f);
    // One entry for each of the two calls; the frames stepped afterwards add none.
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(scenes().ActiveScene().name, "Menu");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Menu"}));
}

TEST_F(SceneServiceTest, ARoutineCanAwaitTheLoad) {
    struct Waiter {
        static Routine Run(std::shared_ptr<SceneLoadOperation> load, int& framesWaited) {
            while (!load->isDone()) {
                ++framesWaited;
                co_await WaitNextFrame();
            }
        }
    };
    SceneObject& kept = CreateSceneObject("Loader");
    // The routine's owner has to outlive the scene change. On an object of Menu the routine would
    // end together with that scene, before it could see the load done.
    KeepAcrossScenes(kept);
    Recorder& owner = kept.AttachComponent<Recorder>();
    // The routine writes here through a reference, so the variable must live until the routine has
    // ended.
    int framesWaited = 0;
    auto load = scenes().LoadSceneAsync("Game");
    owner.StartRoutine(Waiter::Run(load, framesWaited));
    // Frame 4 resumes the routine once more; it finds the load done and ends, which leaves none
    // running.
    runtime.StepFrames(5, 0.1f);
    EXPECT_TRUE(load->isDone());
    // Inside StartRoutine, then in frames 1 to 3; the scene changes at the very end of frame 3.
    EXPECT_EQ(framesWaited, 4);
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

} // namespace

namespace {

TEST_F(SceneServiceTest, ALoadedSceneIsBuiltOnceWithNoTemplateCopiesLeft) {
    runtime.Step(0.02f);
    // Templates that exist already are the baseline; ObjectCount includes them, hence the sum
    // below.
    const std::size_t templatesBefore = runtime.Objects().TemplateRoots().size();
    std::string error;
    ASSERT_TRUE(scenes().LoadSceneNow("Game", error)) << error;
    // The menu's object went with the old scene; the game's two were made once, as the scene
    // itself, so no copies wait for removal.
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Track", "Car"}));
    EXPECT_EQ(runtime.Objects().TemplateRoots().size(), templatesBefore);
    EXPECT_EQ(runtime.Objects().ObjectCount(), 2u + templatesBefore);
    runtime.Step(0.02f);
    auto* recorder = runtime.Objects().FindObjectByPath("Car")->FindComponent<Recorder>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_FALSE(recorder->Object().IsTemplate());
    // The lookup by path and the search through the scene must reach the same component; a
    // leftover copy of Car could make them differ.
    EXPECT_EQ(FindFirstInScene<Recorder>(), recorder);
}

} // namespace
