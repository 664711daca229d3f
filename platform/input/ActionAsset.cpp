/*
 * Builds an action asset from a JSON text, then answers lookups in it and decides which of its
 * bindings take part. Reading runs top down, and the first fault ends it with one message that
 * joins the place to the reason. In each map the actions come before the bindings, because a
 * binding is tied to its action by name as it is read. A binding is known by its position in its
 * map's list; the sources of the actions hold these positions. RefreshActiveBindings uses them to
 * switch sources on or off, and has to run again whenever the mask or the device list changes.
 */
#include "platform/input/ActionAsset.h"

#include "platform/input/InputControl.h"
#include "platform/services/MessageText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

using JsonValue = nlohmann::json;

/// Reads the members of one JSON object of the document, refusing those it does not know.
class Members {
public:
    // Keeps references to both arguments, so the JSON object and the error text must outlive this
    // reader. Nothing is read here, so a value may be wrapped before it is known to be an object.
    Members(const JsonValue& object, std::string& error) : object_(object), error_(error) {}

    /// False (with the error set) when the object has a member not in `known`.
    bool OnlyThese(std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object_.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                error_ = "unknown member " + Quoted(key);
                return false;
            }
        }
        return true;
    }
    /// A text member ("" when absent); false when present with another type.
    bool Text(const char* key, std::string& out, bool required = false) {
        const auto found = object_.find(key);
        if (found == object_.end()) {
            if (required) {
                error_ = "needs " + Quoted(key);
                return false;
            }
            // An absent optional member leaves `out` as the caller set it; the default is ""
            // because callers pass fresh strings.
            return true;
        }
        // A member written as null is present, so it is refused here and not taken as absent.
        if (!found->is_string()) {
            error_ = Quoted(key) + " must be a text";
            return false;
        }
        out = found->get<std::string>();
        return true;
    }
    // An optional true or false member. When it is absent, `out` keeps the caller's value, so that
    // value is the default.
    bool Flag(const char* key, bool& out) {
        const auto found = object_.find(key);
        if (found == object_.end()) {
            return true;
        }
        if (!found->is_boolean()) {
            error_ = Quoted(key) + " must be true or false";
            return false;
        }
        out = found->get<bool>();
        return true;
    }
    /// A list member (empty when absent); null when present with another type.
    const JsonValue* List(const char* key) {
        // Static, so that the pointer handed out for an absent list stays valid after the call.
        static const JsonValue kEmpty = JsonValue::array();
        const auto found = object_.find(key);
        if (found == object_.end()) {
            return &kEmpty;
        }
        if (!found->is_array()) {
            error_ = Quoted(key) + " must be a list";
            return nullptr;
        }
        // Points into the parsed document, so it is usable only while that document lives.
        return &*found;
    }

private:
    const JsonValue& object_;
    std::string& error_;
};

} // namespace

