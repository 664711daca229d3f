/*
 * Runs the object creator: each frame it casts an aim ray from the creation camera, gives the held
 * object its target there, then casts a second ray to find an object that can be picked up. Input
 * events and public operations change the same state between frames: the held object, the chosen
 * template, the freeze and pressed flags and the cool-down. An object goes from chosen template to
 * held clone to placed object, and placing clears both the held reference and the choice. Saving
 * stores the player's own objects as text under a key for the scene, and loading rebuilds them
 * from catalogue templates found by name.
 */
#include "Creator/Scripts/CR_SceneManager.h"

#include "Creator/Scripts/CR_Camera.h"
#include "Creator/Scripts/CR_CreatorObjects.h"
#include "Creator/Scripts/CR_InputManager.h"
#include "Creator/Scripts/CR_Object.h"
#include "Creator/Scripts/CR_SaveData.h"
#include "Creator/Scripts/CR_Settings.h"
#include "Creator/Scripts/CR_UIInformer.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/CursorLock.h"
#include "platform/input/DeviceInput.h"
#include "platform/math/Vector.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ViewCamera.h"
#include "platform/scenes/SceneService.h"
#include "platform/services/PreferencesStore.h"
#include "platform/time/FrameClock.h"
#include "platform/ui/UiEventSystem.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>

void CR_SceneManager::Describe(TypeBuilder<CR_SceneManager>& type) {
    type.Field("creatorName", &CR_SceneManager::creatorName)
        .Field("creatorActiveNow", &CR_SceneManager::creatorActiveNow)
        .Field("canSelectAnObject", &CR_SceneManager::canSelectAnObject)
        .Field("autoLoad", &CR_SceneManager::autoLoad)
        .Field("creationCamera", &CR_SceneManager::creationCamera)
        .Field("creationSpawnPoint", &CR_SceneManager::creationSpawnPoint)
        .Field("freeze", &CR_SceneManager::freeze)
        .Field("pressed", &CR_SceneManager::pressed)
        .Field("occlusionLayerMask", &CR_SceneManager::occlusionLayerMask)
        .Field("latestRotation", &CR_SceneManager::latestRotation)
        .Field("createdTime", &CR_SceneManager::createdTime)
        .Field("allCreationObjects", &CR_SceneManager::allCreationObjects)
        .Field("otherCameras", &CR_SceneManager::otherCameras)
        .Field("currentCreationObject", &CR_SceneManager::currentCreationObject)
        .Field("selectedCreationObjectToSpawn", &CR_SceneManager::selectedCreationObjectToSpawn)
        .Field("displayInfosOnSaveLoad", &CR_SceneManager::displayInfosOnSaveLoad)
        .State("CurrentSelectedCreationObjectIndex", &CR_SceneManager::CurrentSelectedCreationObjectIndex)
        .State("IsMouseOverUI", &CR_SceneManager::IsMouseOverUI)
        .Operation("SetCustomizationMode", &CR_SceneManager::SetCustomizationMode)
        .Operation("SpawnCreationObject", &CR_SceneManager::SpawnCreationObject)
        .Operation("PlaceCreationObject", &CR_SceneManager::PlaceCreationObject)
        .Operation("DestroyCreationObject", &CR_SceneManager::DestroyCreationObject)
        .Operation("ResetCreationObject", &CR_SceneManager::ResetCreationObject)
        .Operation("SelectCreationObjectToSpawn", &CR_SceneManager::SelectCreationObjectToSpawn)
        .Operation("CheckObject", &CR_SceneManager::CheckObject)
        .Operation("GetAllOtherCameras", &CR_SceneManager::GetAllOtherCameras)
        .Operation("Save", &CR_SceneManager::Save)
        .Operation("Load", &CR_SceneManager::Load)
        .Operation("Clean", &CR_SceneManager::Clean)
        .Operation("Restore", &CR_SceneManager::Restore);
}
GARAGE_REGISTER_COMPONENT(CR_SceneManager)

