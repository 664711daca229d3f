#pragma once

#include "platform/input/ActionAsset.h"
#include "platform/input/ActionCollection.h"
#include "platform/input/ActionContext.h"
#include "platform/input/ActionMap.h"
#include "platform/input/ControlAction.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The object creator's keyboard and mouse input: the input-actions definition "CR_InputActions"
/// with its two maps, "Object" (turning, placing, destroying, resetting, freezing and raising the
/// held object) and "Camera" (moving, lifting and turning the creation camera, and the left mouse
/// button), and typed access to them.
///
/// Construction builds the definition and looks up every map and action once; it enables nothing.
/// The definition names no control scheme, so its bindings work on whatever keyboard and mouse
/// there are; without them the actions simply never act.
class CR_InputActions : public ActionCollection {
public:
    /// Listener of the "Object" map: one operation per action, told of its started, performed and
    /// canceled events.
    class IObjectActions {
    public:
        virtual ~IObjectActions() = default;
        virtual void OnRotation_X(const ActionContext& context) = 0;
        virtual void OnRotation_Y(const ActionContext& context) = 0;
        virtual void OnPlace(const ActionContext& context) = 0;
        virtual void OnDestroy(const ActionContext& context) = 0;
        virtual void OnReset(const ActionContext& context) = 0;
        virtual void OnFreeze(const ActionContext& context) = 0;
        virtual void OnScroll(const ActionContext& context) = 0;
    };
    /// Listener of the "Camera" map.
    class ICameraActions {
    public:
        virtual ~ICameraActions() = default;
        virtual void OnElevation(const ActionContext& context) = 0;
        virtual void OnHorizontal(const ActionContext& context) = 0;
        virtual void OnVertical(const ActionContext& context) = 0;
        virtual void OnOrbit(const ActionContext& context) = 0;
        virtual void OnLMB(const ActionContext& context) = 0;
    };

    /// What both map views share: the wrapper, the map itself and its listeners.
    template <class Listener>
    struct MapView {
        explicit MapView(CR_InputActions& wrapper) : m_Wrapper(&wrapper) {}
        CR_InputActions* m_Wrapper;

        ActionMap& Get() const { return m_Wrapper->MapOf<Listener>(); }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        operator ActionMap&() const { return Get(); }

        /// Subscribes the listener to the started, performed and canceled events of every action of
        /// the map, in action order; a null listener, or one already added, changes nothing.
        void AddCallbacks(Listener* instance) const { m_Wrapper->EditCallbacks(CallbackEdit::Add, instance); }
        /// Undoes AddCallbacks; a listener that was not added changes nothing.
        void RemoveCallbacks(Listener* instance) const { m_Wrapper->EditCallbacks(CallbackEdit::Remove, instance); }
        /// Removes every listener, then adds this one (none: the map is left without listeners).
        void SetCallbacks(Listener* instance) const { m_Wrapper->EditCallbacks(CallbackEdit::Set, instance); }
    };

    /// A view of the map "Object" on a wrapper.
    struct ObjectActions : MapView<IObjectActions> {
        using MapView::MapView;
        ControlAction& Rotation_X() const { return *m_Wrapper->m_Object_Rotation_X; }
        ControlAction& Rotation_Y() const { return *m_Wrapper->m_Object_Rotation_Y; }
        ControlAction& Place() const { return *m_Wrapper->m_Object_Place; }
        ControlAction& Destroy() const { return *m_Wrapper->m_Object_Destroy; }
        ControlAction& Reset() const { return *m_Wrapper->m_Object_Reset; }
        ControlAction& Freeze() const { return *m_Wrapper->m_Object_Freeze; }
        ControlAction& Scroll() const { return *m_Wrapper->m_Object_Scroll; }
    };

