/*
 * Turns a folder of JSON files into assets, template objects and scenes. Templates and scenes are
 * first built from an outline of the text; if that fails, the objects made are destroyed and the
 * text is parsed as a document, which either works or gives the error to report. One reader per
 * file creates the objects, then fills component fields, and the references it resolves may load
 * further files through the same GameData. Loaded assets and templates are kept by name, and a
 * stack of files in progress stops loops. Open must succeed before assets or templates load.
 */
#include "platform/data/GameData.h"

#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/JsonText.h"
#include "platform/data/ObjectOutline.h"
#include "platform/math/Rotation.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/services/MessageText.h"
#include "platform/services/TextFile.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <unordered_map>
#include <unordered_set>

// One file while it is being read. Readers keep pointers into the document, so it has to stay in
// place and unchanged until the reader using it is done.
struct GameData::DataFile {
    // The file's name as error lines show it; set before the text is read, so that a failed read
    // can be reported too.
    std::string label;
    // Kept beside the parsed document, because the line and column of a faulty value are worked
    // out from the text.
    std::string text;
    // Filled by ParseDataText; a file built from its outline leaves it unset.
    Json json;
};

namespace {

// Accepts names such as "cars/red": parts joined by single slashes, with no part that is empty,
// "." or "..". Both names from data files and names from callers pass through here before they
// become part of a path.
bool ValidResourceName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The bound includes the end of the name so that a trailing slash is caught: for "a/" the
    // second round starts at 2, equal to the size, finds an empty part and refuses the name.
    while (start <= name.size()) {
        const std::size_t slash = name.find('/', start);
        const std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos
                                                                                           : slash - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

// One error line about a data file: its name, the line and column where `at` starts (when given),
// and the message.
std::string ErrorAt(const GameData::DataFile& file, const Json* at, const std::string& message) {
    // The place can be given when `at` is a value inside this file's own document; with null, or
    // when no offset is found, the line has just the file name and the message.
    std::optional<std::size_t> offset;
    if (at != nullptr) {
        offset = OffsetOfValue(file.text, file.json, *at);
    }
    if (!offset) {
        return file.label + ": " + message;
    }
    JsonTextError place = PlaceOf(file.text, *offset);
    place.message = message;
    return place.Format(file.label);
}

} // namespace

/// Reads one data file into template objects or an asset, resolving its references.
class DataFileReader : public ReferenceResolver {
public:
    // A reader serves one file: its roots, pending components, path index and counts all belong to
    // that file. It holds references, so the data, the world and the file must outlive it.
    DataFileReader(GameData& data, World& world, const GameData::DataFile& file)
        : data_(data), world_(world), file_(file) {}

    /// Builds the objects of a list; on failure the error is set and the caller discards the roots.
    bool BuildRoots(const Json& objects, std::vector<SceneObject*>& roots) {
        if (!objects.is_array()) {
            return Fail(&objects, "", "\"objects\" must be a list of objects");
        }
        // The objects become roots in list order, which also decides which of two roots with the
        // same name a path finds first.
        for (const Json& object : objects) {
            if (BuildObject(object, nullptr) == nullptr) {
                return false;
            }
        }
        if (!ReadPendingFields()) {
            return false;
        }
        // The caller's list is set on success alone; after a failure the objects made so far are
        // reached through CreatedRoots.
        roots = roots_;
        return true;
    }

    /// Builds one object hierarchy (a template file); null on failure.
    SceneObject* BuildSingle(const Json& object) {
        // A null result does not mean that nothing was created: the root is recorded before its
        // members and children are read, so the caller still has to discard CreatedRoots.
        SceneObject* built = BuildObject(object, nullptr);
        if (built == nullptr || !ReadPendingFields()) {
            return nullptr;
        }
        return built;
    }

    /// Builds the objects of a file's outline, in the order the JSON path builds them; false on
    /// failure (the caller discards the roots). The error has no place: the outline has no
    /// document to point into, so a failed file is read again the thorough way to explain it.
    bool BuildOutline(const ObjectOutline& outline) {
        // Holds the object made for each record under the record's index, which is how a later
        // record finds its parent.
        std::vector<SceneObject*> built(outline.objects.size(), nullptr);
        for (std::size_t i = 0; i < outline.objects.size(); ++i) {
            const ObjectOutline::Object& record = outline.objects[i];
            // This needs parents to come before their children in the outline: the parent's entry
            // is still null until its own record has been built.
            SceneNode* parent = record.parent == ObjectOutline::kNoParent ? nullptr : &built[record.parent]->Node();
            const ObjectMembers members{nullptr,
                                        nullptr,
                                        record.name.empty() ? nullptr : &record.name,
                                        PresentMember(record.templateName),
                                        PresentMember(record.active),
                                        PresentMember(record.layer),
                                        PresentMember(record.position),
                                        PresentMember(record.rotation),
                                        record.positionRead ? &*record.positionRead : nullptr,
                                        record.rotationRead ? &*record.rotationRead : nullptr};
            // Place keeps a reference to the name, so the string has to be a local that lives as
            // long as the place does.
            const std::string name = NameOf(members);
            const Place place{parent, name};
            built[i] = MakeObject(members, place, record.depth);
            if (built[i] == nullptr) {
                return false;
            }
            // Components of all objects lie in one flat list, and an object owns a run of it:
            // first 4 with count 2 means entries 4 and 5. Members of a component are found the
            // same way.
            for (std::size_t c = record.firstComponent; c < record.firstComponent + record.componentCount; ++c) {
                const ObjectOutline::Component& component = outline.components[c];
                const std::span<const ObjectOutline::Member> componentMembers(
                    outline.members.data() + component.firstMember, component.memberCount);
                if (!AttachComponent(*built[i], place, nullptr, nullptr, &component.typeName, componentMembers)) {
                    return false;
                }
            }
        }
        // The pending components hold spans into the outline's member list, so the fields must be
        // read while the outline is still alive.
        return ReadPendingFields();
    }