namespace {

using Event = CR_InputManager::ClassEvent& (*)();
using Handler = void (CR_SceneManager::*)();

// The six events and what answers them, in subscription order.
struct Subscription {
    // A function is stored rather than the event, so the table can be constant and the event is
    // fetched only when subscribing or unsubscribing.
    Event event;
    // Together with the manager's address this forms the key of a subscription; OnDisable must
    // pass the same pair to remove what OnEnable added.
    std::uintptr_t tag;
};
// Entry i is paired by position with entry i of the handler array in OnEnable, so a new or moved
// event needs the same change there.
constexpr std::array<Subscription, 6> kEvents{{
    {&CR_InputManager::OnLMBPressed, 0},
    {&CR_InputManager::OnLMBCanceled, 1},
    {&CR_InputManager::OnCreationObjectPlaced, 2},
    {&CR_InputManager::OnCreationObjectDestoyed, 3},
    {&CR_InputManager::OnCreationObjectResetted, 4},
    {&CR_InputManager::OnCreationObjectFrozen, 5},
}};

} // namespace

bool CR_SceneManager::IsOwn(const CR_Object& object) const { return object.owner == creatorName; }

// Stricter than testing that something is held: SelectCreationObjectToEdit accepts an object of
// any owner, and such an object must not be moved or destroyed here.
bool CR_SceneManager::HoldsOwnObject() const {
    const CR_Object* held = currentCreationObject.Get();
    return held != nullptr && IsOwn(*held);
}

// The setting is read on every event, so a change of control scheme takes effect without enabling
// the manager again.
bool CR_SceneManager::ListensToInput() const { return creatorActiveNow && !CR_Settings::MobileController(); }

void CR_SceneManager::OnEnable() {
    // A camera that is already set and alive is kept; the scene is searched only when there is
    // none.
    if (!IsAlive(creationCamera)) {
        creationCamera = FindFirstInScene<CR_Camera>();
    }
    if (!IsAlive(creationCamera)) {
        DiagnosticLog::Error(kNoCameraError, this);
        // The return comes before any subscription and before the automatic load, so a manager
        // without a camera answers no input event.
        SetEnabled(false);
        return;
    }
    inputManager = &CR_InputManager::Instance();

    // Same order as kEvents, because the loop below joins the two arrays by index.
    const std::array<Handler, 6> handlers{
        &CR_SceneManager::CR_InputManager_OnLMBPressed,
        &CR_SceneManager::CR_InputManager_OnLMBCanceled,
        &CR_SceneManager::CR_InputManager_OnCreationObjectPlaced,
        &CR_SceneManager::CR_InputManager_OnCreationObjectDestoyed,
        &CR_SceneManager::CR_InputManager_OnCreationObjectResetted,
        &CR_SceneManager::CR_InputManager_OnCreationObjectFrozen,
    };
    for (std::size_t i = 0; i < kEvents.size(); ++i) {
        // The handler is captured by value, since the local array is gone by the time an event
        // fires.
        kEvents[i].event().Add({this, kEvents[i].tag}, [this, handler = handlers[i]] { (this->*handler)(); });
    }
    if (autoLoad) {
        StartRoutine(AutoLoad());
    }
}

void CR_SceneManager::OnDisable() {
    // The stored callbacks hold a plain pointer to this manager, so they must not stay subscribed
    // after it is disabled.
    for (const Subscription& subscription : kEvents) {
        subscription.event().Remove({this, subscription.tag});
    }
}

// The order matters: the aim point is computed first so that the held object uses this frame's
// value, and pressed is cleared last so that CheckObject sees a click once. A click that hits
// nothing is therefore not kept for a later frame.
void CR_SceneManager::OnFrame() {
    if (createdTime > 0.0f) {
        createdTime -= Clock().deltaTime;
    }
    // The last subtraction usually overshoots: 0.010 left minus a 0.016 frame gives -0.006, which
    // is set back to zero so that the next spawn does not start with a credit.
    if (createdTime < 0.0f) {
        createdTime = 0.0f;
    }
    CreationPoint();
    ControlObject();
    CheckObject();
    pressed = false;
}

void CR_SceneManager::CreationPoint() {
    if (!creatorActiveNow) {
        return;
    }
    const CR_Camera* camera = creationCamera.Get();
    if (camera == nullptr) {
        return;
    }
    const Vec3 origin = camera->Node().position();
    const Vec3 direction = camera->Node().forward();
    RayHit hit;
    if (CastRay(origin, direction, hit, kAimRayLength, occlusionLayerMask)) {
        // A floor hit at (3, 0, 5) with normal (0, 1, 0) gives the aim point (3, 2, 5).
        creationSpawnPoint = hit.point + hit.normal * kSurfaceClearance;
    } else {
        // On a miss the point lies 20 units ahead, not at the end of the 100 unit ray.
        creationSpawnPoint = origin + direction * kFreeAimDistance;
    }
}

