#pragma once

#include "platform/input/ActionBinding.h"
#include "platform/input/ActionCollection.h"
#include "platform/input/ActionMap.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// An input-actions definition: named action maps, each with its actions and their bindings.
///
/// Built from a JSON document:
///
///     {"name": "Controls", "controlSchemes": [],
///      "maps": [{"name": "Player", "id": "...",
///                "actions": [{"name": "Jump", "type": "Button", "id": "...", "expectedControlType": "Button",
///                             "processors": "", "interactions": "", "initialStateCheck": false}],
///                "bindings": [{"name": "", "id": "...", "path": "<Keyboard>/space", "interactions": "",
///                              "processors": "", "groups": "", "action": "Jump",
///                              "isComposite": false, "isPartOfComposite": false}]}]}
///
/// Action types are "Value" and "Button" (see ActionType). A composite binding ("isComposite") is
/// followed directly by its parts ("isPartOfComposite"); the one composite is "1DAxis", with the
/// parts "negative" and "positive" and its default settings. Control paths are those of
/// InputControl. Interactions and processors are not supported and must be "".
///
/// A document that names an unknown member, map, action, action type, control path or composite is
/// refused whole, with one line naming it; nothing of it is built.
class ActionAsset : public ActionCollection {
public:
    /// The definition in `text`, or null with one line in `error`.
    static std::unique_ptr<ActionAsset> FromJson(std::string_view text, std::string& error);

    ~ActionAsset() override;
    ActionAsset(const ActionAsset&) = delete;
    ActionAsset& operator=(const ActionAsset&) = delete;

    const std::string& name() const { return name_; }
    /// The maps in document order.
    const std::vector<std::unique_ptr<ActionMap>>& maps() const { return maps_; }
    /// The map with this name (ignoring letter case) or id, or null.
    ActionMap* FindMap(std::string_view nameOrId) const;
    /// True while any action is enabled.
    bool enabled() const;

    std::vector<const ActionBinding*> bindings() const override;
    ControlAction* FindAction(std::string_view actionNameOrId) const override;
    int FindBinding(const BindingMask& mask, ControlAction*& action) const override;
    const std::optional<BindingMask>& bindingMask() const override { return bindingMask_; }
    void SetBindingMask(std::optional<BindingMask> mask) override;
    const std::optional<std::vector<std::string>>& devices() const override { return devices_; }
    void SetDevices(std::optional<std::vector<std::string>> devices) override;
    const std::vector<ControlScheme>& controlSchemes() const override { return controlSchemes_; }
    bool Contains(const ControlAction& action) const override;
    void Enable() override;
    void Disable() override;
    std::vector<ControlAction*> actions() const override;

private:
    friend class ActionDocumentReader;
    ActionAsset() = default;

    /// Marks which bindings take part under the mask and the device list.
    void RefreshActiveBindings();
    bool TakesPart(const ActionBinding& binding) const;

    std::string name_;
    std::vector<std::unique_ptr<ActionMap>> maps_;
    std::vector<ControlScheme> controlSchemes_;
    std::optional<BindingMask> bindingMask_;
    std::optional<std::vector<std::string>> devices_;
};
