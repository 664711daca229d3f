#pragma once

#include "platform/input/ActionBinding.h"
#include "platform/input/ActionContext.h"
#include "platform/input/CallbackList.h"
#include "platform/input/InputControl.h"
#include "platform/math/Vector.h"

#include <string>
#include <type_traits>
#include <vector>

class ActionMap;
class DeviceInput;
class InputActionUpdater;

/// How an action turns its controls into events.
///
/// Value: started and performed when a control begins to act, performed again whenever the value
/// changes while it acts, canceled when it is back at zero. Button: started and performed once when
/// a control goes down past the press point (0.5), canceled when it comes up; holding it does
/// nothing more. A key pressed and released within one frame still gives a whole press.
enum class ActionType { Value, Button };

/// One action of an action map: a value read from its bindings in every frame's input phase, and
/// the events `started`, `performed` and `canceled` that its changes raise.
///
/// An enabled action is updated by the current runtime's InputActionUpdater once per frame, right
/// after the device snapshot, so its value and events follow the frame's DeviceInput. With several
/// bindings, the one acting most strongly this frame gives the value.
///
/// `initialStateCheck`: when true, a control already acting at the moment the action is enabled is
/// reported by the first update; when false, such a control is ignored until it comes to rest.
class ControlAction {
public:
    /// An action with no bindings (it never acts).
    ControlAction(std::string name, ActionType type);
    ~ControlAction();
    ControlAction(const ControlAction&) = delete;
    ControlAction& operator=(const ControlAction&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    ActionType type() const { return type_; }
    const std::string& expectedControlType() const { return expectedControlType_; }
    bool initialStateCheck() const { return initialStateCheck_; }
    /// The map holding the action (null for one made on its own).
    ActionMap* actionMap() const { return map_; }
    /// Indices of the action's bindings among its map's bindings, composites and their parts included.
    const std::vector<int>& bindingIndices() const { return bindingIndices_; }

    CallbackList<const ActionContext&> started;
    CallbackList<const ActionContext&> performed;
    CallbackList<const ActionContext&> canceled;

    /// Starts updating the action from the next input phase on; an enabled action is left alone.
    void Enable();
    /// Stops updating it; an action that was acting is canceled first.
    void Disable();
    bool enabled() const { return phase_ != ActionPhase::Disabled; }
    ActionPhase phase() const { return phase_; }

    /// The current value as a float (the x of a 2-vector) or a 2-vector; zero while at rest or disabled.
    template <class T>
    T ReadValue() const {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vec2>, "actions give a float or a 2-vector");
        if constexpr (std::is_same_v<T, float>) {
            return value_.x;
        } else {
            return value_;
        }
    }
    /// Buttons: held down past the press point. Values: acting.
    bool IsPressed() const { return phase_ == ActionPhase::Started || phase_ == ActionPhase::Performed; }

private:
    friend class ActionAsset;
    friend class ActionMap;
    friend class ActionDocumentReader;
    friend class InputActionUpdater;

    /// Where the action reads one of its bindings: a control, or the two parts of a 1-D axis.
    struct Source {
        bool composite = false;
        InputControl control;  // single controls
        InputControl negative; // 1-D axis parts
        InputControl positive;
        bool hasNegative = false;
        bool hasPositive = false;
        // Whether each takes part under the asset's binding mask and device list.
        bool active = true;
        bool negativeActive = true;
        bool positiveActive = true;
        int bindingIndex = -1;
        int negativeIndex = -1;
        int positiveIndex = -1;
    };
    /// The frame's reading of every source.
    struct Reading {
        Vec2 value{0.0f, 0.0f};
        float magnitude = 0.0f;
        bool wentDown = false;
        bool wentUp = false;
    };

    Reading Read(const DeviceInput& input) const;
    /// One input-phase update from the frame's snapshot (called by the updater).
    void Update(const DeviceInput& input, double time);
    void UpdateButton(const Reading& reading, double time);
    void UpdateValue(const Reading& reading, double time);
    /// Enters the phase and tells its callbacks; false when one of them disabled the action.
    bool Raise(ActionPhase phase, double time);
    /// The updater was destroyed with its runtime: the action is no longer updated.
    void Detach();

    std::string name_;
    std::string id_;
    ActionType type_;
    std::string expectedControlType_;
    bool initialStateCheck_ = false;
    ActionMap* map_ = nullptr;
    std::vector<int> bindingIndices_;
    std::vector<Source> sources_;

    ActionPhase phase_ = ActionPhase::Disabled;
    Vec2 value_{0.0f, 0.0f};
    // A control that acted when the action was enabled without an initial state check; ignored
    // until it comes to rest.
    bool ignoreUntilRest_ = false;
    InputActionUpdater* updater_ = nullptr;
};