// Writes only the held object's target and offset poses, not its node.
void CR_SceneManager::ControlObject() {
    if (!creatorActiveNow || !HoldsOwnObject()) {
        return;
    }
    CR_Object& held = *currentCreationObject.Get();
    // While frozen the object's own target is written back unchanged, so the position stays put
    // but raising and turning still work.
    const Vec3 position = freeze ? held.targetPosition : creationSpawnPoint;
    const Rotation rotation = held.targetRotation;
    const CR_Inputs& inputs = CR_InputManager::Instance().inputs;
    const float deltaTime = Clock().deltaTime;
    // Height goes into the offset because the target position is overwritten with the aim point
    // each frame and would lose it.
    held.offsetPosition += WorldUp * (inputs.scrollInput * deltaTime);
    // Full input of 1 over a 0.02 second frame turns by 1 * 0.02 * 100 = 2 degrees, so the speed
    // does not depend on the frame rate.
    const Rotation turn = RotationFromEuler(inputs.rotationXInput * deltaTime * kTurnRate,
                                            inputs.rotationYInput * deltaTime * kTurnRate, 0.0f);
    held.targetPosition = position;
    held.targetRotation = rotation * turn;
}

bool CR_SceneManager::IsMouseOverUI() const {
    const UiEventSystem* system = UiEventSystem::Current();
    // Without an event system no UI can block picking.
    if (system == nullptr) {
        return false;
    }
    const SceneObject* hit = system->LastHit(UiEventSystem::kMousePointerId).Get();
    return hit != nullptr && hit->layer == kUiLayer;
}

void CR_SceneManager::CheckObject() {
    if (!creatorActiveNow) {
        return;
    }
    const bool mobile = CR_Settings::MobileController();
    // With on-screen controls the ray follows the camera's view instead of the pointer, so the
    // pointer's position over the UI does not matter.
    if (!mobile && IsMouseOverUI()) {
        return;
    }
    const ViewCamera* camera = ViewCamera::Main();
    if (camera == nullptr) {
        return;
    }
    Ray ray;
    if (mobile) {
        const Vec3 forward = camera->Node().forward();
        const float length = glm::length(forward);
        ray.origin = camera->Node().position();
        // A forward vector of almost no length gives a zero direction instead of a division by
        // zero.
        ray.direction = length > 0.00001f ? forward / length : Vec3(0.0f);
    } else {
        ray = camera->ScreenPointToRay(Input().pointerPosition());
    }
    // Cleared before the cast, so a miss or an unsuitable object below leaves it false.
    canSelectAnObject = false;
    RayHit hit;
    if (!CastRay(ray.origin, ray.direction, hit, kPickRayLength, LayerSet::DefaultRaycastLayers())) {
        return;
    }
    const SceneObject* hitObject = hit.object.Get();
    // The ray may hit a child of the creation object, so the component is searched for up the
    // hierarchy.
    CR_Object* found = hitObject != nullptr ? hitObject->FindComponentInParents<CR_Object>() : nullptr;
    if (found == nullptr || !found->editable || !IsOwn(*found)) {
        return;
    }
    canSelectAnObject = true;
    // A click never swaps the held object; it has to be placed or destroyed before another can be
    // picked up.
    if (pressed && !IsAlive(currentCreationObject)) {
        currentCreationObject = found;
        // Unfrozen, the picked object gets the aim point as its target from the next frame on.
        freeze = false;
        if (CR_Camera* creation = creationCamera.Get()) {
            creation->LookAt(found->Node());
        }
    }
}

