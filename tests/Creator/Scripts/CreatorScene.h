#pragma once

#include "Creator/Scripts/CR_Camera.h"
#include "Creator/Scripts/CR_InputManager.h"
#include "Creator/Scripts/CR_Object.h"
#include "Creator/Scripts/CR_SceneManager.h"
#include "Creator/Scripts/CR_UIInformer.h"
#include "platform/core/Scene.h"
#include "platform/input/DeviceInput.h"
#include "platform/physics/CollisionShape.h"
#include "platform/render/ViewCamera.h"
#include "platform/scenes/SceneService.h"
#include "platform/time/Runtime.h"
#include "platform/ui/TextBlock.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventSystem.h"
#include "tests/Creator/Scripts/CreatorData.h"

#include <string>
#include <vector>

/// The creator's catalogue for tests: "Crate" (a unit box, two material slots, highlighted on the
/// second), "Cone" (a ball of radius 0.5, one slot) and "Plain" (a box without a renderer).
inline void WriteCreatorCatalogue(CreatorData& data) {
    data.Write("assets/Paint.json", R"({"type": "SurfaceMaterial", "colours": {"_Color": [0.2, 0.4, 0.6, 1]}})");
    data.Write("assets/Trim.json", R"({"type": "SurfaceMaterial", "colours": {"_Color": [0.1, 0.1, 0.1, 1]}})");
    data.Write("templates/Crate.json", R"({"name": "Crate", "components": [
        {"type": "CollisionShape", "shape": 0, "size": [1, 1, 1]},
        {"type": "SurfaceRenderer", "sharedMaterials": ["Paint", "Trim"]},
        {"type": "CR_Object", "objectName": "Crate", "materialIndex": 1}]})");
    data.Write("templates/Cone.json", R"({"name": "Cone", "components": [
        {"type": "CollisionShape", "shape": 1, "radius": 0.5},
        {"type": "SurfaceRenderer", "sharedMaterials": ["Paint"]},
        {"type": "CR_Object", "objectName": "Cone"}]})");
    data.Write("templates/Plain.json", R"({"name": "Plain", "components": [
        {"type": "CollisionShape", "shape": 0},
        {"type": "CR_Object", "objectName": "Plain"}]})");
    data.Write("assets/CR_CreatorObjects.json", R"({"type": "CR_CreatorObjects", "creationObjects": [
        {"template": "Crate"}, {"template": "Cone"}, {"template": "Plain"}]})");
}

/// A creator scene: ground at y = 0, a scene camera, the creation camera rig (off) 20 above the
/// ground looking 30° down, an event system, the message line and a scene manager with the rig as
/// its creation camera and the scene camera as its other camera. The aim ray meets the ground
/// 40 units ahead, so the aim point is (0, 2, 30·cos 30° − 30).
class CreatorScene {
public:
    static constexpr float kFrame = 0.02f;
    static constexpr int kCrate = 0;
    static constexpr int kCone = 1;
    static constexpr int kPlain = 2;

    /// With `scenes`, the data's scene list is that one and its last scene is loaded (empty)
    /// before the objects are made, so the creator's records have a build index and a name.
    explicit CreatorScene(bool mobileController = false, bool withCamera = true,
                          const std::vector<std::string>& scenes = {})
        : data(runtime, mobileController) {
        WriteCreatorCatalogue(data);
        if (!scenes.empty()) {
            std::string list;
            for (const std::string& name : scenes) {
                list += (list.empty() ? "\"" : ", \"") + name + "\"";
                data.Write("scenes/" + name + ".json", R"({"objects": []})");
            }
            data.Write("scenes.json", "{\"scenes\": [" + list + "]}");
            std::string error;
            EXPECT_TRUE(runtime.Service<SceneService>().LoadSceneNow(scenes.back(), error)) << error;
        }
        SceneObject& groundObject = CreateSceneObject("Ground");
        groundObject.AttachComponent<CollisionShape>().shape = ShapeKind::Plane;

        sceneCamera = &CreateSceneObject("Main Camera");
        sceneCamera->AttachComponent<ViewCamera>().isMainCamera = true;

        if (withCamera) {
            SceneObject& rig = CreateSceneObject("CR_Camera");
            rig.SetActive(false);
            rig.Node().SetPositionAndRotation(Vec3(0.0f, 20.0f, -30.0f), RotationFromEuler(30.0f, 0.0f, 0.0f));
            camera = &rig.AttachComponent<CR_Camera>();
            SceneObject& viewObject = CreateSceneObject("View", &rig.Node());
            view = &viewObject.AttachComponent<ViewCamera>();
            view->isMainCamera = true;
            camera->actualCamera = view;
        }

        CreateSceneObject("EventSystem").AttachComponent<UiEventSystem>();
        canvas = &CreateSceneObject("Canvas");
        canvas->AttachComponent<UiCanvas>();
        SceneObject& line = CreateSceneObject("Info", &canvas->Node());
        SceneObject& shown = CreateSceneObject("Panel", &line.Node());
        infoText = &CreateSceneObject("Text", &shown.Node()).AttachComponent<TextBlock>();
        informer = &line.AttachComponent<CR_UIInformer>();
        informer->content = &shown;
        informer->infoText = infoText;

        SceneObject& managerObject = CreateSceneObject("CR_SceneManager");
        managerObject.SetActive(false);
        manager = &managerObject.AttachComponent<CR_SceneManager>();
        manager->autoLoad = false;
        manager->creationCamera = camera;
        manager->otherCameras = {sceneCamera};
        managerObject.SetActive(true);
        Frame();
    }

    void Frame(float seconds = kFrame) { runtime.Step(seconds); }
    void Frames(int count, float seconds = kFrame) { runtime.StepFrames(count, seconds); }

    /// Chooses a template and spawns it (the cool-down drained first); gives the held object.
    CR_Object& Spawn(int index) {
        manager->createdTime = 0.0f;
        manager->SelectCreationObjectToSpawn(index);
        manager->SpawnCreationObject();
        return *manager->currentCreationObject.Get();
    }

    /// Spawns a template, stands it at `position` and places it; gives the object (dead when the
    /// place was refused).
    Ref<CR_Object> PlaceAt(int index, Vec3 position) {
        CR_Object& object = Spawn(index);
        object.targetPosition = position;
        object.ApplyPose();
        Ref<CR_Object> placed = &object;
        manager->PlaceCreationObject();
        return placed;
    }

    std::string Message() const { return informer->timer > 0.0f ? infoText->text : std::string(); }

    Runtime runtime;
    CreatorData data;
    DeviceInput& input = runtime.Service<DeviceInput>();
    SceneObject* sceneCamera = nullptr;
    CR_Camera* camera = nullptr;
    ViewCamera* view = nullptr;
    SceneObject* canvas = nullptr;
    CR_UIInformer* informer = nullptr;
    TextBlock* infoText = nullptr;
    CR_SceneManager* manager = nullptr;
};