/// Builds an ActionAsset from its document; every error names where it is.
class ActionDocumentReader {
public:
    // Returns null with `error` set at the first fault; on success `error` is left untouched. The
    // half-built asset is owned here, so a refusal also destroys what was read so far.
    std::unique_ptr<ActionAsset> Read(std::string_view text, std::string& error) {
        JsonValue document;
        try {
            document = JsonValue::parse(text);
        } catch (const JsonValue::parse_error& parseError) {
            // nlohmann reports malformed text only by exception; nothing has been built yet.
            error = "input actions: invalid JSON (" + std::string(parseError.what()) + ")";
            return nullptr;
        }
        auto asset = std::unique_ptr<ActionAsset>(new ActionAsset());
        if (!document.is_object()) {
            error = "input actions: the definition must be a JSON object";
            return nullptr;
        }
        Members top(document, error_);
        if (!top.OnlyThese({"name", "maps", "controlSchemes"}) || !top.Text("name", asset->name_)) {
            return Refuse(error, "");
        }
        // Later messages carry the asset's name; a fault in the top-level members or the name
        // itself is reported without it.
        where_ = "input actions " + Quoted(asset->name_);
        const JsonValue* maps = top.List("maps");
        // Looked up only when "maps" was good, so that a second fault cannot overwrite the reason
        // for the first.
        const JsonValue* schemes = maps != nullptr ? top.List("controlSchemes") : nullptr;
        if (maps == nullptr || schemes == nullptr) {
            return Refuse(error, "");
        }
        for (std::size_t i = 0; i < schemes->size(); ++i) {
            if (!ReadScheme((*schemes)[i], *asset)) {
                // Places count from 1, so the entry at index 0 is reported as "control scheme 1".
                return Refuse(error, "control scheme " + std::to_string(i + 1));
            }
        }
        for (std::size_t i = 0; i < maps->size(); ++i) {
            if (!ReadMap((*maps)[i], *asset)) {
                // ReadMap leaves mapWhere_ empty when it fails before the map's name is known. A
                // second map without a name is then reported by position, as "map 2".
                return Refuse(error, mapWhere_.empty() ? "map " + std::to_string(i + 1) : mapWhere_);
            }
        }
        // Has to come after the loop, since it walks the asset's maps and looks up their bindings
        // by index.
        asset->RefreshActiveBindings();
        return asset;
    }

private:
    // Joins place and reason. With a place of "map 2" and error_ "must be a JSON object", the text
    // ends in ", map 2: must be a JSON object". Returns null so that callers can refuse and return
    // in one statement.
    std::unique_ptr<ActionAsset> Refuse(std::string& error, const std::string& place) {
        error = where_ + (place.empty() ? "" : ", " + place) + ": " + error_;
        return nullptr;
    }

    // Adds the scheme to the asset only after all of its members and devices were read.
    bool ReadScheme(const JsonValue& json, ActionAsset& asset) {
        if (!json.is_object()) {
            error_ = "must be a JSON object";
            return false;
        }
        ControlScheme scheme;
        Members members(json, error_);
        if (!members.OnlyThese({"name", "bindingGroup", "devices"}) || !members.Text("name", scheme.name, true) ||
            !members.Text("bindingGroup", scheme.bindingGroup)) {
            return false;
        }
        const JsonValue* devices = members.List("devices");
        if (devices == nullptr) {
            return false;
        }
        for (const JsonValue& device : *devices) {
            std::string path;
            // Both flags are read into this one local: they are checked to be true or false, but
            // only the device path is stored.
            bool flag = false;
            Members deviceMembers(device, error_);
            if (!device.is_object() || !deviceMembers.OnlyThese({"devicePath", "isOptional", "isOR"}) ||
                !deviceMembers.Text("devicePath", path, true) || !deviceMembers.Flag("isOptional", flag) ||
                !deviceMembers.Flag("isOR", flag)) {
                // For a non-object the condition above stops at its first test, before anything
                // sets error_. In the other cases the member reader has already given the reason,
                // which must be kept.
                if (!device.is_object()) {
                    error_ = "a device must be a JSON object";
                }
                return false;
            }
            scheme.devices.push_back(path);
        }
        asset.controlSchemes_.push_back(std::move(scheme));
        return true;
    }

