#pragma once

#include "platform/routines/Routine.h"
#include "platform/scenes/SceneInfo.h"

#include <vector>

class SceneObject;

/// An asynchronous scene load, as routines see it.
///
/// `progress` rises over several frames to 0.9, where the load holds while `allowActivation` is
/// false; once activation is allowed the new scene replaces the current one at the end of a frame,
/// `progress` becomes 1 and `isDone` true. A load of a scene that cannot be loaded never
/// progresses and never completes (the failure is logged when it is asked for).
class SceneLoadOperation : public AsyncOperation {
public:
    /// The progress at which a load waits for its activation; exactly this float, so loaders can
    /// compare with it and divide by it without rounding error.
    static constexpr float kHoldPoint = 0.9f;

    SceneLoadOperation() : AsyncOperation(ReportsCompletion{}) {}

    /// Whether the scene may replace the current one as soon as it is ready (default true).
    bool allowActivation = true;

    float progress() const { return progress_; }
    bool isDone() const override { return done_; }
    /// The scene being loaded.
    const SceneInfo& scene() const { return scene_; }
    /// True when the scene could not be loaded.
    bool failed() const { return failed_; }

private:
    friend class SceneService;

    SceneInfo scene_;
    float progress_ = 0.0f;
    int stage_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool immediate_ = false;
    std::vector<SceneObject*> prepared_;
};
