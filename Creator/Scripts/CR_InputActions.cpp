/*
 * Builds an action asset from an embedded JSON definition, keeps direct pointers to its maps and
 * actions, and connects listener objects to the actions' events. The constructor resolves names
 * through RequireMap and RequireAction, which supply owned substitutes when a lookup fails, so the
 * pointers are never null. Listener edits pass through EditCallbacks, which pairs a listener list
 * with a table of slots built from the current pointers. Dispose repoints everything at
 * substitutes before it lets the asset go, and the forwarding methods then answer with empty
 * results.
 */
#include "Creator/Scripts/CR_InputActions.h"

#include "platform/core/DiagnosticLog.h"
#include "platform/services/MessageText.h"

#include <algorithm>
#include <type_traits>
#include <span>
#include <utility>

namespace {

// The creator's input-actions definition. Identifiers are fixed so the document reads the same
// in every build; nothing looks anything up by them.
constexpr std::string_view kDefinition = R"json({
    "name": "CR_InputActions",
    "maps": [
        {
            "name": "Object",
            "id": "c7617447-9e1c-5495-8531-da61d09a47dd",
            "actions": [
                {
                    "name": "Rotation_X",
                    "type": "Value",
                    "id": "9da3d71f-2a82-5ca7-90cf-6b79a092b969",
                    "expectedControlType": "Axis",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Rotation_Y",
                    "type": "Value",
                    "id": "10d66429-08a7-54ad-80b9-884f1b0b3244",
                    "expectedControlType": "Axis",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Place",
                    "type": "Button",
                    "id": "039152a3-863b-56ff-9379-6847dc4d0a4f",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Destroy",
                    "type": "Button",
                    "id": "77ef4aec-245b-5b98-8f4a-80946d4baf03",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Reset",
                    "type": "Button",
                    "id": "8a4cc5ad-7e6f-5eb1-a59d-0674aae0a599",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Freeze",
                    "type": "Button",
                    "id": "d1a5ef17-7f79-5048-a592-4e4b4f32250d",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Scroll",
                    "type": "Value",
                    "id": "6dd74fbd-363f-5377-8771-b88e6719f9c5",
                    "expectedControlType": "",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                }
            ],
            "bindings": [
                {
                    "name": "1D Axis",
                    "id": "65ce54f3-7477-5e3b-9877-b5f2c9d3c2cf",
                    "path": "1DAxis",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Rotation_X",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "7c1af0c5-f863-5aad-9f7f-066031ef9d15",
                    "path": "<Keyboard>/3",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Rotation_X",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "1da14a95-0e06-534d-8652-846d3d03cdd5",
                    "path": "<Keyboard>/4",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Rotation_X",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "",
                    "id": "aa17d4ca-85bd-561b-bc25-202dfed12133",
                    "path": "<Keyboard>/f",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Place",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "025932b1-e10b-5d71-a5ba-28153912a035",
                    "path": "<Keyboard>/backspace",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Destroy",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "e83702d7-d963-5ecb-bdfb-27711f9be76b",
                    "path": "<Keyboard>/g",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Reset",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "7cc6a143-3579-5ba1-848a-06f15dc5ff80",
                    "path": "<Keyboard>/space",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Freeze",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "34b31822-54dc-515c-9177-bfa110049e02",
                    "path": "<Mouse>/scroll/y",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Scroll",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "1D Axis",
                    "id": "52a0a059-7787-5f4b-953b-30f4adfcb691",
                    "path": "1DAxis",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Rotation_Y",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "37f57bfc-0f27-5f4c-b402-176e13ac54a6",
                    "path": "<Keyboard>/1",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Rotation_Y",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "0b02b68b-bc71-5636-96b9-fa6b9781ec6e",
                    "path": "<Keyboard>/2",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Rotation_Y",
                    "isComposite": false,
                    "isPartOfComposite": true
                }
            ]
        },
        {
            "name": "Camera",
            "id": "33aefa1d-785a-53a3-acdd-716951d40de3",
            "actions": [
                {
                    "name": "Elevation",
                    "type": "Value",
                    "id": "bf67e7a5-52ea-5be8-a59f-051cc904a8c6",
                    "expectedControlType": "Axis",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Horizontal",
                    "type": "Value",
                    "id": "51aee408-633d-5ee4-b030-d1e9b318f04e",
                    "expectedControlType": "Axis",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Vertical",
                    "type": "Value",
                    "id": "dffd0bce-3920-5bc5-bfe1-35c1a518ed25",
                    "expectedControlType": "Axis",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Orbit",
                    "type": "Value",
                    "id": "f18a73b0-bd3c-518c-8378-5e11aa1409b1",
                    "expectedControlType": "",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "LMB",
                    "type": "Button",
                    "id": "27c65cb9-8439-5a10-a29b-13444fb68457",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                }
            ],
            "bindings": [
                {
                    "name": "1D Axis",
                    "id": "3f987936-d131-599a-aa53-741332da0899",
                    "path": "1DAxis",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Vertical",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "e187fea8-6207-54a1-977c-1e7d56f59bec",
                    "path": "<Keyboard>/s",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Vertical",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "2885f5aa-6a67-5bae-a9c9-552df9a266d8",
                    "path": "<Keyboard>/w",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Vertical",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "1D Axis",
                    "id": "5d7018a3-9bda-59f0-8f4d-8700f3f1fa29",
                    "path": "1DAxis",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Horizontal",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "5ad8de84-a8ad-564c-a8c2-fb8c5844ad09",
                    "path": "<Keyboard>/a",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Horizontal",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "28cfad26-e72b-5985-867a-cfe2fafb5625",
                    "path": "<Keyboard>/d",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Horizontal",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "1D Axis",
                    "id": "283d2aff-7d84-5e2d-aa6a-e80cb982ae5a",
                    "path": "1DAxis",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Elevation",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "96c67f96-f01d-5926-9d69-3c98fc52d400",
                    "path": "<Keyboard>/q",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Elevation",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "c0963384-0963-5b2a-b6f4-44e913d51b1b",
                    "path": "<Keyboard>/e",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Elevation",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "",
                    "id": "900c353c-89f0-5fb8-bf5d-096a142ad900",
                    "path": "<Mouse>/delta",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Orbit",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "38141825-9b3d-5889-b1a6-3b72d8c8616c",
                    "path": "<Mouse>/leftButton",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "LMB",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        }
    ],
    "controlSchemes": []
})json";

// A view that owns nothing. The callers pass a temporary array, which lives only until the call
// ends, so a span must not be stored.
template <class Listener>
using Slots = std::span<const CR_InputActions::CallbackSlot<Listener>>;

// Connects one listener method per slot to all three events of the slot's action, so the same
// method runs for started, performed and canceled. For the seven object slots that makes 21
// registrations.
template <class Listener>
void Subscribe(Slots<Listener> slots, Listener* listener) {
    // The key is made from the listener's address. Unsubscribe can build the same key from the
    // same pointer, so the closures need not be kept for later removal.
    const CallbackKey key{listener};
    for (const auto& slot : slots) {
        // The method pointer is copied into the closure because the slot belongs to a temporary
        // array that is gone by the time an event fires. The listener is held as a plain pointer,
        // so it has to stay alive for as long as it is registered.
        auto call = [listener, operation = slot.operation](const ActionContext& context) {
            (listener->*operation)(context);
        };
        slot.action->started.Add(key, call);
        slot.action->performed.Add(key, call);
        slot.action->canceled.Add(key, call);
    }
}

// Mirrors Subscribe and works only while the slots still name the actions that were subscribed to.
// Once the action pointers have been replaced, a new slot table no longer leads to the old
// registrations.
template <class Listener>
void Unsubscribe(Slots<Listener> slots, Listener* listener) {
    const CallbackKey key{listener};
    for (const auto& slot : slots) {
        slot.action->started.Remove(key);
        slot.action->performed.Remove(key);
        slot.action->canceled.Remove(key);
    }
}

// The list is the record of who is subscribed, and a listener stands in it at most once. Null and
// a listener that is already present are ignored, so adding the same one twice leaves a single set
// of subscriptions.
template <class Listener>
void AddTo(std::vector<Listener*>& listeners, Slots<Listener> slots, Listener* listener) {
    if (listener == nullptr || std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) {
        return;
    }
    listeners.push_back(listener);
    Subscribe(slots, listener);
}

// A listener that was never added, null included, changes nothing, because null never gets into
// the list.
template <class Listener>
void RemoveFrom(std::vector<Listener*>& listeners, Slots<Listener> slots, Listener* listener) {
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found == listeners.end()) {
        return;
    }
    // Erasing invalidates the iterator but not the listener parameter, which is a separate copy of
    // the pointer and can still be used to unsubscribe.
    listeners.erase(found);
    Unsubscribe(slots, listener);
}

