#pragma once

#include "Creator/Scripts/CR_Singleton.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"
#include "platform/routines/Routine.h"

#include <string>
#include <vector>

class CR_Camera;
class CR_InputManager;
class CR_Object;
class SceneObject;

/// The heart of the object creator, reached as `CR_SceneManager::Instance()`.
///
/// It switches the creator mode (the creation camera on and the scene's other cameras off, and
/// back), aims every frame from the creation camera (`creationSpawnPoint`), spawns the chosen
/// catalogue template there under a cool-down, makes the held object follow the aim point (or
/// stay put while frozen), raises and turns it from the creator's input, places it (refusing an
/// object closer than 1.0 to any other creation object), picks up a placed object again, and
/// destroys or resets the held one. With keyboard and mouse the input manager's six events drive
/// it; with on-screen controls (`CR_Settings::mobileController`) those events are ignored and the
/// creator's buttons call the public operations.
///
/// Only the player's own objects (`owner == creatorName`) are moved, picked up or destroyed;
/// objects the scene places itself (owner "") count only for the spacing test.
///
/// A manager enabled without a creation camera logs an error and disables itself; every later
/// enable looks again. While it has no creation camera its operations that would open the mode or
/// make a new held object (SetCustomizationMode, SpawnCreationObject) do nothing, so the buttons
/// reaching it cannot leave a half-open creator behind.
class CR_SceneManager : public CR_Singleton<CR_SceneManager> {
    GARAGE_COMPONENT(CR_SceneManager, SceneComponent);

public:
    /// The longest aim ray.
    static constexpr float kAimRayLength = 100.0f;
    /// How far the aim point stands off the surface the aim ray hits, along its normal.
    static constexpr float kSurfaceClearance = 2.0f;
    /// Where the aim point lies when the aim ray hits nothing.
    static constexpr float kFreeAimDistance = 20.0f;
    /// A spawn is refused while the cool-down accumulator is at or above this.
    static constexpr float kCoolDownLimit = 2.0f;
    /// What every spawn adds to the cool-down accumulator.
    static constexpr float kCoolDownCost = 2.5f;
    /// Degrees per second at full turn input.
    static constexpr float kTurnRate = 100.0f;
    /// A placed object closer than this to another creation object is refused.
    static constexpr float kMinimumSpacing = 1.0f;
    /// The longest pick ray.
    static constexpr float kPickRayLength = 1000.0f;
    /// The layer of the UI elements that keep the mouse from picking.
    static constexpr int kUiLayer = 5;

    static constexpr const char* kNoCameraError =
        "CR_SceneManager couldn't find the CR_Camera in the scene. Be sure your scene has CR_Camera which you can "
        "create from right click menu or tools menu. CR_SceneManager can't work without it, disabling...";
    static constexpr const char* kCoolDownMessage = "You are spawning too many objects, cool down...";
    static constexpr const char* kTooCloseMessage = "You are spawning an object too close to another one...";

    /// The owner name given to every object this manager spawns or loads.
    std::string creatorName = "Player";
    /// The creator mode is on.
    bool creatorActiveNow = false;
    /// The pick ray rests on an own, editable object.
    bool canSelectAnObject = false;
    /// Load the saved objects at the end of the frame of each enable.
    bool autoLoad = true;
    /// The creation camera rig; looked up when the manager is enabled if not set.
    Ref<CR_Camera> creationCamera;
    /// The aim point, recomputed every frame while the mode is on.
    Vec3 creationSpawnPoint{0.0f, 0.0f, 0.0f};
    /// The held object keeps its own target position instead of following the aim point.
    bool freeze = false;
    /// A pick request for this frame; cleared at the end of every frame step.
    bool pressed = false;
    /// What the aim ray hits.
    LayerSet occlusionLayerMask = LayerSet::All();
    /// The full rotation of the last placed object; every new spawn starts with it as its offset.
    Rotation latestRotation = IdentityRotation();
    /// The spawn cool-down accumulator, seconds.
    float createdTime = 0.0f;
    /// The objects this manager spawned or loaded and has not destroyed or cleaned since.
    std::vector<Ref<CR_Object>> allCreationObjects;
    /// The scene's other camera objects, switched off while the mode is on.
    std::vector<Ref<SceneObject>> otherCameras;
    /// The held object.
    Ref<CR_Object> currentCreationObject;
    /// The chosen catalogue template.
    Ref<CR_Object> selectedCreationObjectToSpawn;
    /// Show the messages of saving and loading.
    bool displayInfosOnSaveLoad = true;