    /// A view of the map "Camera" on a wrapper.
    struct CameraActions : MapView<ICameraActions> {
        using MapView::MapView;
        ControlAction& Elevation() const { return *m_Wrapper->m_Camera_Elevation; }
        ControlAction& Horizontal() const { return *m_Wrapper->m_Camera_Horizontal; }
        ControlAction& Vertical() const { return *m_Wrapper->m_Camera_Vertical; }
        ControlAction& Orbit() const { return *m_Wrapper->m_Camera_Orbit; }
        ControlAction& LMB() const { return *m_Wrapper->m_Camera_LMB; }
    };

    CR_InputActions();
    ~CR_InputActions() override;
    CR_InputActions(const CR_InputActions&) = delete;
    CR_InputActions& operator=(const CR_InputActions&) = delete;

    /// The definition's JSON text.
    static std::string_view DefinitionJson();

    /// The built definition; null after Dispose.
    ActionAsset* asset() const { return asset_.get(); }
    ObjectActions Object() { return ObjectActions(*this); }
    CameraActions Camera() { return CameraActions(*this); }

    std::vector<const ActionBinding*> bindings() const override;
    ControlAction* FindAction(std::string_view actionNameOrId) const override;
    int FindBinding(const BindingMask& mask, ControlAction*& action) const override;
    const std::optional<BindingMask>& bindingMask() const override;
    void SetBindingMask(std::optional<BindingMask> mask) override;
    const std::optional<std::vector<std::string>>& devices() const override;
    void SetDevices(std::optional<std::vector<std::string>> devices) override;
    const std::vector<ControlScheme>& controlSchemes() const override;
    bool Contains(const ControlAction& action) const override;
    /// Enables (disables) every action of both maps.
    void Enable() override;
    void Disable() override;
    std::vector<ControlAction*> actions() const override;
    /// Disables and destroys the definition. The wrapper's maps and actions then stand for nothing:
    /// they never act.
    void Dispose();

    /// One action of a map and the listener operation that hears its events.
    template <class Listener>
    struct CallbackSlot {
        ControlAction* action;
        void (Listener::*operation)(const ActionContext&);
    };

private:
    enum class CallbackEdit { Add, Remove, Set };
    // One map's part of the wrapper, by the map's listener type (IObjectActions or ICameraActions).
    template <class Listener>
    ActionMap& MapOf() const;
    template <class Listener>
    void EditCallbacks(CallbackEdit edit, Listener* instance);

    std::array<CallbackSlot<IObjectActions>, 7> ObjectSlots() const;
    std::array<CallbackSlot<ICameraActions>, 5> CameraSlots() const;
    ActionMap* RequireMap(std::string_view name);
    ControlAction* RequireAction(ActionMap& map, std::string_view name);
    void PointAtStandIns();

    std::unique_ptr<ActionAsset> asset_;
    ActionMap* m_Object = nullptr;
    std::vector<IObjectActions*> m_ObjectActionsCallbackInterfaces;
    ControlAction* m_Object_Rotation_X = nullptr;
    ControlAction* m_Object_Rotation_Y = nullptr;
    ControlAction* m_Object_Place = nullptr;
    ControlAction* m_Object_Destroy = nullptr;
    ControlAction* m_Object_Reset = nullptr;
    ControlAction* m_Object_Freeze = nullptr;
    ControlAction* m_Object_Scroll = nullptr;
    ActionMap* m_Camera = nullptr;
    std::vector<ICameraActions*> m_CameraActionsCallbackInterfaces;
    ControlAction* m_Camera_Elevation = nullptr;
    ControlAction* m_Camera_Horizontal = nullptr;
    ControlAction* m_Camera_Vertical = nullptr;
    ControlAction* m_Camera_Orbit = nullptr;
    ControlAction* m_Camera_LMB = nullptr;

    // What a map or action that cannot be found stands on (after an error line), and what every
    // reference points at after Dispose: maps and actions without bindings.
    std::vector<std::unique_ptr<ActionMap>> standInMaps_;
    std::vector<std::unique_ptr<ControlAction>> standInActions_;
};