void CR_SceneManager::SpawnCreationObject() {
    // Placing also clears the chosen template, so the test below then returns: one call either
    // places or spawns, never both.
    if (IsAlive(currentCreationObject)) {
        PlaceCreationObject();
    }
    const CR_Object* chosen = selectedCreationObjectToSpawn.Get();
    if (chosen == nullptr) {
        return;
    }
    // Without a creation camera there is no aim point to follow: a new held object would be left
    // standing where no frame step moves it.
    if (!IsAlive(creationCamera)) {
        return;
    }
    freeze = false;
    // From 0 a spawn raises the value to 2.5, so the next is refused until it falls below 2.0,
    // just over half a second later. A spawn at 1.9 raises it to 4.4, and the wait grows to about
    // 2.4 seconds.
    if (createdTime >= kCoolDownLimit) {
        if (CR_UIInformer* informer = CR_UIInformer::Instance.Get()) {
            informer->Info(kCoolDownMessage);
        }
        return;
    }
    CR_Object& clone = CloneObject(*chosen, ClonePlacement{nullptr, creationSpawnPoint, IdentityRotation()});
    currentCreationObject = &clone;
    // Without the owner name the clone would fail IsOwn, and ControlObject, DestroyCreationObject
    // and Save would all pass it over.
    clone.owner = creatorName;
    allCreationObjects.emplace_back(&clone);
    createdTime += kCoolDownCost;
    clone.offsetRotation = latestRotation;
}

// Placing does not move the object: it runs the spacing test, remembers the rotation and lets go
// of the reference.
void CR_SceneManager::PlaceCreationObject() {
    if (!IsAlive(currentCreationObject)) {
        return;
    }
    freeze = false;
    const std::vector<CR_Object*> all = FindAllInScene<CR_Object>();
    // A single creation object can only be the held one, so there is nothing to compare.
    if (all.size() >= 2) {
        const CR_Object& held = *currentCreationObject.Get();
        const Vec3 heldPosition = held.Node().position();
        for (const CR_Object* other : all) {
            // The search also returns the held object, whose distance to itself is 0 and would
            // fail the test.
            if (&other->Object() == &held.Object()) {
                continue;
            }
            // Measured between node positions, not surfaces: 0.9 apart is refused, exactly 1.0 is
            // accepted. Objects of every owner count.
            if (glm::distance(heldPosition, other->Node().position()) < kMinimumSpacing) {
                if (CR_UIInformer* informer = CR_UIInformer::Instance.Get()) {
                    informer->Info(kTooCloseMessage);
                }
                DestroyCreationObject();
                // The loop must end here, because the held object may just have been destroyed.
                break;
            }
        }
    }
    // After a refusal destroyed the object this reference is empty, and latestRotation keeps the
    // identity that DestroyCreationObject gave it.
    if (const CR_Object* held = currentCreationObject.Get()) {
        latestRotation = held->targetRotation * held->offsetRotation;
    }
    currentCreationObject.Reset();
    selectedCreationObjectToSpawn.Reset();
}

void CR_SceneManager::DestroyCreationObject() {
    if (!HoldsOwnObject()) {
        return;
    }
    latestRotation = IdentityRotation();
    CR_Object* held = currentCreationObject.Get();
    // The entry is looked up while the object still exists. An own object that was not spawned or
    // loaded here has no entry, which is fine.
    const auto entry = std::find(allCreationObjects.begin(), allCreationObjects.end(), Ref<CR_Object>(held));
    if (entry != allCreationObjects.end()) {
        allCreationObjects.erase(entry);
    }
    DestroyObject(held->Object());
    currentCreationObject.Reset();
    selectedCreationObjectToSpawn.Reset();
    freeze = false;
}

void CR_SceneManager::ResetCreationObject() {
    // Done even when nothing is held, so the next spawn does not inherit the rotation of the last
    // placed object.
    latestRotation = IdentityRotation();
    if (CR_Object* held = currentCreationObject.Get()) {
        held->ResetPositionAndRotation();
    }
}

void CR_SceneManager::SelectCreationObjectToSpawn(int index) {
    const std::shared_ptr<CR_CreatorObjects> catalogue = CR_CreatorObjects::Instance();
    // Callers pass a valid index; one outside the catalogue chooses nothing rather than reading
    // past the list.
    if (catalogue != nullptr && index >= 0 && static_cast<std::size_t>(index) < catalogue->creationObjects.size()) {
        selectedCreationObjectToSpawn = catalogue->creationObjects[static_cast<std::size_t>(index)];
    } else {
        selectedCreationObjectToSpawn.Reset();
    }
    // An object already held stays held, but follows the aim point again.
    freeze = false;
}