    // Reads one map with its actions and bindings, and hands it to the asset only when complete.
    // On failure mapWhere_ tells Read how far it got.
    bool ReadMap(const JsonValue& json, ActionAsset& asset) {
        // Otherwise a fault before this map's name is read would be reported under the name of the
        // map before it.
        mapWhere_.clear();
        if (!json.is_object()) {
            error_ = "must be a JSON object";
            return false;
        }
        Members members(json, error_);
        std::string name;
        std::string id;
        if (!members.OnlyThese({"name", "id", "actions", "bindings"}) || !members.Text("name", name, true) ||
            !members.Text("id", id)) {
            return false;
        }
        mapWhere_ = "map " + Quoted(name);
        // FindMap ignores case in names and also compares ids, so "Player" after "player" is
        // refused, and so is a name equal to an earlier map's id.
        if (asset.FindMap(name) != nullptr) {
            error_ = "a second map of this name";
            return false;
        }
        auto map = std::make_unique<ActionMap>(name, id);
        // A plain back pointer. It stays right when Read returns the asset, because the unique_ptr
        // moves and the asset does not.
        map->asset_ = &asset;
        const JsonValue* actions = members.List("actions");
        const JsonValue* bindings = actions != nullptr ? members.List("bindings") : nullptr;
        if (actions == nullptr || bindings == nullptr) {
            return false;
        }
        // Actions must all be in the map before the first binding is read, since ReadBinding looks
        // up the action it feeds.
        for (std::size_t i = 0; i < actions->size(); ++i) {
            if (!ReadAction((*actions)[i], *map)) {
                mapWhere_ += ", action " + std::to_string(i + 1);
                return false;
            }
        }
        // A composite may not continue into another map: a part that comes first in this map's
        // bindings is refused.
        composite_ = nullptr;
        for (std::size_t i = 0; i < bindings->size(); ++i) {
            // The index passed on is also the binding's position in the map's own list, because
            // each one read is appended and a failure ends the map.
            if (!ReadBinding((*bindings)[i], static_cast<int>(i), *map)) {
                mapWhere_ += ", binding " + std::to_string(i + 1);
                return false;
            }
        }
        asset.maps_.push_back(std::move(map));
        return true;
    }

    bool ReadAction(const JsonValue& json, ActionMap& map) {
        if (!json.is_object()) {
            error_ = "must be a JSON object";
            return false;
        }
        Members members(json, error_);
        std::string name;
        std::string type;
        std::string id;
        std::string expected;
        std::string processors;
        std::string interactions;
        bool initialStateCheck = false;
        if (!members.OnlyThese({"name", "type", "id", "expectedControlType", "processors", "interactions",
                                "initialStateCheck"}) ||
            !members.Text("name", name, true) || !members.Text("type", type, true) || !members.Text("id", id) ||
            !members.Text("expectedControlType", expected) || !members.Text("processors", processors) ||
            !members.Text("interactions", interactions) || !members.Flag("initialStateCheck", initialStateCheck)) {
            return false;
        }
        // The type is compared ignoring case, so "button" and "Button" give the same action type.
        std::optional<ActionType> actionType;
        if (SameIgnoringCase(type, "Value")) {
            actionType = ActionType::Value;
        } else if (SameIgnoringCase(type, "Button")) {
            actionType = ActionType::Button;
        } else {
            error_ = Quoted(name) + ": unknown action type " + Quoted(type) + " (Value or Button)";
            return false;
        }
        if (!Unsupported(processors, interactions) || !NameFree(map, name)) {
            // Both checks leave a bare reason in error_, so the action's name is put in front of
            // it here.
            error_ = Quoted(name) + ": " + error_;
            return false;
        }
        auto action = std::make_unique<ControlAction>(name, *actionType);
        action->id_ = id;
        action->expectedControlType_ = expected;
        action->initialStateCheck_ = initialStateCheck;
        // The map is held by a unique_ptr, so this pointer survives the map being moved into the
        // asset.
        action->map_ = &map;
        map.actions_.push_back(std::move(action));
        return true;
    }