    /// Every top-level object this reader created, complete or not: what a failed read must discard.
    const std::vector<SceneObject*>& CreatedRoots() const { return roots_; }

    /// Objects this reader built and how deep they nest, those of the templates it instanced included.
    GameData::TemplateSize Size() const { return {objectCount_, deepest_}; }

    /// Fills an asset's fields from its file.
    bool ReadAsset(const Json& json, DataAsset& asset) {
        const TypeInfo& type = asset.Type();
        // The caller has already checked that the document is an object with a "type". No object
        // owns an asset's fields, so the owner is null and error lines carry no object path.
        for (const auto& [key, value] : json.items()) {
            if (key == "type") {
                continue;
            }
            if (!ReadField(type, static_cast<void*>(&asset), key, value, nullptr)) {
                return false;
            }
        }
        return true;
    }

    // Meaningful after a build or read has failed; it holds the finished line, file name included.
    const std::string& Error() const { return error_; }

    // Takes {"template": name} or a path of names within this file. The template form gives the
    // shared template root itself, not a copy, and may load another file. An asset's reader builds
    // no objects, so in an asset file just the template form can succeed.
    SceneObject* ResolveObject(const Json& reference, std::string& error) override {
        if (reference.is_object() && reference.size() == 1 && reference.contains("template") &&
            reference["template"].is_string()) {
            return data_.LoadTemplate(reference["template"].get<std::string>(), error);
        }
        if (!reference.is_string()) {
            error = "a reference is an object path or {\"template\": name}";
            return nullptr;
        }
        // The path index covers the objects as they stand at the first lookup, which is after the
        // whole file has been built.
        const std::string& path = reference.get_ref<const std::string&>();
        SceneObject* found = FindByPath(path);
        if (found == nullptr) {
            error = "no object " + Quoted(path) + " in this file";
        }
        return found;
    }

    // Finds the object first, then a component of the wanted type on it. Both reference forms
    // work, so a component of a template can be named through {"template": name}.
    SceneComponent* ResolveComponent(const Json& reference, const TypeInfo& type, std::string& error) override {
        SceneObject* object = ResolveObject(reference, error);
        if (object == nullptr) {
            return nullptr;
        }
        SceneComponent* component = object->FindComponent(type);
        if (component == nullptr) {
            // A template reference has no path to show, so the object's own name stands in for it.
            error = "object " + Quoted(reference.is_string() ? reference.get<std::string>() : object->name) +
                    " has no " + type.name;
        }
        return component;
    }

    // Goes through the shared asset store, so two references to one name give the same instance.
    // Loading may recurse into further files, where EnterFile catches an asset that leads back to
    // itself.
    std::shared_ptr<DataAsset> ResolveAsset(const Json& reference, const TypeInfo& type, std::string& error) override {
        if (!reference.is_string()) {
            error = "an asset is named by a string";
            return nullptr;
        }
        const std::string name = reference.get<std::string>();
        std::shared_ptr<DataAsset> asset = data_.LoadAsset(name, error);
        if (!asset) {
            return nullptr;
        }
        // The store is keyed by name alone, so an asset that loaded well can still be the wrong
        // type for this field; it stays in the store for fields that do accept it.
        if (!asset->Type().IsA(type)) {
            error = "asset " + Quoted(name) + " is a " + asset->Type().name + ", not a " + type.name;
            return nullptr;
        }
        return asset;
    }

private:
    // A component whose fields are read once every object exists: from its JSON when the file
    // was read as a document, else from the outline's members.
    struct PendingComponent {
        // The component was attached while its object was built; its fields keep their initial
        // values until ReadPendingFields reaches it.
        SceneComponent* component;
        SceneObject* object;
        // The component's JSON object inside the file's document, or null when the outline
        // supplied the members. This pointer decides which of the two sources is read.
        const Json* document;
        // A view into the outline, which owns the members; empty for a component read from the
        // document.
        std::span<const ObjectOutline::Member> outlineMembers;
    };

    // The object's path of names from the top of the file, for messages.
    static std::string PathOf(const SceneObject* object) {
        // Null stands for "no object", as for asset fields, and gives an empty path, which Fail
        // then leaves out of the message.
        if (object == nullptr) {
            return {};
        }
        std::string path = object->name;
        // Walks up from the object and puts each parent's name in front: "Wheel", then
        // "Body/Wheel", then "Car/Body/Wheel".
        for (const SceneNode* node = object->Node().parent(); node != nullptr; node = node->parent()) {
            path = node->Object().name + "/" + path;
        }
        return path;
    }

    // One line: the file, the line and column of the value at fault, the object and what is wrong.
    bool Fail(const Json* at, const std::string& objectPath, const std::string& message) {
        // Returning false lets callers that report success as a bool return this call directly;
        // callers that return a pointer call it and then return null.
        error_ = ErrorAt(file_, at, objectPath.empty() ? message : "object " + Quoted(objectPath) + ": " + message);
        return false;
    }

