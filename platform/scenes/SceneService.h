#pragma once

#include "platform/scenes/SceneInfo.h"
#include "platform/scenes/SceneLoadOperation.h"
#include "platform/time/Runtime.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SceneObject;

/// Loads the game's scenes (from GameData) and replaces the running one.
///
/// A scene replaces the current one at the very end of a frame, after destroyed objects are
/// removed: every object of the current scene is destroyed, except those kept across scenes, and
/// the new scene's objects are created with their callbacks; they start in the next frame.
/// An asynchronous load takes three frames to reach 0.9 (reading, building, ready).
class SceneService : public RuntimeService {
public:
    explicit SceneService(Runtime& runtime);
    ~SceneService() override;

    /// Replaces the current scene with this one at the end of the current frame (several calls in
    /// one frame replace it in turn, one a frame, in call order). An unknown or broken scene is
    /// logged and changes nothing.
    void LoadScene(std::string_view name);
    /// Begins loading a scene in the background; never null (a failed load never completes).
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    /// Replaces the current scene with this one now (before the first frame); false with an error.
    bool LoadSceneNow(std::string_view name, std::string& error);

    /// The scene that is running.
    const SceneInfo& ActiveScene() const { return active_; }

    /// Frames an asynchronous load takes to reach the hold point.
    static constexpr int kLoadStages = 3;

private:
    void AtEndOfFrame();
    bool Prepare(SceneLoadOperation& operation, std::string& error);
    void Activate(SceneLoadOperation& operation);

    Runtime& runtime_;
    SceneInfo active_;
    std::deque<std::shared_ptr<SceneLoadOperation>> loads_;
};

/// The scene service of the current runtime.
SceneService& Scenes();
