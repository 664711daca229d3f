#pragma once

#include "platform/data/GameData.h"
#include "platform/scenes/SceneService.h"
#include "platform/time/Runtime.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

/// A tiny game data folder for the scene-flow tests: a start scene "Menu" (whose objects a test may
/// give), "Loading" and "GameScene" holding one object "Track", so that a test can tell by the
/// active scene's name and its objects which scene a load put in place.
class SceneFlowData {
public:
    explicit SceneFlowData(const std::string& menuObjects = "[]") {
        folder_.Write("scenes.json", R"({"scenes": ["Menu", "Loading", "GameScene"]})");
        folder_.Write("scenes/Menu.json", R"({"objects": )" + menuObjects + "}");
        folder_.Write("scenes/Loading.json", R"({"objects": []})");
        folder_.Write("scenes/GameScene.json", R"({"objects": [{"name": "Track"}]})");
    }

    /// Opens the folder in the runtime and puts "Menu" in place; a failure fails the test.
    void Start(Runtime& runtime) const {
        std::string error;
        ASSERT_TRUE(runtime.Service<GameData>().Open(folder_.Path(), error)) << error;
        ASSERT_TRUE(runtime.Service<SceneService>().LoadSceneNow("Menu", error)) << error;
    }

private:
    TempFolder folder_;
};

/// The name of the scene that is running.
inline std::string ActiveSceneName(Runtime& runtime) {
    return runtime.Service<SceneService>().ActiveScene().name;
}