    // Reads a plain binding, a composite or a part of one. A plain binding and a composite each
    // add a source to the action; a part fills in the source of its composite. All three need a
    // path and an action that the map has.
    bool ReadBinding(const JsonValue& json, int index, ActionMap& map) {
        if (!json.is_object()) {
            error_ = "must be a JSON object";
            return false;
        }
        ActionBinding binding;
        Members members(json, error_);
        if (!members.OnlyThese({"name", "id", "path", "interactions", "processors", "groups", "action", "isComposite",
                                "isPartOfComposite"}) ||
            !members.Text("name", binding.name) || !members.Text("id", binding.id) ||
            !members.Text("path", binding.path, true) || !members.Text("interactions", binding.interactions) ||
            !members.Text("processors", binding.processors) || !members.Text("groups", binding.groups) ||
            !members.Text("action", binding.action, true) || !members.Flag("isComposite", binding.isComposite) ||
            !members.Flag("isPartOfComposite", binding.isPartOfComposite)) {
            return false;
        }
        if (!Unsupported(binding.processors, binding.interactions)) {
            return false;
        }
        ControlAction* action = map.FindAction(binding.action);
        if (action == nullptr) {
            error_ = "the map has no action " + Quoted(binding.action);
            return false;
        }
        bool ok = false;
        if (binding.isComposite && binding.isPartOfComposite) {
            error_ = "a binding is a composite or a part of one, not both";
        } else if (binding.isComposite) {
            ok = ReadComposite(binding, index, *action);
        } else if (binding.isPartOfComposite) {
            ok = ReadPart(binding, index, *action);
        } else {
            // A plain binding closes the open composite. In the order composite, negative, plain,
            // positive, the positive part is refused.
            composite_ = nullptr;
            const std::optional<InputControl> control = Control(binding.path);
            if (control) {
                ControlAction::Source source;
                source.control = *control;
                source.bindingIndex = index;
                action->sources_.push_back(source);
                ok = true;
            }
        }
        // Indices are recorded for composites and parts too, and the binding is appended in the
        // same step, so that the index and the position in the list stay equal.
        if (ok) {
            action->bindingIndices_.push_back(index);
            map.bindings_.push_back(std::move(binding));
        }
        return ok;
    }

    bool ReadComposite(const ActionBinding& binding, int index, ControlAction& action) {
        // Tested before the name, so that "1DAxis(x=1)" is refused for its settings and not as an
        // unknown composite.
        if (binding.path.find('(') != std::string::npos) {
            error_ = "composite " + Quoted(binding.path) + ": only the default settings are supported";
            return false;
        }
        if (!SameIgnoringCase(binding.path, "1DAxis")) {
            error_ = "unknown composite " + Quoted(binding.path) + " (1DAxis)";
            return false;
        }
        // The source starts without controls; the parts that follow add them.
        ControlAction::Source source;
        source.composite = true;
        source.bindingIndex = index;
        action.sources_.push_back(source);
        // Opens the composite: parts are accepted until a plain binding, another composite or the
        // next map replaces or clears this.
        composite_ = &action;
        return true;
    }

    // Adds a control to the open composite's source. A composite at index 0 followed by negative
    // at 1 and positive at 2 gives one source with bindingIndex 0, negativeIndex 1 and
    // positiveIndex 2.
    bool ReadPart(const ActionBinding& binding, int index, ControlAction& action) {
        if (composite_ == nullptr) {
            error_ = "a composite part must follow its composite";
            return false;
        }
        if (composite_ != &action) {
            error_ = "a part of a composite of " + Quoted(composite_->name()) + " feeds " + Quoted(action.name());
            return false;
        }
        // The last source is the open composite's, since a plain binding would have cleared
        // composite_ and a new composite would have replaced it. The test above that the action is
        // the same one is needed for this too.
        ControlAction::Source& source = action.sources_.back();
        const bool negative = SameIgnoringCase(binding.name, "negative");
        if (!negative && !SameIgnoringCase(binding.name, "positive")) {
            error_ = "unknown part " + Quoted(binding.name) + " of a 1DAxis (negative, positive)";
            return false;
        }
        // The parts may come in either order, and neither is required, but each may be given once.
        bool& has = negative ? source.hasNegative : source.hasPositive;
        if (has) {
            error_ = "a second " + Quoted(binding.name) + " part";
            return false;
        }
        const std::optional<InputControl> control = Control(binding.path);
        if (!control) {
            return false;
        }
        // Set only after the path was understood, so a marked side has a control.
        has = true;
        (negative ? source.negative : source.positive) = *control;
        (negative ? source.negativeIndex : source.positiveIndex) = index;
        return true;
    }

