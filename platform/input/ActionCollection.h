#pragma once

#include "platform/input/ActionBinding.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ControlAction;

/// The role of anything that holds input actions and can switch them together: an ActionAsset, or
/// a typed wrapper around one.
class ActionCollection {
public:
    virtual ~ActionCollection() = default;

    /// Every binding of every action, in document order.
    virtual std::vector<const ActionBinding*> bindings() const = 0;
    /// The action named "Map/Action", or by its name or id alone (the first such in map order);
    /// null when there is none.
    virtual ControlAction* FindAction(std::string_view actionNameOrId) const = 0;
    /// The index among `bindings()` of the first binding matching the mask, and its action;
    /// -1 (and a null action) when none matches.
    virtual int FindBinding(const BindingMask& mask, ControlAction*& action) const = 0;
    /// Which bindings take part; unset: all of them.
    virtual const std::optional<BindingMask>& bindingMask() const = 0;
    virtual void SetBindingMask(std::optional<BindingMask> mask) = 0;
    /// The device layouts ("Keyboard", "Mouse") whose bindings take part; unset: every device.
    virtual const std::optional<std::vector<std::string>>& devices() const = 0;
    virtual void SetDevices(std::optional<std::vector<std::string>> devices) = 0;
    virtual const std::vector<ControlScheme>& controlSchemes() const = 0;
    /// True when the action belongs to this collection.
    virtual bool Contains(const ControlAction& action) const = 0;
    /// Enables or disables every action.
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    /// Every action, map by map in document order.
    virtual std::vector<ControlAction*> actions() const = 0;
};