    // References are resolved through an index of the file's paths, built at the first one. It
    // answers as World::FindObjectByPath walks a path: the first root of the name whose first child
    // of each next name leads all the way, so only the first child of a name is indexed.
    SceneObject* FindByPath(const std::string& path) {
        // Building the index at the first reference spares files without path references the cost.
        // The flag, not an empty map, marks it as done, since a file without objects has an empty
        // index too.
        if (!pathsIndexed_) {
            pathsIndexed_ = true;
            paths_.reserve(objectCount_);
            std::string prefix;
            for (SceneObject* root : roots_) {
                IndexPaths(root->Node(), prefix);
            }
        }
        const auto found = paths_.find(path);
        return found != paths_.end() ? found->second : nullptr;
    }

    // One string serves the whole walk: the node's name is appended, its children extend it
    // further, and the end of the method cuts it back to the length it had on entry.
    void IndexPaths(SceneNode& node, std::string& path) {
        const std::size_t length = path.size();
        if (length > 0) {
            path += '/';
        }
        path += node.Object().name;
        // An existing entry wins, so the first root of a name comes first. If two roots are named
        // "Car" and just the second has a child "Door", "Car" gives the first root and "Car/Door"
        // the second one's child.
        paths_.try_emplace(path, &node.Object());
        for (std::size_t i = 0; i < node.childCount(); ++i) {
            SceneNode& child = *node.GetChild(i);
            // Of two sibling children named "Wheel", the second is skipped with everything below
            // it, so "Car/Wheel/Bolt" is not found when just the second wheel has a bolt.
            if (!EarlierChildNamed(node, i, child.Object().name)) {
                IndexPaths(child, path);
            }
        }
        path.resize(length);
    }

    // True when a child before the i-th has this name. Objects have few children, and a set per
    // object would cost more than the walk.
    static bool EarlierChildNamed(SceneNode& node, std::size_t i, const std::string& name) {
        // The cost grows with the square of the number of children, as this runs once for each
        // child of a node.
        for (std::size_t earlier = 0; earlier < i; ++earlier) {
            if (node.GetChild(earlier)->Object().name == name) {
                return true;
            }
        }
        return false;
    }

    // Reads {"x", "y", "z"} or [x, y, z] and leaves `out` untouched on failure, so it can be given
    // an object's position directly. The detailed error is dropped: callers give their own
    // message.
    static bool ReadVec3(const Json& json, Vec3& out) {
        FieldReadContext context;
        return FieldCodec<Vec3>::FromJson(json, out, context);
    }

    // Where an object of the file goes: its parent and name; its path is made only for messages.
    struct Place {
        // Null for a top-level object.
        SceneNode* parent;
        // A reference, so the string must outlive the place.
        const std::string& name;
        std::string Path() const {
            return parent == nullptr ? name : PathOf(&parent->Object()) + "/" + name;
        }
    };

    // Refuses the object that would take the file past the number of objects it may build.
    bool Count(const Json* at, const Place& place, std::size_t objects) {
        // A template instance adds the template's whole count: three instances of a 40-object
        // template add 120. The check runs before the objects are made, so an oversized template
        // is refused without being cloned.
        objectCount_ += objects;
        if (objectCount_ > GameData::kMaxObjectsPerFile) {
            return Fail(at, place.Path(),
                        "the file builds more than " + std::to_string(GameData::kMaxObjectsPerFile) +
                            " objects (templates' objects included)");
        }
        return true;
    }

    // Refuses an object whose hierarchy would reach deeper than objects may nest.
    bool Deepen(const Json* at, const Place& place, std::size_t depth) {
        // The deepest level is kept for Size, where a file that instances this one as a template
        // picks it up. Levels count from 1 at the top of the file.
        deepest_ = std::max(deepest_, depth);
        // Since MakeObject checks this before BuildObject goes on to the children, the limit also
        // bounds how far BuildObject calls itself.
        if (depth > GameData::kMaxObjectDepth) {
            return Fail(at, place.Path(),
                        "objects nest deeper than " + std::to_string(GameData::kMaxObjectDepth) +
                            " levels (templates' objects included)");
        }
        return true;
    }

    // The members of an object that the object itself is made from (components and children are
    // built after it); `json` is the whole object when it was read as a document.
    struct ObjectMembers {
        // Null when the object comes from an outline; then errors have no place and the check for
        // unknown members is skipped.
        const Json* json;
        const Json* name;
        // The name read already (instead of the JSON above).
        const std::string* nameRead;
        // Being present is what makes the object a template instance, even before its value is
        // known to be a string.
        const Json* templateName;
        const Json* active;
        const Json* layer;
        const Json* position;
        const Json* rotation;
        // A position or rotation read already (instead of the JSON above).
        const Vec3* positionRead;
        // Euler angles in degrees, as in the JSON, not yet a rotation.
        const Vec3* rotationRead;
    };

    // An instance without a name takes its template's: {"template": "Wheel"} gives an object named
    // "Wheel". An empty result means there is no usable name, which MakeObject refuses.
    static std::string NameOf(const ObjectMembers& members) {
        if (members.nameRead != nullptr) {
            return *members.nameRead;
        }
        if (members.name != nullptr && members.name->is_string()) {
            return members.name->get<std::string>();
        }
        if (members.templateName != nullptr && members.templateName->is_string()) {
            return members.templateName->get<std::string>();
        }
        return {};
    }

    // The pointer leads into the document itself, as error places need; null means the member is
    // absent.
    static const Json* MemberOf(const Json& json, std::string_view key) {
        const auto found = json.find(key);
        return found != json.end() ? &*found : nullptr;
    }