    // Turns a path into a control; when it is empty, error_ already holds the reason.
    std::optional<InputControl> Control(const std::string& path) {
        std::optional<InputControl> control = InputControl::FromPath(path);
        if (!control) {
            error_ = "unknown control path " + Quoted(path);
        }
        return control;
    }

    // True means that nothing unsupported is asked for, that is, both texts are empty. False sets
    // error_.
    bool Unsupported(const std::string& processors, const std::string& interactions) {
        if (!processors.empty() || !interactions.empty()) {
            error_ = "processors and interactions are not supported (they must be \"\")";
            return false;
        }
        return true;
    }

    bool NameFree(const ActionMap& map, const std::string& name) {
        if (map.FindAction(name) != nullptr) {
            error_ = "a second action of this name";
            return false;
        }
        return true;
    }

    // Start of each message; Read adds the asset's name once it is known.
    std::string where_ = "input actions";
    // Place of the map being read, extended with the action or binding number when one of them
    // fails.
    std::string mapWhere_;
    // The reason alone, without the place; Refuse puts the two together.
    std::string error_;
    ControlAction* composite_ = nullptr; // the action of the composite whose parts may follow
};

std::unique_ptr<ActionAsset> ActionAsset::FromJson(std::string_view text, std::string& error) {
    // A new reader for each text, because its place, reason and open composite are not reset
    // between reads.
    return ActionDocumentReader().Read(text, error);
}

// Runs while the maps still exist, as members are destroyed after the destructor's body.
ActionAsset::~ActionAsset() { Disable(); }

// Returns the first map that fits by name, ignoring case, or by exact id. Maps without an id are
// left out of the id comparison, or an empty search text would find them.
ActionMap* ActionAsset::FindMap(std::string_view nameOrId) const {
    for (const auto& map : maps_) {
        if (SameIgnoringCase(map->name(), nameOrId) || (!map->id().empty() && map->id() == nameOrId)) {
            return map.get();
        }
    }
    return nullptr;
}

// True as soon as one map is enabled; false for an asset without maps.
bool ActionAsset::enabled() const {
    return std::any_of(maps_.begin(), maps_.end(), [](const auto& map) { return map->enabled(); });
}

// Lists the bindings map by map, in the order FindBinding counts them, so an index from there
// picks the same binding here.
std::vector<const ActionBinding*> ActionAsset::bindings() const {
    std::vector<const ActionBinding*> all;
    for (const auto& map : maps_) {
        for (const ActionBinding& binding : map->bindings()) {
            all.push_back(&binding);
        }
    }
    return all;
}

ControlAction* ActionAsset::FindAction(std::string_view actionNameOrId) const {
    // Splits at the first slash: "Player/Jump" looks for "Jump" in the map "Player" and does not
    // go on to other maps when it is missing there. Without a slash, the first map that has the
    // action wins.
    const std::size_t slash = actionNameOrId.find('/');
    if (slash != std::string_view::npos) {
        const ActionMap* map = FindMap(actionNameOrId.substr(0, slash));
        return map != nullptr ? map->FindAction(actionNameOrId.substr(slash + 1)) : nullptr;
    }
    for (const auto& map : maps_) {
        if (ControlAction* action = map->FindAction(actionNameOrId)) {
            return action;
        }
    }
    return nullptr;
}

