#pragma once

#include "platform/input/ActionBinding.h"
#include "platform/input/ControlAction.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ActionAsset;

/// A named group of actions and their bindings, switched on and off together.
class ActionMap {
public:
    ActionMap(std::string name, std::string id);
    ActionMap(const ActionMap&) = delete;
    ActionMap& operator=(const ActionMap&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    /// The asset holding the map.
    ActionAsset* asset() const { return asset_; }

    /// The actions in document order.
    const std::vector<std::unique_ptr<ControlAction>>& actions() const { return actions_; }
    /// The bindings in document order (a composite followed by its parts).
    const std::vector<ActionBinding>& bindings() const { return bindings_; }
    /// The action with this name (ignoring letter case, as the document's look-ups do) or id, or null.
    ControlAction* FindAction(std::string_view nameOrId) const;

    /// Enables (disables) every action of the map.
    void Enable();
    void Disable();
    /// True while any action of the map is enabled.
    bool enabled() const;

private:
    friend class ActionAsset;
    friend class ActionDocumentReader;

    std::string name_;
    std::string id_;
    ActionAsset* asset_ = nullptr;
    std::vector<std::unique_ptr<ControlAction>> actions_;
    std::vector<ActionBinding> bindings_;
};
