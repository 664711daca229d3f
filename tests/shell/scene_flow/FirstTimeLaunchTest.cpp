/*
 * Plays successive runs of the application on one preferences file and checks when the
 * first-launch panel is shown. Leaving an AppRun's scope ends that run, so the next one knows only
 * what reached the file. What decides is whether the key HasLaunchedBefore is present.
 */
#include "shell/scene_flow/FirstTimeLaunch.h"

#include "platform/core/Scene.h"
#include "platform/services/PreferencesStore.h"
#include "platform/time/Runtime.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// One run of the application: a fresh runtime on the store file, a menu with the panel in the
// state the scene gives it, and one frame.
struct AppRun {
    // The store is made current before the frame runs, and the panel gets its scene state first,
    // so a changed state afterwards is the launch component's doing. Without a panel,
    // firstTimePanel stays null.
    explicit AppRun(const std::filesystem::path& file, bool panelActiveInScene = true, bool withPanel = true)
        : store(PreferencesStore::OpenFile(file)) {
        PreferencesStore::SetCurrent(store.get());
        if (withPanel) {
            panel = &CreateSceneObject("FirstTimePanel");
            panel->SetActive(panelActiveInScene);
        }
        launch = &CreateSceneObject("FirstLaunch").AttachComponent<FirstTimeLaunch>();
        launch->firstTimePanel = panel;
        runtime.Step(0.25f);
    }
    // Runs before the members are destroyed, so the current store is cleared while it still
    // exists; the runtime, declared after the store, is also destroyed before it.
    ~AppRun() { PreferencesStore::SetCurrent(nullptr); }

    std::unique_ptr<PreferencesStore> store;
    Runtime runtime;
    SceneObject* panel = nullptr;
    FirstTimeLaunch* launch = nullptr;
};

// Opens the file anew instead of asking the running store, so a mark held only in memory would not
// count.
bool FileHoldsTheMark(const std::filesystem::path& file) {
    return PreferencesStore::OpenFile(file)->Contains("HasLaunchedBefore");
}

TEST(FirstTimeLaunchTest, TheFirstRunShowsThePanelAndFlushesTheMarkAtOnce) {
    TempFolder folder;
    const auto file = folder.Path() / "prefs.sqlite";
    // Starts hidden, so the panel can be active only if the launch component showed it.
    AppRun first(file, /*panelActiveInScene=*/false);
    EXPECT_TRUE(first.panel->activeSelf());
    EXPECT_EQ(first.store->GetInt("HasLaunchedBefore", 0), 1);
    // On disk already, while the run goes on: a crash now must not show the panel again.
    EXPECT_TRUE(FileHoldsTheMark(file));
}

TEST(FirstTimeLaunchTest, LaterRunsHideThePanelAtOnceEvenIfItWasNeverClosed) {
    TempFolder folder;
    const auto file = folder.Path() / "prefs.sqlite";
    {
        AppRun first(file);
        ASSERT_TRUE(first.panel->activeSelf());
    }
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE(run);
        AppRun later(file, /*panelActiveInScene=*/true);
        EXPECT_FALSE(later.panel->activeSelf());
    }
}

TEST(FirstTimeLaunchTest, ThePresenceOfTheKeyCountsNotItsValueOrType) {
    TempFolder folder;
    const auto file = folder.Path() / "prefs.sqlite";
    {
        auto store = PreferencesStore::OpenFile(file);
        store->SetString("HasLaunchedBefore", "");
        // Flushed explicitly so that the key is in the file when the next run opens it.
        ASSERT_TRUE(store->Flush());
    }
    AppRun later(file);
    EXPECT_FALSE(later.panel->activeSelf());
    // The fallback "untouched" would come back if the key were gone, so this also shows that the
    // later run left the stored value alone.
    EXPECT_EQ(later.store->GetString("HasLaunchedBefore", "untouched"), "");
}

TEST(FirstTimeLaunchTest, TheCloseButtonHidesThePanel) {
    TempFolder folder;
    AppRun first(folder.Path() / "prefs.sqlite");
    const OperationInfo* close = FirstTimeLaunch::StaticType().FindOperation("OnClosePanel");
    ASSERT_NE(close, nullptr);
    std::string error;
    ASSERT_TRUE(close->invoke(static_cast<SceneComponent*>(first.launch), {}, error)) << error;
    EXPECT_FALSE(first.panel->activeSelf());
}

TEST(FirstTimeLaunchTest, AMissingPanelStillRecordsTheFirstRun) {
    TempFolder folder;
    const auto file = folder.Path() / "prefs.sqlite";
    {
        AppRun first(file, true, /*withPanel=*/false);
        // Closing with a null panel has to be harmless, and so does the further frame.
        first.launch->OnClosePanel();
        first.runtime.Step(0.25f);
    }
    EXPECT_TRUE(FileHoldsTheMark(file));
}

} // namespace