void CR_SceneManager::SelectCreationObjectToEdit(CR_Object* creationObject) {
    // The previously held object is simply let go: it gets no spacing test and does not update
    // latestRotation.
    currentCreationObject = creationObject;
    freeze = false;
}

void CR_SceneManager::SetCustomizationMode(bool state) {
    CR_Camera* camera = creationCamera.Get();
    // A manager that found no creation camera stays out of the mode: opening it would switch the
    // other cameras off with nothing to look through.
    if (camera == nullptr) {
        return;
    }
    CursorLock::Current().state = CursorLockState::None;
    creatorActiveNow = state;
    camera->Object().SetActive(state);
    // Uses the list as GetAllOtherCameras last filled it; cameras removed since then are skipped.
    for (const Ref<SceneObject>& other : otherCameras) {
        if (SceneObject* object = other.Get()) {
            object->SetActive(!state);
        }
    }
    // Runs in both directions, so the mode neither starts nor ends with an object in hand.
    if (IsAlive(currentCreationObject)) {
        PlaceCreationObject();
    }
}

int CR_SceneManager::FindCreationObjectIndex(const std::string& creationObjectName) const {
    const std::shared_ptr<CR_CreatorObjects> catalogue = CR_CreatorObjects::Instance();
    // A missing catalogue gives the same -1 as an unknown name, so callers need only one test.
    return catalogue != nullptr ? catalogue->IndexOf(creationObjectName) : -1;
}

int CR_SceneManager::CurrentSelectedCreationObjectIndex() const {
    const CR_Object* chosen = selectedCreationObjectToSpawn.Get();
    return chosen != nullptr ? FindCreationObjectIndex(chosen->objectName) : -1;
}

void CR_SceneManager::GetAllOtherCameras() {
    otherCameras.clear();
    for (ViewCamera* camera : FindAllInScene<ViewCamera>(true)) {
        otherCameras.emplace_back(&camera->Object());
    }
    creationCamera = FindFirstInScene<CR_Camera>();
    if (const CR_Camera* camera = creationCamera.Get()) {
        if (const ViewCamera* view = camera->actualCamera.Get()) {
            // The creation camera's own view was collected with the rest; left in the list,
            // SetCustomizationMode would switch it off when the mode opens.
            const auto own = std::find(otherCameras.begin(), otherCameras.end(), Ref<SceneObject>(&view->Object()));
            if (own != otherCameras.end()) {
                otherCameras.erase(own);
            }
        }
    }
}

void CR_SceneManager::CR_InputManager_OnLMBPressed() {
    if (ListensToInput()) {
        // Only records the request; the pick itself waits for CheckObject in the frame step, where
        // the ray is cast.
        pressed = true;
    }
}

void CR_SceneManager::CR_InputManager_OnLMBCanceled() {
    if (ListensToInput()) {
        pressed = false;
    }
}

void CR_SceneManager::CR_InputManager_OnCreationObjectPlaced() {
    if (!ListensToInput()) {
        return;
    }
    // One input does both jobs: it places an own held object and otherwise spawns. If an object of
    // another owner is held, SpawnCreationObject places it and stops.
    if (HoldsOwnObject()) {
        PlaceCreationObject();
    } else {
        SpawnCreationObject();
    }
}

void CR_SceneManager::CR_InputManager_OnCreationObjectDestoyed() {
    if (ListensToInput()) {
        DestroyCreationObject();
    }
}

void CR_SceneManager::CR_InputManager_OnCreationObjectResetted() {
    if (ListensToInput()) {
        ResetCreationObject();
    }
}

void CR_SceneManager::CR_InputManager_OnCreationObjectFrozen() {
    // Toggled only with an object in hand; picking, spawning, placing and choosing a template all
    // set it back to false.
    if (ListensToInput() && IsAlive(currentCreationObject)) {
        freeze = !freeze;
    }
}

// Build index 3 gives "3_CreationObjectsData".
std::string CR_SceneManager::SaveKey() { return std::to_string(Scenes().ActiveScene().buildIndex) + "_CreationObjectsData"; }

void CR_SceneManager::SaveInfo(const char* text) const {
    if (!displayInfosOnSaveLoad) {
        return;
    }
    if (CR_UIInformer* informer = CR_UIInformer::Instance.Get()) {
        informer->Info(text);
    }
}