// Makes the given listener the only one. With A and B registered, setting C unsubscribes both and
// leaves just C, while setting null leaves nobody.
template <class Listener>
void SetOn(std::vector<Listener*>& listeners, Slots<Listener> slots, Listener* listener) {
    // All subscriptions are removed before the list is cleared, since the list is the only record
    // of whom to unsubscribe. Clearing first would leave the old callbacks attached to the
    // actions.
    for (Listener* registered : listeners) {
        Unsubscribe(slots, registered);
    }
    listeners.clear();
    // The list is empty here, so the duplicate check in AddTo cannot turn away a listener that was
    // registered before the call. It is subscribed afresh.
    AddTo(listeners, slots, listener);
}

} // namespace

// --- Map views.

template <class Listener>
ActionMap& CR_InputActions::MapOf() const {
    // The choice is made at compile time from the listener interface. Every type other than
    // IObjectActions takes the camera branch, so a third interface needs a branch of its own here
    // and in EditCallbacks. The reference names the current map, so ask again after Dispose.
    if constexpr (std::is_same_v<Listener, IObjectActions>) {
        return *m_Object;
    } else {
        return *m_Camera;
    }
}

template <class Listener>
void CR_InputActions::EditCallbacks(CallbackEdit edit, Listener* instance) {
    // The switch is written once and shared by both interfaces. The parameter types are tied to
    // Listener, so a list can be combined only with slots for the same interface.
    const auto edited = [&](std::vector<Listener*>& listeners, Slots<Listener> slots) {
        switch (edit) {
        case CallbackEdit::Add:
            AddTo(listeners, slots, instance);
            break;
        case CallbackEdit::Remove:
            RemoveFrom(listeners, slots, instance);
            break;
        case CallbackEdit::Set:
            SetOn(listeners, slots, instance);
            break;
        }
    };
    // This has to be a compile-time branch: in an instantiation for one interface, the other
    // interface's list does not fit the lambda's parameters, and an ordinary if would fail to
    // compile.
    if constexpr (std::is_same_v<Listener, IObjectActions>) {
        edited(m_ObjectActionsCallbackInterfaces, ObjectSlots());
    } else {
        edited(m_CameraActionsCallbackInterfaces, CameraSlots());
    }
}