    // Builds one object and, through itself, everything below it. Components are attached here but
    // their fields stay unread until ReadPendingFields, so a finished hierarchy is not yet a
    // complete one.
    SceneObject* BuildObject(const Json& json, SceneNode* parent, std::size_t depth = 1) {
        if (!json.is_object()) {
            Fail(&json, parent != nullptr ? PathOf(&parent->Object()) : std::string(),
                 "an object must be a JSON object");
            return nullptr;
        }
        const ObjectMembers members{&json,
                                    MemberOf(json, "name"),
                                    nullptr,
                                    MemberOf(json, "template"),
                                    MemberOf(json, "active"),
                                    MemberOf(json, "layer"),
                                    MemberOf(json, "position"),
                                    MemberOf(json, "rotation"),
                                    nullptr,
                                    nullptr};
        const std::string name = NameOf(members);
        const Place place{parent, name};
        SceneObject* object = MakeObject(members, place, depth);
        // MakeObject has already refused "components" and "children" on an instance, so nothing is
        // left to build for it.
        if (object == nullptr || members.templateName != nullptr) {
            return object;
        }

        if (const auto components = json.find("components"); components != json.end()) {
            if (!components->is_array()) {
                Fail(&*components, place.Path(), "\"components\" must be a list");
                return nullptr;
            }
            for (const Json& componentJson : *components) {
                // Both pointers stay null for an entry that is not an object or whose type is not
                // a string, and AttachComponent then reports the missing type.
                const Json* typeMember = componentJson.is_object() ? MemberOf(componentJson, "type") : nullptr;
                const std::string* typeName =
                    typeMember != nullptr && typeMember->is_string() ? &typeMember->get_ref<const std::string&>() : nullptr;
                if (!AttachComponent(*object, place, &componentJson, typeMember, typeName, {})) {
                    return nullptr;
                }
            }
        }
        if (const auto children = json.find("children"); children != json.end()) {
            if (!children->is_array()) {
                Fail(&*children, place.Path(), "\"children\" must be a list");
                return nullptr;
            }
            // Children sit one level below this object, and the first failure ends the whole
            // build.
            for (const Json& child : *children) {
                if (BuildObject(child, &object->Node(), depth + 1) == nullptr) {
                    return nullptr;
                }
            }
        }
        return object;
    }

    // Makes an object (or a template instance) and sets what its own members say; null on failure.
    SceneObject* MakeObject(const ObjectMembers& members, const Place& place, std::size_t depth) {
        const Json* at = members.json;
        SceneNode* parent = place.parent;
        const bool isInstance = members.templateName != nullptr;
        // Checked before anything is created. The error points at the faulty name when there is
        // one, else at the object as a whole.
        if (place.name.empty()) {
            Fail(members.name != nullptr ? members.name : at,
                 parent != nullptr ? PathOf(&parent->Object()) : std::string(),
                 "an object needs a \"name\" (a non-empty string)");
            return nullptr;
        }
        // Checking the keys up front means a misspelt member is reported instead of being silently
        // ignored, and no object has been created yet when it is.
        if (at != nullptr) {
            for (const auto& [key, value] : at->items()) {
                static const std::set<std::string, std::less<>> objectKeys{
                    "name", "active", "layer", "position", "rotation", "components", "children", "template"};
                if (!objectKeys.contains(key)) {
                    Fail(&value, place.Path(), "unknown member " + Quoted(key));
                    return nullptr;
                }
                if (isInstance && (key == "components" || key == "children")) {
                    Fail(&value, place.Path(), "a template instance cannot add " + key);
                    return nullptr;
                }
            }
        }

        SceneObject* object = nullptr;
        if (isInstance) {
            const Json& templateMember = *members.templateName;
            if (!templateMember.is_string()) {
                Fail(&templateMember, place.Path(), "\"template\" must be a template name");
                return nullptr;
            }
            std::string error;
            const std::string& templateName = templateMember.get_ref<const std::string&>();
            // May read another file, and through it further templates. When it succeeds the
            // template is stored, which is why its size can be looked up by name right after.
            SceneObject* templateRoot = data_.LoadTemplate(templateName, error);
            if (templateRoot == nullptr) {
                Fail(&templateMember, place.Path(), error);
                return nullptr;
            }
            // The template's root takes this object's own level, hence the minus one: an instance
            // at level 3 of a template 2 levels deep reaches level 4, as 3 - 1 + 2.
            const GameData::TemplateSize size = data_.SizeOfTemplate(templateName);
            if (!Count(&templateMember, place, size.objects) ||
                !Deepen(&templateMember, place, depth - 1 + size.depth)) {
                return nullptr;
            }
            ClonePlacement placement;
            placement.parent = parent;
            placement.asTemplate = true;
            placement.keepName = true;
            // The template root stays as loaded and the clone is what joins this file, so the
            // members set below change this instance alone.
            object = &world_.Clone(*templateRoot, placement);
            object->name = place.name;
        } else {
            // Both limits are checked before the object exists, as for an instance.
            if (!Count(at, place, 1) || !Deepen(at, place, depth)) {
                return nullptr;
            }
            object = &world_.CreateTemplate(place.name, parent);
        }
        // Recorded before the members below are read, so that an object which then fails on, say,
        // its layer is still among those the caller discards.
        if (parent == nullptr) {
            roots_.push_back(object);
        }

        // From here on the members override what a template brought along; a member left out keeps
        // the template's value, or the new object's initial one.
        if (const Json* active = members.active; active != nullptr) {
            if (!active->is_boolean()) {
                Fail(active, place.Path(), "\"active\" must be true or false");
                return nullptr;
            }
            object->SetActive(active->get<bool>());
        }
        if (const Json* layer = members.layer; layer != nullptr) {
            // Starts out of range, so a fraction, a boolean or null, which match neither branch
            // below, end in the same error as a bad number.
            std::int64_t index = -1;
            if (layer->is_number_unsigned() || layer->is_number_integer()) {
                // Read wide, so that a huge number cannot wrap into the range.
                index = layer->is_number_unsigned() && layer->get<std::uint64_t>() > 31 ? -1 : layer->get<std::int64_t>();
            } else if (layer->is_string()) {
                index = LayerByName(layer->get_ref<const std::string&>());
            }
            if (index < 0 || index > 31) {
                Fail(layer, place.Path(), "\"layer\" must be a layer name or a number 0..31");
                return nullptr;
            }
            object->layer = static_cast<int>(index);
        }
        if (const Json* position = members.position;
            position != nullptr && !ReadVec3(*position, object->Node().localPosition)) {
            Fail(position, place.Path(), "\"position\" must be [x, y, z]");
            return nullptr;
        }
        // Read into a local first, because the file has angles while the node stores a rotation.
        if (const Json* rotation = members.rotation; rotation != nullptr) {
            Vec3 euler{0.0f};
            if (!ReadVec3(*rotation, euler)) {
                Fail(rotation, place.Path(), "\"rotation\" must be Euler angles [x, y, z] in degrees");
                return nullptr;
            }
            object->Node().localRotation = RotationFromEuler(euler);
        }
        // An outline may have read these values already, in which case no JSON stands behind them.
        if (members.positionRead != nullptr) {
            object->Node().localPosition = *members.positionRead;
        }
        if (members.rotationRead != nullptr) {
            object->Node().localRotation = RotationFromEuler(*members.rotationRead);
        }
        return object;
    }

