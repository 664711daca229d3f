#include "platform/scenes/SceneService.h"

#include "platform/core/World.h"
#include "platform/data/GameData.h"
#include "platform/core/DiagnosticLog.h"

#include <algorithm>

SceneService& Scenes() { return Runtime::Current().Service<SceneService>(); }

SceneService::SceneService(Runtime& runtime) : runtime_(runtime) {
    runtime.AddToPhase(FramePhase::SceneActivation, [this] { AtEndOfFrame(); });
}

// Scenes prepared by loads still held are templates of the world, and the runtime removes every
// object, templates included, before it lets go of its services: by now they are gone already.
SceneService::~SceneService() = default;

bool SceneService::Prepare(SceneLoadOperation& operation, std::string& error) {
    return runtime_.Service<GameData>().PrepareScene(operation.scene_.name, operation.prepared_, error);
}

void SceneService::LoadScene(std::string_view name) {
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->scene_ = {std::string(name), runtime_.Service<GameData>().BuildIndexOf(name)};
    std::string error;
    if (operation->scene_.buildIndex < 0 || !Prepare(*operation, error)) {
        DiagnosticLog::Error(error.empty() ? "Scene \"" + std::string(name) + "\" cannot be loaded" : error);
        return;
    }
    operation->stage_ = kLoadStages;
    operation->progress_ = SceneLoadOperation::kHoldPoint;
    operation->immediate_ = true;
    // An immediate load goes ahead of loads still in the background, but behind earlier immediate
    // ones: two calls in one frame replace the scene in the order they were made, the last one
    // staying in place.
    const auto firstInBackground =
        std::find_if(loads_.begin(), loads_.end(),
                     [](const std::shared_ptr<SceneLoadOperation>& load) { return !load->immediate_; });
    loads_.insert(firstInBackground, std::move(operation));
}

std::shared_ptr<SceneLoadOperation> SceneService::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->scene_ = {std::string(name), runtime_.Service<GameData>().BuildIndexOf(name)};
    if (operation->scene_.buildIndex < 0) {
        DiagnosticLog::Error("Scene \"" + std::string(name) + "\" is not in the game's scene list");
        operation->failed_ = true;
        return operation;
    }
    loads_.push_back(operation);
    return operation;
}

bool SceneService::LoadSceneNow(std::string_view name, std::string& error) {
    SceneLoadOperation operation;
    operation.scene_ = {std::string(name), runtime_.Service<GameData>().BuildIndexOf(name)};
    if (operation.scene_.buildIndex < 0) {
        error = "Scene \"" + std::string(name) + "\" is not in the game's scene list";
        return false;
    }
    if (!Prepare(operation, error)) {
        return false;
    }
    Activate(operation);
    return true;
}

void SceneService::AtEndOfFrame() {
    // Loads in the background advance one stage a frame; the first one that is ready and allowed
    // replaces the scene. Loads behind it wait their turn, as they would on a device.
    for (std::size_t i = 0; i < loads_.size(); ++i) {
        SceneLoadOperation& operation = *loads_[i];
        if (operation.stage_ >= kLoadStages) {
            continue;
        }
        operation.stage_ += 1;
        if (operation.stage_ == kLoadStages) {
            std::string error;
            if (!Prepare(operation, error)) {
                DiagnosticLog::Error(error);
                operation.failed_ = true;
                continue;
            }
        }
        // The last stage is exactly the hold point: loaders compare the progress with it.
        static constexpr float kStageProgress[kLoadStages + 1] = {0.0f, 0.3f, 0.6f,
                                                                  SceneLoadOperation::kHoldPoint};
        operation.progress_ = kStageProgress[operation.stage_];
    }
    std::erase_if(loads_, [](const std::shared_ptr<SceneLoadOperation>& load) { return load->failed_; });
    if (loads_.empty()) {
        return;
    }
    std::shared_ptr<SceneLoadOperation> first = loads_.front();
    if (first->stage_ >= kLoadStages && first->allowActivation) {
        loads_.pop_front();
        Activate(*first);
    }
}

void SceneService::Activate(SceneLoadOperation& operation) {
    World& world = runtime_.Objects();
    world.DestroySceneObjects();
    world.RemoveDestroyed();
    active_ = operation.scene_;
    // The prepared objects become the scene itself: each object is built once.
    world.ActivateTemplateRoots(operation.prepared_);
    operation.prepared_.clear();
    operation.progress_ = 1.0f;
    operation.done_ = true;
    operation.MarkDone();
}
