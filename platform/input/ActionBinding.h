#pragma once

#include <optional>
#include <string>
#include <vector>

/// One binding of an input-actions definition, as the document writes it: a control path feeding an
/// action, or a composite (whose parts follow it directly) that builds one value from several.
struct ActionBinding {
    std::string name;
    std::string id;
    /// A control path ("<Keyboard>/f"), or for a composite its kind ("1DAxis").
    std::string path;
    std::string interactions;
    std::string processors;
    /// Control-scheme groups, separated by ';'.
    std::string groups;
    /// The name of the action it feeds, in the same map.
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;
};

/// Which bindings take part: a binding passes when every member that is set matches it.
struct BindingMask {
    /// A control path, compared ignoring letter case.
    std::optional<std::string> path;
    /// One control-scheme group, which must be among the binding's groups.
    std::optional<std::string> groups;

    bool Matches(const ActionBinding& binding) const;
};

/// A control scheme of the definition: a named group of bindings and the devices it needs.
struct ControlScheme {
    std::string name;
    std::string bindingGroup;
    std::vector<std::string> devices;
};