// The template bodies live in this source file, so other source files can link only to the
// instantiations named here. A new listener interface needs its own pair of lines, one for MapOf
// and one for EditCallbacks.
template ActionMap& CR_InputActions::MapOf<CR_InputActions::IObjectActions>() const;
template ActionMap& CR_InputActions::MapOf<CR_InputActions::ICameraActions>() const;
template void CR_InputActions::EditCallbacks(CallbackEdit, IObjectActions*);
template void CR_InputActions::EditCallbacks(CallbackEdit, ICameraActions*);

// Pairs each object action with the interface method that handles it. The table is rebuilt from
// the member pointers on every call, so after Dispose it lists the substitutes without further
// work. The array size is part of the return type and has to grow with the rows, since an extra
// row does not compile and a missing one would leave an empty slot at the end.
std::array<CR_InputActions::CallbackSlot<CR_InputActions::IObjectActions>, 7> CR_InputActions::ObjectSlots() const {
    return {{
        {m_Object_Rotation_X, &IObjectActions::OnRotation_X},
        {m_Object_Rotation_Y, &IObjectActions::OnRotation_Y},
        {m_Object_Place, &IObjectActions::OnPlace},
        {m_Object_Destroy, &IObjectActions::OnDestroy},
        {m_Object_Reset, &IObjectActions::OnReset},
        {m_Object_Freeze, &IObjectActions::OnFreeze},
        {m_Object_Scroll, &IObjectActions::OnScroll},
    }};
}

// The camera counterpart of ObjectSlots. Its five rows give a listener 15 registrations, and the
// same rule ties the size to the rows.
std::array<CR_InputActions::CallbackSlot<CR_InputActions::ICameraActions>, 5> CR_InputActions::CameraSlots() const {
    return {{
        {m_Camera_Elevation, &ICameraActions::OnElevation},
        {m_Camera_Horizontal, &ICameraActions::OnHorizontal},
        {m_Camera_Vertical, &ICameraActions::OnVertical},
        {m_Camera_Orbit, &ICameraActions::OnOrbit},
        {m_Camera_LMB, &ICameraActions::OnLMB},
    }};
}

// --- The wrapper.