    /// Switches the creator mode on or off (see the class comment for a manager without camera).
    void SetCustomizationMode(bool state);
    /// Spawns the chosen template at the aim point as the held object; with an object held, only
    /// places that one.
    void SpawnCreationObject();
    /// Places the held object, or destroys it when it stands closer than 1.0 to another creation
    /// object.
    void PlaceCreationObject();
    /// Destroys the held object when it is the player's own.
    void DestroyCreationObject();
    /// Clears the held object's target and offset poses.
    void ResetCreationObject();
    /// Chooses catalogue entry `index` as the template to spawn (callers pass a valid index).
    void SelectCreationObjectToSpawn(int index);
    /// Makes `creationObject` the held object, without owner or mode test.
    void SelectCreationObjectToEdit(CR_Object* creationObject);
    /// Picking: looks for an own, editable object on the pick ray and, when `pressed` and nothing
    /// is held, picks it up.
    void CheckObject();
    /// The catalogue index of the first template named exactly `creationObjectName`, or -1.
    int FindCreationObjectIndex(const std::string& creationObjectName) const;
    /// The catalogue index of the chosen template, -1 for none.
    int CurrentSelectedCreationObjectIndex() const;
    /// True when the mouse pointer rests on a UI element on the UI layer.
    bool IsMouseOverUI() const;
    /// Fills `otherCameras` with every camera of the scene except the creation camera's own view.
    void GetAllOtherCameras();

    /// Saves the player's own objects of the scene as the scene's record (a held object is
    /// placed first) and shows "Saved".
    void Save();
    /// Replaces the player's objects of the scene with those of the scene's record. A record
    /// that cannot be read creates nothing, is left stored as it is and gives one warning.
    void Load();
    /// Destroys the player's own objects of the scene; the record stays.
    void Clean();
    /// Cleans the scene and deletes its record.
    void Restore();
    /// The preferences key of the active scene's record: its build index and "_CreationObjectsData".
    static std::string SaveKey();

    static constexpr const char* kSavedMessage = "Saved";
    static constexpr const char* kLoadedMessage = "Loaded";
    static constexpr const char* kCleanedMessage = "Cleaned";
    static constexpr const char* kRestoredMessage = "Cleaned And Restored";

    /// The input manager subscribed to, set when the manager is enabled.
    CR_InputManager* InputManager() const { return inputManager.Get(); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    Routine AutoLoad();
    /// Shows a message of the save group when they are shown.
    void SaveInfo(const char* text) const;
    /// Every active creation object of the scene that is the player's own.
    std::vector<CR_Object*> OwnObjects() const;

    void CreationPoint();
    void ControlObject();
    /// True when the event handlers act: the mode is on and the input is keyboard and mouse.
    bool ListensToInput() const;
    /// True when an object is held and it is the player's own.
    bool HoldsOwnObject() const;
    bool IsOwn(const CR_Object& object) const;

    void CR_InputManager_OnLMBPressed();
    void CR_InputManager_OnLMBCanceled();
    void CR_InputManager_OnCreationObjectPlaced();
    void CR_InputManager_OnCreationObjectDestoyed();
    void CR_InputManager_OnCreationObjectResetted();
    void CR_InputManager_OnCreationObjectFrozen();

    Ref<CR_InputManager> inputManager;
};