    // Attaches a component of the type `typeText` names (null when it has none); its fields are
    // read once every object of the file exists. `at` and `typeMember` are the component's JSON
    // and its "type" when the file was read as a document, else null and its members are the
    // outline's.
    bool AttachComponent(SceneObject& object, const Place& place, const Json* at, const Json* typeMember,
                         const std::string* typeText, std::span<const ObjectOutline::Member> outlineMembers) {
        // Creates the component at once but only notes its members. Attaching every component
        // before any field is read lets a reference name a component further down the file.
        if (typeText == nullptr) {
            return Fail(at, place.Path(), "a component needs a \"type\"");
        }
        const std::string& typeName = *typeText;
        const TypeInfo* type = FindComponentType(typeName);
        if (type == nullptr || !type->isComponent) {
            return Fail(typeMember, place.Path(), "unknown component type " + Quoted(typeName));
        }
        // The type is registered but has no function to create one, so it can serve as the type of
        // a reference and not as an entry in a list of components.
        if (!type->createComponent) {
            return Fail(typeMember, place.Path(), typeName + " cannot be placed in a scene (it is abstract)");
        }
        SceneComponent& component = object.AttachComponent(*type);
        pending_.push_back({&component, &object, at, outlineMembers});
        return true;
    }

    // The registry looks types up one by one; a file names few types many times over.
    const TypeInfo* FindComponentType(const std::string& name) {
        // Unknown names are remembered as well, as null, so the lookup result still has to be
        // checked by the caller.
        if (const auto known = types_.find(name); known != types_.end()) {
            return known->second;
        }
        const TypeInfo* type = ComponentRegistry::Instance().Find(name);
        types_.emplace(name, type);
        return type;
    }

    // The type's field table gives the address inside `instance` and the reader for that field.
    // `instance` must therefore be an object of exactly the type passed; callers take the type
    // from the instance itself.
    bool ReadField(const TypeInfo& type, void* instance, const std::string& key, const Json& value,
                   const SceneObject* owner) {
        const FieldInfo* field = type.FindField(key);
        // Unknown fields are errors, so a renamed field shows up in the data files that still use
        // the old name.
        if (field == nullptr) {
            return Fail(&value, PathOf(owner), type.name + " has no field " + Quoted(key));
        }
        FieldReadContext context;
        // Lets a reference field call back into this reader, which may load other files before the
        // field is set.
        context.resolver = this;
        if (!field->ops->FromJson(value, field->In(instance), context)) {
            return Fail(&value, PathOf(owner), type.name + "." + key + ": " + context.error);
        }
        return true;
    }

    bool ReadPendingFields() {
        // Components read their fields once every object of the file exists, so references may
        // point forwards.
        for (const PendingComponent& pending : pending_) {
            // The two sources have different types but both unpack into a key and a value, so one
            // template method serves them.
            const bool read = pending.document != nullptr
                                  ? ReadComponentFields(pending, pending.document->get_ref<const Json::object_t&>())
                                  : ReadComponentFields(pending, pending.outlineMembers);
            if (!read) {
                return false;
            }
        }
        // Drops the pointers into the document or outline once they are used up. After a failure
        // they remain, but the reader is not used to build again.
        pending_.clear();
        return true;
    }

    // Reads a component's members (key and value pairs) into its fields.
    template <class Members>
    bool ReadComponentFields(const PendingComponent& pending, const Members& members) {
        SceneComponent& component = *pending.component;
        const TypeInfo& type = component.Type();
        for (const auto& [key, member] : members) {
            const Json& value = member;
            if (key == "type") {
                continue;
            }
            // "enabled" belongs to the component itself and is not looked up in the field table.
            // It takes effect at its place among the members, so fields listed after it are set
            // later.
            if (key == "enabled") {
                if (!value.is_boolean()) {
                    return Fail(&value, PathOf(pending.object), type.name + ".enabled: expected true or false");
                }
                component.SetEnabled(value.get<bool>());
                continue;
            }
            if (!ReadField(type, static_cast<void*>(&component), key, value, pending.object)) {
                return false;
            }
        }
        return true;
    }