CR_InputActions::CR_InputActions() {
    std::string error;
    // A failed parse gives an empty pointer and leaves its reason in error, which is logged below.
    asset_ = ActionAsset::FromJson(kDefinition, error);
    if (!asset_) {
        // The definition is part of the program; a test reads it, so this only guards a broken build.
        DiagnosticLog::Error("CR_InputActions: " + error);
        // The replacement is a valid document without maps. It gives the lookups below an asset to
        // search, so they fail in the ordinary way and end in substitutes instead of reading
        // through a null pointer.
        asset_ = ActionAsset::FromJson(R"({"name": "CR_InputActions", "maps": []})", error);
    }
    // A map has to be resolved before its actions, because each action lookup dereferences the map
    // pointer. The names must match the definition's spelling. A mismatch does not stop
    // construction: it leaves the member on a substitute that is not part of the asset.
    m_Object = RequireMap("Object");
    m_Object_Rotation_X = RequireAction(*m_Object, "Rotation_X");
    m_Object_Rotation_Y = RequireAction(*m_Object, "Rotation_Y");
    m_Object_Place = RequireAction(*m_Object, "Place");
    m_Object_Destroy = RequireAction(*m_Object, "Destroy");
    m_Object_Reset = RequireAction(*m_Object, "Reset");
    m_Object_Freeze = RequireAction(*m_Object, "Freeze");
    m_Object_Scroll = RequireAction(*m_Object, "Scroll");
    // Action names are looked up inside their own map, so the two maps could share a name without
    // a clash.
    m_Camera = RequireMap("Camera");
    m_Camera_Elevation = RequireAction(*m_Camera, "Elevation");
    m_Camera_Horizontal = RequireAction(*m_Camera, "Horizontal");
    m_Camera_Vertical = RequireAction(*m_Camera, "Vertical");
    m_Camera_Orbit = RequireAction(*m_Camera, "Orbit");
    m_Camera_LMB = RequireAction(*m_Camera, "LMB");
}

CR_InputActions::~CR_InputActions() = default;

// The view refers to constant program data, so it stays valid after Dispose and needs no
// instance's asset.
std::string_view CR_InputActions::DefinitionJson() { return kDefinition; }

// Gives the asset's map, or a newly made empty one after logging the missing name, so callers may
// dereference the result without a check.
ActionMap* CR_InputActions::RequireMap(std::string_view name) {
    if (ActionMap* map = asset_->FindMap(name)) {
        return map;
    }
    DiagnosticLog::Error("CR_InputActions: the definition has no map " + Quoted(name));
    // The vector holds owning pointers, so the map itself stays where it is when the vector grows.
    // Raw pointers handed out earlier remain valid.
    standInMaps_.push_back(std::make_unique<ActionMap>(std::string(name), ""));
    return standInMaps_.back().get();
}

// The same promise as RequireMap, for one action inside a map. The result is never null, but a
// substitute is not added to the map, so a later search of the map still does not find it.
ControlAction* CR_InputActions::RequireAction(ActionMap& map, std::string_view name) {
    if (ControlAction* action = map.FindAction(name)) {
        return action;
    }
    // Only a map that belongs to the asset is reported. For a substitute map RequireMap has
    // already logged the cause, and without this test a missing "Object" map would add seven more
    // messages, one for each of its actions.
    if (map.asset() == asset_.get()) {
        DiagnosticLog::Error("CR_InputActions: the map " + Quoted(map.name()) + " has no action " + Quoted(name));
    }
    // There is no definition entry to take a type from, so a substitute made here is a Value
    // action even where the name belongs to a button.
    standInActions_.push_back(std::make_unique<ControlAction>(std::string(name), ActionType::Value));
    return standInActions_.back().get();
}

// Can be called repeatedly: the first call empties asset_, and later ones return at once without
// making another set of substitutes.
void CR_InputActions::Dispose() {
    if (!asset_) {
        return;
    }
    // The order matters. The asset is disabled while it still exists, and the pointers are moved
    // before the reset because PointAtStandIns reads names and types from the asset's actions.
    // With the reset first, those reads could reach destroyed objects.
    asset_->Disable();
    PointAtStandIns();
    asset_.reset();
}