// The index runs on across maps: after a first map with 3 bindings, the second binding of the next
// map is 4. When nothing matches, the result is -1 and `action` is null.
int ActionAsset::FindBinding(const BindingMask& mask, ControlAction*& action) const {
    action = nullptr;
    int index = 0;
    for (const auto& map : maps_) {
        for (const ActionBinding& binding : map->bindings()) {
            if (mask.Matches(binding)) {
                action = map->FindAction(binding.action);
                return index;
            }
            ++index;
        }
    }
    return -1;
}

// An empty optional lifts the mask. The sources hold the outcome of the last refresh, so it must
// be redone here.
void ActionAsset::SetBindingMask(std::optional<BindingMask> mask) {
    bindingMask_ = std::move(mask);
    RefreshActiveBindings();
}

// An empty optional lets all devices take part, while an empty list lets none, which switches off
// everything but the composites' own entries.
void ActionAsset::SetDevices(std::optional<std::vector<std::string>> devices) {
    devices_ = std::move(devices);
    RefreshActiveBindings();
}

// Follows the back pointers set while reading, so no list is searched.
bool ActionAsset::Contains(const ControlAction& action) const {
    const ActionMap* map = action.actionMap();
    return map != nullptr && map->asset() == this;
}

void ActionAsset::Enable() {
    for (const auto& map : maps_) {
        map->Enable();
    }
}

void ActionAsset::Disable() {
    for (const auto& map : maps_) {
        map->Disable();
    }
}

std::vector<ControlAction*> ActionAsset::actions() const {
    std::vector<ControlAction*> all;
    for (const auto& map : maps_) {
        for (const auto& action : map->actions()) {
            all.push_back(action.get());
        }
    }
    return all;
}

// The mask and the device list must both let the binding through; one that is not set lets
// everything through.
bool ActionAsset::TakesPart(const ActionBinding& binding) const {
    if (bindingMask_ && !bindingMask_->Matches(binding)) {
        return false;
    }
    if (!devices_) {
        return true;
    }
    const std::string_view device = InputControl::DeviceOf(binding.path);
    return std::any_of(devices_->begin(), devices_->end(),
                       [device](const std::string& allowed) { return SameIgnoringCase(allowed, device); });
}

// Works out the flags of each source anew from the current mask and devices, so it can be repeated
// in any state.
void ActionAsset::RefreshActiveBindings() {
    for (const auto& map : maps_) {
        const std::vector<ActionBinding>& all = map->bindings();
        auto takesPart = [&](int index) {
            // The sign is tested before the cast, which would turn a negative index into a huge
            // one. An index outside the list counts as not taking part.
            return index >= 0 && static_cast<std::size_t>(index) < all.size() &&
                   TakesPart(all[static_cast<std::size_t>(index)]);
        };
        for (const auto& action : map->actions()) {
            for (ControlAction::Source& source : action->sources_) {
                // A composite's own entry names no device; its parts decide for themselves.
                source.active = source.composite || takesPart(source.bindingIndex);
                // The two sides are judged separately, so a composite with parts on two devices
                // can keep one side when only one device is allowed.
                source.negativeActive = takesPart(source.negativeIndex);
                source.positiveActive = takesPart(source.positiveIndex);
            }
        }
    }
}

// Both conditions must hold when set; a mask with neither matches every binding.
bool BindingMask::Matches(const ActionBinding& binding) const {
    if (path && !SameIgnoringCase(*path, binding.path)) {
        return false;
    }
    if (groups) {
        std::string_view rest = binding.groups;
        while (true) {
            const std::size_t semicolon = rest.find(';');
            // The mask's text is compared whole with each piece between semicolons. For
            // "Keyboard;Gamepad" and the mask "gamepad", the first piece fails, 9 characters are
            // dropped and "Gamepad" matches. Without a semicolon left, substr takes all of the
            // rest, so the last piece is compared too.
            if (SameIgnoringCase(rest.substr(0, semicolon), *groups)) {
                return true;
            }
            if (semicolon == std::string_view::npos) {
                return false;
            }
            rest.remove_prefix(semicolon + 1);
        }
    }
    return true;
}