    GameData& data_;
    World& world_;
    const GameData::DataFile& file_;
    std::string error_;
    // Top-level objects in the order they were made, including one whose build failed part way.
    std::vector<SceneObject*> roots_;
    // Components in the order they were attached, which is also the order their fields are read
    // in.
    std::vector<PendingComponent> pending_;
    // Full path to object, as "Car/Body/Wheel"; filled once by FindByPath.
    std::unordered_map<std::string, SceneObject*> paths_;
    std::unordered_map<std::string, const TypeInfo*> types_;
    bool pathsIndexed_ = false;
    // Grows by one for a plain object and by the template's total for an instance, so it also
    // counts an object that was then refused.
    std::size_t objectCount_ = 0;
    std::size_t deepest_ = 0;
};

GameData::GameData(Runtime& runtime) : runtime_(runtime) {}
GameData::~GameData() = default;

std::string GameData::DisplayName(const std::filesystem::path& file) const { return PrintableText(file.generic_string()); }

// For files that have no outline form. The parse is skipped when the text cannot be read, and the
// error is then the one from reading.
bool GameData::ReadJsonFile(const std::filesystem::path& file, DataFile& read, std::string& error) const {
    return ReadDataText(file, read, error) && ParseDataText(read, error);
}

// Kept apart from parsing so that templates and scenes can try the outline on the raw text and
// skip the document when that works.
bool GameData::ReadDataText(const std::filesystem::path& file, DataFile& read, std::string& error) const {
    read.label = DisplayName(file);
    std::string problem;
    if (!ReadTextFile(file, read.text, problem)) {
        error = read.label + ": " + problem;
        return false;
    }
    return true;
}

// Needs the label and text that ReadDataText fills in.
bool GameData::ParseDataText(DataFile& read, std::string& error) const {
    JsonTextError parseError;
    if (!ParseJsonText(read.text, read.json, parseError)) {
        error = parseError.Format(read.label);
        return false;
    }
    return true;
}

// An empty path means the name was refused and `error` says why; whether the file exists is left
// to the caller. The ending is appended, not substituted, so "v1.2" becomes "v1.2.json".
std::filesystem::path GameData::FileOf(std::string_view folder, std::string_view name, std::string& error) const {
    if (!ValidResourceName(name)) {
        error = "invalid resource name " + Quoted(name);
        return {};
    }
    std::filesystem::path file = folder_ / folder / std::filesystem::path(std::string(name) + ".json");
    return file;
}

// Reads scenes.json. The folder counts as open once the whole list has been accepted, so after a
// failure LoadAsset and ReadTemplate refuse to read files.
bool GameData::Open(const std::filesystem::path& folder, std::string& error) {
    folder_ = folder;
    open_ = false;
    sceneNames_.clear();
    DataFile list;
    if (!ReadJsonFile(folder / "scenes.json", list, error)) {
        return false;
    }
    const Json& json = list.json;
    const auto fail = [&](const Json& at, const std::string& message) {
        error = ErrorAt(list, &at, message);
        return false;
    };
    // For a document that is not an object, end() stands for "no such member", so one test covers
    // both cases.
    const auto scenes = json.is_object() ? json.find("scenes") : json.end();
    if (scenes == json.end() || !scenes->is_array() || scenes->empty()) {
        return fail(scenes != json.end() ? *scenes : json, "needs \"scenes\", a non-empty list of scene names");
    }
    for (const Json& name : *scenes) {
        if (!name.is_string() || !ValidResourceName(name.get<std::string>())) {
            return fail(name, "scene names must be resource names");
        }
        sceneNames_.push_back(name.get<std::string>());
    }
    // The document is known to be an object by now, since "scenes" was found in it. Layer names
    // are optional.
    if (const auto layers = json.find("layers"); layers != json.end()) {
        if (!layers->is_object()) {
            return fail(*layers, "\"layers\" maps layer numbers to names");
        }
        for (const auto& [number, name] : layers->items()) {
            int index = -1;
            const auto [end, status] = std::from_chars(number.data(), number.data() + number.size(), index);
            // The whole key must be the number: "7x" parses as 7 but stops before its end and is
            // refused, while "-1" parses fully and fails the range check.
            if (status != std::errc() || end != number.data() + number.size() || index < 0 || index > 31 ||
                !name.is_string()) {
                return fail(name, "layer " + Quoted(number) + " must be a number 0..31 with a name");
            }
            SetLayerName(index, name.get<std::string>());
        }
    }
    open_ = true;
    return true;
}

// Tells whether the file exists, not whether it would load: nothing is read. A bad name, a closed
// folder or a file system error gives false, not an exception.
bool GameData::HasAsset(std::string_view name) const {
    std::string error;
    const std::filesystem::path file = FileOf("assets", name, error);
    std::error_code ec;
    return open_ && !file.empty() && std::filesystem::is_regular_file(file, ec);
}

// The index is the scene's position in scenes.json, counted from 0, so reordering that list
// changes it. An unknown name gives -1.
int GameData::BuildIndexOf(std::string_view sceneName) const {
    for (std::size_t i = 0; i < sceneNames_.size(); ++i) {
        if (sceneNames_[i] == sceneName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Puts a file on the stack of loads in progress, or refuses it. After a true result the caller
// must pop the entry on each way out, or later loads would see a loop that is not there.
bool GameData::EnterFile(const std::string& key, const std::filesystem::path& file, std::string& error) {
    const auto loop = std::find(loading_.begin(), loading_.end(), key);
    const bool tooDeep = loading_.size() >= kMaxFileNesting;
    if (loop == loading_.end() && !tooDeep) {
        loading_.push_back(key);
        return true;
    }
    std::string chain;
    // The chain starts at the repeated file, or at the outermost one when the nesting is too deep.
    // With a and b in progress and a asked for again, it reads a -> b -> a. The part up to the
    // first colon, the kind of file, is left out.
    for (auto it = tooDeep ? loading_.begin() : loop; it != loading_.end(); ++it) {
        chain += Quoted(it->substr(it->find(':') + 1)) + " -> ";
    }
    chain += Quoted(key.substr(key.find(':') + 1));
    error = DisplayName(file) + (tooDeep ? ": templates and assets nest deeper than " + std::to_string(kMaxFileNesting) +
                                               " files: "
                                         : ": refers to itself: ") +
            chain;
    return false;
}

// Gives the one shared instance of the name, reading its file the first time. A failed asset is
// not stored, so the next request reads the file again.
std::shared_ptr<DataAsset> GameData::LoadAsset(std::string_view name, std::string& error) {
    if (auto it = assets_.find(name); it != assets_.end()) {
        return it->second;
    }
    if (!open_) {
        error = "no game data folder is open";
        return nullptr;
    }
    const std::filesystem::path file = FileOf("assets", name, error);
    if (file.empty()) {
        return nullptr;
    }
    // The prefix keeps an asset and a template of the same name from looking like a loop.
    const std::string key = "asset:" + std::string(name);
    DataFile read;
    if (!ReadJsonFile(file, read, error)) {
        return nullptr;
    }
    const Json& json = read.json;
    const auto typeMember = json.is_object() ? json.find("type") : json.end();
    if (typeMember == json.end() || !typeMember->is_string()) {
        error = ErrorAt(read, typeMember == json.end() ? &json : &*typeMember, "an asset needs a \"type\"");
        return nullptr;
    }
    const std::string typeName = typeMember->get<std::string>();
    const TypeInfo* type = ComponentRegistry::Instance().Find(typeName);
    if (type == nullptr || !type->isAsset || !type->createAsset) {
        error = ErrorAt(read, &*typeMember, "unknown asset type " + Quoted(typeName));
        return nullptr;
    }
    // Entered after the file's own text and type have been checked, so the failures above have
    // nothing to pop. Fields are read below, and that is where other files can be reached.
    if (!EnterFile(key, file, error)) {
        return nullptr;
    }
    std::shared_ptr<DataAsset> asset = type->createAsset();
    asset->name = std::string(name);
    DataFileReader reader(*this, runtime_.Objects(), read);
    const bool ok = reader.ReadAsset(json, *asset);
    // Popped before the result is looked at, so both outcomes leave the stack as it was.
    loading_.pop_back();
    if (!ok) {
        error = reader.Error();
        return nullptr;
    }
    // Runs once all fields are set, as it judges the asset as a whole; the error can therefore
    // name the file but no line.
    if (std::string problem; !asset->CheckValues(problem)) {
        error = DisplayName(file) + ": " + problem;
        return nullptr;
    }
    // Stored last, so a half-read asset cannot be handed out. A reference back to it while it
    // loads misses the store and is stopped by EnterFile.
    assets_.emplace(std::string(name), asset);
    return asset;
}

// Gives the stored root, which instances are cloned from, so a change to it would show in later
// clones.
SceneObject* GameData::LoadTemplate(std::string_view name, std::string& error) {
    if (auto it = templates_.find(name); it != templates_.end()) {
        return it->second.root;
    }
    // A file that fails straight from its text is read again as a document to explain the fault,
    // and that read asks for the same templates from the same chain of files. Their failures are
    // kept until the outermost load ends, so failing chains of templates are read once, not twice
    // per level.
    if (loading_.empty()) {
        failedTemplates_.clear();
    }
    std::string failureKey;
    // The key holds the whole chain, since a template can fail because of where it is asked for: a
    // loop or too deep nesting depends on the files above it. Asking for c from a and b gives
    // "template:a", "template:b" and "c" on three lines.
    for (const std::string& loading : loading_) {
        failureKey += loading + '\n';
    }
    failureKey += name;
    if (const auto failed = failedTemplates_.find(failureKey); failed != failedTemplates_.end()) {
        error = failed->second;
        return nullptr;
    }
    SceneObject* root = ReadTemplate(name, error);
    if (root == nullptr) {
        failedTemplates_.emplace(std::move(failureKey), error);
    }
    return root;
}

// Reads the file whether or not it failed before; LoadTemplate handles the stored results. Each
// return after EnterFile pops the stack first.
SceneObject* GameData::ReadTemplate(std::string_view name, std::string& error) {
    if (!open_) {
        error = "no game data folder is open";
        return nullptr;
    }
    const std::filesystem::path file = FileOf("templates", name, error);
    if (file.empty()) {
        return nullptr;
    }
    const std::string key = "template:" + std::string(name);
    if (!EnterFile(key, file, error)) {
        return nullptr;
    }
    DataFile read;
    if (!ReadDataText(file, read, error)) {
        loading_.pop_back();
        return nullptr;
    }
    // No error is kept from this attempt. If it fails, the text already in memory is parsed as a
    // document below, which can still succeed.
    if (auto built = BuildFromOutline(read, false)) {
        loading_.pop_back();
        templates_.emplace(std::string(name), LoadedTemplate{built->roots.front(), built->size});
        return built->roots.front();
    }
    if (!ParseDataText(read, error)) {
        loading_.pop_back();
        return nullptr;
    }
    DataFileReader reader(*this, runtime_.Objects(), read);
    SceneObject* root = reader.BuildSingle(read.json);
    loading_.pop_back();
    if (root == nullptr) {
        // Destroys what the failed build left in the world, which nothing else would refer to.
        DiscardCreated(reader);
        error = reader.Error();
        return nullptr;
    }
    templates_.emplace(std::string(name), LoadedTemplate{root, reader.Size()});
    return root;
}

// Goes through the created roots and not a build's result, because a failed build returns none.
void GameData::DiscardCreated(const DataFileReader& reader) {
    for (SceneObject* created : reader.CreatedRoots()) {
        runtime_.Objects().Destroy(*created);
    }
}

// An empty result means "read it as a document", not yet that the file is wrong: the outline may
// just not cover what the text holds.
std::optional<GameData::BuiltFile> GameData::BuildFromOutline(const DataFile& read, bool sceneFile) {
    ObjectOutline outline;
    if (!ReadObjectOutline(read.text, sceneFile, outline)) {
        return std::nullopt;
    }
    DataFileReader reader(*this, runtime_.Objects(), read);
    if (!reader.BuildOutline(outline)) {
        // Built the same way as the thorough read, so that read meets the same fault and says where.
        DiscardCreated(reader);
        return std::nullopt;
    }
    // The list of roots is copied out, as the reader ends with this method.
    return BuiltFile{reader.CreatedRoots(), reader.Size()};
}

// Meant for templates that are loaded; another name gives a default TemplateSize.
GameData::TemplateSize GameData::SizeOfTemplate(std::string_view name) const {
    const auto it = templates_.find(name);
    return it != templates_.end() ? it->second.size : TemplateSize{};
}

// Builds the scene's objects anew on each call and hands their roots to the caller; scenes are not
// stored as templates are. `roots` is empty after a failure.
bool GameData::PrepareScene(std::string_view sceneName, std::vector<SceneObject*>& roots, std::string& error) {
    roots.clear();
    // A scene file that scenes.json does not list is refused, even when it exists.
    if (BuildIndexOf(sceneName) < 0) {
        error = "unknown scene " + Quoted(sceneName);
        return false;
    }
    const std::filesystem::path file = FileOf("scenes", sceneName, error);
    if (file.empty()) {
        return false;
    }
    DataFile read;
    if (!ReadDataText(file, read, error)) {
        return false;
    }
    if (auto built = BuildFromOutline(read, true)) {
        roots = std::move(built->roots);
        return true;
    }
    if (!ParseDataText(read, error)) {
        return false;
    }
    const Json& json = read.json;
    const auto objects = json.is_object() ? json.find("objects") : json.end();
    if (objects == json.end()) {
        error = ErrorAt(read, &json, "a scene needs \"objects\"");
        return false;
    }
    // Reached when the outline could not be built, so strays beside "objects" are named here with
    // their place.
    for (const auto& [key, value] : json.items()) {
        if (key != "objects") {
            error = ErrorAt(read, &value, "unknown member " + Quoted(key));
            return false;
        }
    }
    DataFileReader reader(*this, runtime_.Objects(), read);
    std::vector<SceneObject*> built;
    if (!reader.BuildRoots(*objects, built)) {
        DiscardCreated(reader);
        error = reader.Error();
        return false;
    }
    roots = std::move(built);
    return true;
}

// Loads everything once and stops at the first error. Assets and templates stay loaded afterwards,
// while scenes are built and destroyed again.
bool GameData::CheckAll(std::string& error) {
    const std::pair<const char*, bool> folders[] = {{"assets", true}, {"templates", false}};
    for (const auto& [folder, isAsset] : folders) {
        const std::filesystem::path root = folder_ / folder;
        std::error_code ec;
        // A game without assets or templates may leave the folder out.
        if (!std::filesystem::is_directory(root, ec)) {
            continue;
        }
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                // Turns a path back into a resource name: "cars/red.json" under the folder becomes
                // "cars/red". The generic form matters, since names with backslashes are refused.
                std::filesystem::path relative = std::filesystem::relative(entry.path(), root);
                relative.replace_extension();
                names.push_back(relative.generic_string());
            }
        }
        // Directory order is unspecified; sorting makes the first error reported the same from run
        // to run.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            const bool ok = isAsset ? LoadAsset(name, error) != nullptr : LoadTemplate(name, error) != nullptr;
            if (!ok) {
                return false;
            }
        }
    }
    for (const std::string& scene : sceneNames_) {
        std::vector<SceneObject*> roots;
        if (!PrepareScene(scene, roots, error)) {
            return false;
        }
        for (SceneObject* root : roots) {
            runtime_.Objects().Destroy(*root);
        }
    }
    return true;
}

// For code that has no error string to fill: a failure is logged and gives null. A wrong type
// drops this reference alone, and the asset stays stored for other callers.
std::shared_ptr<DataAsset> LoadResource(std::string_view name, const TypeInfo& type) {
    std::string error;
    std::shared_ptr<DataAsset> asset = Runtime::Current().Service<GameData>().LoadAsset(name, error);
    if (asset && !asset->Type().IsA(type)) {
        error = "resource " + Quoted(name) + " is a " + asset->Type().name + ", not a " + type.name;
        asset.reset();
    }
    if (!asset) {
        DiagnosticLog::Error(error);
    }
    return asset;
}

// Gives the shared template root, not a new object for the scene; a failure is logged and gives
// null.
SceneObject* LoadTemplateResource(std::string_view name) {
    std::string error;
    SceneObject* root = Runtime::Current().Service<GameData>().LoadTemplate(name, error);
    if (root == nullptr) {
        DiagnosticLog::Error(error);
    }
    return root;
}