// Replaces all map and action pointers with fresh objects owned by this wrapper, so that code
// still using them after Dispose finds something valid. Listener lists start empty again, and a
// listener added later is subscribed to the substitutes.
void CR_InputActions::PointAtStandIns() {
    // The listeners' subscriptions go with the actions they were on.
    m_ObjectActionsCallbackInterfaces.clear();
    m_CameraActionsCallbackInterfaces.clear();
    // The map is taken as a reference to the pointer, so the assignment changes the member itself
    // and not a local copy.
    auto standIn = [this](ActionMap*& map, std::string_view name) {
        standInMaps_.push_back(std::make_unique<ActionMap>(std::string(name), ""));
        map = standInMaps_.back().get();
    };
    standIn(m_Object, "Object");
    standIn(m_Camera, "Camera");
    // The loop works on the addresses of the members in order to overwrite them. An action member
    // added to the class has to be listed here too, or it would go on pointing into the asset
    // after Dispose has released it.
    for (ControlAction** action : {&m_Object_Rotation_X, &m_Object_Rotation_Y, &m_Object_Place, &m_Object_Destroy,
                                   &m_Object_Reset, &m_Object_Freeze, &m_Object_Scroll, &m_Camera_Elevation,
                                   &m_Camera_Horizontal, &m_Camera_Vertical, &m_Camera_Orbit, &m_Camera_LMB}) {
        // Name and type are copied from the old action before its pointer is overwritten, so
        // "Place" remains a Button. The old action may itself be a substitute from the
        // constructor. It stays valid during the copy because the vector is only appended to.
        standInActions_.push_back(std::make_unique<ControlAction>((*action)->name(), (*action)->type()));
        *action = standInActions_.back().get();
    }
}

// --- The collection role, forwarded to the definition.

std::vector<const ActionBinding*> CR_InputActions::bindings() const {
    // Without an asset the list is empty, so callers can loop over the result without asking
    // whether Dispose has run.
    return asset_ ? asset_->bindings() : std::vector<const ActionBinding*>();
}

// Searches the asset only. Substitutes are not found here, and after Dispose the answer is null
// for every name although the action members still point at valid objects.
ControlAction* CR_InputActions::FindAction(std::string_view actionNameOrId) const {
    return asset_ ? asset_->FindAction(actionNameOrId) : nullptr;
}

int CR_InputActions::FindBinding(const BindingMask& mask, ControlAction*& action) const {
    // Cleared before the search so that a caller who gets -1 after Dispose does not go on with a
    // pointer left from an earlier call.
    action = nullptr;
    return asset_ ? asset_->FindBinding(mask, action) : -1;
}

const std::optional<BindingMask>& CR_InputActions::bindingMask() const {
    // The method returns a reference, so the empty answer needs storage that outlives the call.
    // One static value serves every instance and cannot be changed through the const reference.
    static const std::optional<BindingMask> kNone;
    return asset_ ? asset_->bindingMask() : kNone;
}

// The mask is handed on and not remembered here. After Dispose it is dropped, and bindingMask goes
// on reporting none.
void CR_InputActions::SetBindingMask(std::optional<BindingMask> mask) {
    if (asset_) {
        asset_->SetBindingMask(std::move(mask));
    }
}

const std::optional<std::vector<std::string>>& CR_InputActions::devices() const {
    // Static for the same reason as in bindingMask. An empty optional means that no list is set,
    // which differs from a list with no entries.
    static const std::optional<std::vector<std::string>> kNone;
    return asset_ ? asset_->devices() : kNone;
}

// Takes the list by value and moves it on, so a caller who passes a temporary pays for no copy.
// After Dispose the call has no effect.
void CR_InputActions::SetDevices(std::optional<std::vector<std::string>> devices) {
    if (asset_) {
        asset_->SetDevices(std::move(devices));
    }
}

const std::vector<ControlScheme>& CR_InputActions::controlSchemes() const {
    // The embedded definition lists no control schemes either, so an empty result does not show
    // that Dispose has run.
    static const std::vector<ControlScheme> kNone;
    return asset_ ? asset_->controlSchemes() : kNone;
}

// The asset test comes first and short-circuits, so after Dispose the answer is false for any
// action, the substitutes included.
bool CR_InputActions::Contains(const ControlAction& action) const { return asset_ && asset_->Contains(action); }

// Passes through the asset and so does not touch substitutes, which lie outside it. After Dispose
// the call does nothing and does not bring the asset back.
void CR_InputActions::Enable() {
    if (asset_) {
        asset_->Enable();
    }
}

// Leaves the listener lists and subscriptions alone, so listeners need not be added again before
// the next Enable. Dispose, in contrast, drops them.
void CR_InputActions::Disable() {
    if (asset_) {
        asset_->Disable();
    }
}

// The vector belongs to the caller, but its pointers lead to the asset's actions, so a list taken
// before Dispose should not be used after it.
std::vector<ControlAction*> CR_InputActions::actions() const {
    return asset_ ? asset_->actions() : std::vector<ControlAction*>();
}