// Searches the scene by owner instead of reading allCreationObjects, so own objects that were not
// spawned or loaded here are included.
std::vector<CR_Object*> CR_SceneManager::OwnObjects() const {
    std::vector<CR_Object*> own;
    for (CR_Object* object : FindAllInScene<CR_Object>()) {
        if (IsOwn(*object)) {
            own.push_back(object);
        }
    }
    return own;
}

Routine CR_SceneManager::AutoLoad() {
    co_await WaitEndOfFrame();
    Load();
}

void CR_SceneManager::Save() {
    // Placing first applies the spacing test before the objects are gathered.
    if (IsAlive(currentCreationObject)) {
        PlaceCreationObject();
    }
    CR_SaveData record;
    record.Set(OwnObjects());
    // The key holds only the build index, so the name is stored too and lets Load recognise a
    // record that belongs to another scene.
    record.sceneName = Scenes().ActiveScene().name;
    PreferencesStore::Current().SetString(SaveKey(), record.ToText());
    SaveInfo(kSavedMessage);
}

void CR_SceneManager::Load() {
    if (IsAlive(currentCreationObject)) {
        PlaceCreationObject();
    }
    if (!allCreationObjects.empty() && IsAlive(allCreationObjects.front())) {
        Clean();
    }
    const std::string key = SaveKey();
    const std::string text = PreferencesStore::Current().GetString(key);
    if (text.empty()) {
        return;
    }
    std::string problem;
    const std::optional<CR_SaveData> record = CR_SaveData::FromText(text, problem);
    if (!record) {
        // The record stays stored as it is: a later build may read it, and nothing here should
        // cost the player their saved scene.
        DiagnosticLog::Warning("CR_SceneManager: the saved creations under \"" + key + "\" cannot be read (" + problem +
                                   "); nothing was loaded",
                               this);
        return;
    }
    // A scene that took over this build index finds the other scene's record under its key; the
    // differing name keeps those objects out.
    if (record->sceneName != Scenes().ActiveScene().name) {
        return;
    }
    const std::shared_ptr<CR_CreatorObjects> catalogue = CR_CreatorObjects::Instance();
    if (catalogue == nullptr) {
        return;
    }
    int made = 0;
    // Entry i of the name, position, rotation and two offset lists describes one object, so the
    // lists must be of equal length.
    for (std::size_t i = 0; i < record->creationObjects.size(); ++i) {
        const int index = FindCreationObjectIndex(record->creationObjects[i]);
        // A name no longer in the catalogue skips that object only; the others still load.
        if (index == -1) {
            continue;
        }
        const CR_Object& entry = *catalogue->creationObjects[static_cast<std::size_t>(index)].Get();
        CR_Object& clone = CloneObject(entry, ClonePlacement{nullptr, record->positions[i], record->rotations[i]});
        clone.targetPosition = record->positions[i];
        clone.targetRotation = record->rotations[i];
        // Clears any offsets copied from the template before the saved ones are passed to the
        // setters.
        clone.offsetPosition = Vec3(0.0f);
        clone.offsetRotation = IdentityRotation();
        clone.SetOffsetPosition(record->offsetpositions[i]);
        clone.SetOffsetRotation(record->offsetrotations[i]);
        clone.owner = creatorName;
        allCreationObjects.emplace_back(&clone);
        ++made;
    }
    if (made > 0) {
        SaveInfo(kLoadedMessage);
    }
}

void CR_SceneManager::Clean() {
    if (IsAlive(currentCreationObject)) {
        PlaceCreationObject();
    }
    // Collected before anything is destroyed; afterwards the list is only asked whether it was
    // empty, since its pointers no longer lead to usable objects.
    const std::vector<CR_Object*> own = OwnObjects();
    for (CR_Object* object : own) {
        DestroyObject(object->Object());
    }
    allCreationObjects.clear();
    if (!own.empty()) {
        SaveInfo(kCleanedMessage);
    }
}

void CR_SceneManager::Restore() {
    if (!allCreationObjects.empty() && IsAlive(allCreationObjects.front())) {
        Clean();
    }
    PreferencesStore& store = PreferencesStore::Current();
    const std::string key = SaveKey();
    // Must be asked before the removal, which would make the answer false every time.
    const bool stored = store.Contains(key);
    store.Remove(key);
    if (stored) {
        SaveInfo(kRestoredMessage);
    }
}
