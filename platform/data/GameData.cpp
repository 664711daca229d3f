#include "platform/data/GameData.h"

#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/data/FieldCodec.h"
#include "platform/math/Rotation.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/services/MessageText.h"

#include <fstream>
#include <sstream>

namespace {

/// 1-based line and column of a byte offset in a text.
std::pair<std::size_t, std::size_t> LineAndColumn(const std::string& text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

bool ValidResourceName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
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

} // namespace

/// Reads one data file into template objects or an asset, resolving its references.
class DataFileReader : public ReferenceResolver {
public:
    DataFileReader(GameData& data, World& world, std::string file) : data_(data), world_(world), file_(std::move(file)) {}

    /// Builds the objects of a list; on failure the error is set and the caller discards the roots.
    bool BuildRoots(const Json& objects, std::vector<SceneObject*>& roots) {
        if (!objects.is_array()) {
            return Fail("", "\"objects\" must be a list of objects");
        }
        for (const Json& object : objects) {
            if (BuildObject(object, nullptr, "") == nullptr) {
                return false;
            }
        }
        if (!ReadPendingFields()) {
            return false;
        }
        roots = roots_;
        return true;
    }

    /// Builds one object hierarchy (a template file); null on failure.
    SceneObject* BuildSingle(const Json& object) {
        SceneObject* built = BuildObject(object, nullptr, "");
        if (built == nullptr || !ReadPendingFields()) {
            return nullptr;
        }
        return built;
    }

    /// Every top-level object this reader created, complete or not: what a failed read must discard.
    const std::vector<SceneObject*>& CreatedRoots() const { return roots_; }

    /// Fills an asset's fields from its file.
    bool ReadAsset(const Json& json, DataAsset& asset) {
        const TypeInfo& type = asset.Type();
        for (const auto& [key, value] : json.items()) {
            if (key == "type") {
                continue;
            }
            if (!ReadField(type, static_cast<void*>(&asset), key, value, "")) {
                return false;
            }
        }
        return true;
    }

    const std::string& Error() const { return error_; }

    SceneObject* ResolveObject(const Json& reference, std::string& error) override {
        if (reference.is_object() && reference.size() == 1 && reference.contains("template") &&
            reference["template"].is_string()) {
            return data_.LoadTemplate(reference["template"].get<std::string>(), error);
        }
        if (!reference.is_string()) {
            error = "a reference is an object path or {\"template\": name}";
            return nullptr;
        }
        const std::string path = reference.get<std::string>();
        SceneObject* found = FindByPath(path);
        if (found == nullptr) {
            error = "no object " + Quoted(path) + " in this file";
        }
        return found;
    }

    SceneComponent* ResolveComponent(const Json& reference, const TypeInfo& type, std::string& error) override {
        SceneObject* object = ResolveObject(reference, error);
        if (object == nullptr) {
            return nullptr;
        }
        SceneComponent* component = object->FindComponent(type);
        if (component == nullptr) {
            error = "object " + Quoted(reference.is_string() ? reference.get<std::string>() : object->name) +
                    " has no " + type.name;
        }
        return component;
    }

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
        if (!asset->Type().IsA(type)) {
            error = "asset " + Quoted(name) + " is a " + asset->Type().name + ", not a " + type.name;
            return nullptr;
        }
        return asset;
    }

private:
    struct PendingComponent {
        SceneComponent* component;
        const Json* json;
        std::string objectPath;
    };

    bool Fail(const std::string& objectPath, const std::string& message) {
        error_ = file_ + ": ";
        if (!objectPath.empty()) {
            error_ += "object " + Quoted(objectPath) + ": ";
        }
        error_ += message;
        return false;
    }

    SceneObject* FindByPath(const std::string& path) const {
        const std::size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        for (SceneObject* root : roots_) {
            if (root->name != rootName) {
                continue;
            }
            if (slash == std::string::npos) {
                return root;
            }
            if (SceneNode* node = root->Node().FindChild(std::string_view(path).substr(slash + 1))) {
                return &node->Object();
            }
        }
        return nullptr;
    }

    static bool ReadVec3(const Json& json, Vec3& out) {
        FieldReadContext context;
        return FieldCodec<Vec3>::FromJson(json, out, context);
    }

    SceneObject* BuildObject(const Json& json, SceneNode* parent, const std::string& parentPath) {
        if (!json.is_object()) {
            Fail(parentPath, "an object must be a JSON object");
            return nullptr;
        }
        const std::string name = json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>()
                                 : json.contains("template") && json["template"].is_string()
                                     ? json["template"].get<std::string>()
                                     : std::string();
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        if (name.empty()) {
            Fail(parentPath, "an object needs a \"name\" (a non-empty string)");
            return nullptr;
        }
        const bool isInstance = json.contains("template");
        for (const auto& [key, value] : json.items()) {
            static const std::set<std::string, std::less<>> objectKeys{
                "name", "active", "layer", "position", "rotation", "components", "children", "template"};
            if (!objectKeys.contains(key)) {
                Fail(path, "unknown member " + Quoted(key));
                return nullptr;
            }
            if (isInstance && (key == "components" || key == "children")) {
                Fail(path, "a template instance cannot add " + key);
                return nullptr;
            }
        }

        SceneObject* object = nullptr;
        if (isInstance) {
            if (!json["template"].is_string()) {
                Fail(path, "\"template\" must be a template name");
                return nullptr;
            }
            std::string error;
            SceneObject* templateRoot = data_.LoadTemplate(json["template"].get<std::string>(), error);
            if (templateRoot == nullptr) {
                Fail(path, error);
                return nullptr;
            }
            ClonePlacement placement;
            placement.parent = parent;
            placement.asTemplate = true;
            placement.keepName = true;
            object = &world_.Clone(*templateRoot, placement);
            object->name = name;
        } else {
            object = &world_.CreateTemplate(name, parent);
        }
        if (parent == nullptr) {
            roots_.push_back(object);
        }

        if (json.contains("active")) {
            if (!json["active"].is_boolean()) {
                Fail(path, "\"active\" must be true or false");
                return nullptr;
            }
            object->SetActive(json["active"].get<bool>());
        }
        if (json.contains("layer")) {
            const Json& layer = json["layer"];
            int index = -1;
            if (layer.is_number_integer()) {
                index = layer.get<int>();
            } else if (layer.is_string()) {
                index = LayerByName(layer.get<std::string>());
            }
            if (index < 0 || index > 31) {
                Fail(path, "\"layer\" must be a layer name or a number 0..31");
                return nullptr;
            }
            object->layer = index;
        }
        if (json.contains("position") && !ReadVec3(json["position"], object->Node().localPosition)) {
            Fail(path, "\"position\" must be [x, y, z]");
            return nullptr;
        }
        if (json.contains("rotation")) {
            Vec3 euler{0.0f};
            if (!ReadVec3(json["rotation"], euler)) {
                Fail(path, "\"rotation\" must be Euler angles [x, y, z] in degrees");
                return nullptr;
            }
            object->Node().localRotation = RotationFromEuler(euler);
        }
        if (isInstance) {
            return object;
        }

        if (json.contains("components")) {
            const Json& components = json["components"];
            if (!components.is_array()) {
                Fail(path, "\"components\" must be a list");
                return nullptr;
            }
            for (const Json& componentJson : components) {
                if (!componentJson.is_object() || !componentJson.contains("type") ||
                    !componentJson["type"].is_string()) {
                    Fail(path, "a component needs a \"type\"");
                    return nullptr;
                }
                const std::string typeName = componentJson["type"].get<std::string>();
                const TypeInfo* type = ComponentRegistry::Instance().Find(typeName);
                if (type == nullptr || !type->isComponent) {
                    Fail(path, "unknown component type " + Quoted(typeName));
                    return nullptr;
                }
                if (!type->createComponent) {
                    Fail(path, typeName + " cannot be placed in a scene (it is abstract)");
                    return nullptr;
                }
                SceneComponent& component = object->AttachComponent(*type);
                pending_.push_back({&component, &componentJson, path});
            }
        }
        if (json.contains("children")) {
            const Json& children = json["children"];
            if (!children.is_array()) {
                Fail(path, "\"children\" must be a list");
                return nullptr;
            }
            for (const Json& child : children) {
                if (BuildObject(child, &object->Node(), path) == nullptr) {
                    return nullptr;
                }
            }
        }
        return object;
    }

    bool ReadField(const TypeInfo& type, void* instance, const std::string& key, const Json& value,
                   const std::string& objectPath) {
        const FieldInfo* field = type.FindField(key);
        if (field == nullptr) {
            return Fail(objectPath, type.name + " has no field " + Quoted(key));
        }
        FieldReadContext context;
        context.resolver = this;
        if (!field->ops->FromJson(value, field->In(instance), context)) {
            return Fail(objectPath, type.name + "." + key + ": " + context.error);
        }
        return true;
    }

    bool ReadPendingFields() {
        // Components read their fields once every object of the file exists, so references may
        // point forwards.
        for (const PendingComponent& pending : pending_) {
            SceneComponent& component = *pending.component;
            const TypeInfo& type = component.Type();
            for (const auto& [key, value] : pending.json->items()) {
                if (key == "type") {
                    continue;
                }
                if (key == "enabled") {
                    if (!value.is_boolean()) {
                        return Fail(pending.objectPath, type.name + ".enabled: expected true or false");
                    }
                    component.SetEnabled(value.get<bool>());
                    continue;
                }
                if (!ReadField(type, static_cast<void*>(&component), key, value, pending.objectPath)) {
                    return false;
                }
            }
        }
        pending_.clear();
        return true;
    }

    GameData& data_;
    World& world_;
    std::string file_;
    std::string error_;
    std::vector<SceneObject*> roots_;
    std::vector<PendingComponent> pending_;
};

GameData::GameData(Runtime& runtime) : runtime_(runtime) {}
GameData::~GameData() = default;

std::string GameData::DisplayName(const std::filesystem::path& file) const { return file.generic_string(); }

bool GameData::ReadJsonFile(const std::filesystem::path& file, Json& json, std::string& error) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = DisplayName(file) + ": cannot be read";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& parseError) {
        // nlohmann reports malformed text only by exception; it stops here.
        const auto [line, column] = LineAndColumn(text, parseError.byte == 0 ? 0 : parseError.byte - 1);
        std::string what = parseError.what();
        const std::size_t detail = what.find("syntax error");
        error = DisplayName(file) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": invalid JSON" +
                (detail != std::string::npos ? " (" + what.substr(detail) + ")" : std::string());
        return false;
    }
    return true;
}

std::filesystem::path GameData::FileOf(std::string_view folder, std::string_view name, std::string& error) const {
    if (!ValidResourceName(name)) {
        error = "invalid resource name " + Quoted(name);
        return {};
    }
    std::filesystem::path file = folder_ / folder / std::filesystem::path(std::string(name) + ".json");
    return file;
}

bool GameData::Open(const std::filesystem::path& folder, std::string& error) {
    folder_ = folder;
    open_ = false;
    sceneNames_.clear();
    const std::filesystem::path list = folder / "scenes.json";
    Json json;
    if (!ReadJsonFile(list, json, error)) {
        return false;
    }
    if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array() || json["scenes"].empty()) {
        error = DisplayName(list) + ": needs \"scenes\", a non-empty list of scene names";
        return false;
    }
    for (const Json& name : json["scenes"]) {
        if (!name.is_string() || !ValidResourceName(name.get<std::string>())) {
            error = DisplayName(list) + ": scene names must be resource names";
            return false;
        }
        sceneNames_.push_back(name.get<std::string>());
    }
    if (json.contains("layers")) {
        if (!json["layers"].is_object()) {
            error = DisplayName(list) + ": \"layers\" maps layer numbers to names";
            return false;
        }
        for (const auto& [number, name] : json["layers"].items()) {
            int index = -1;
            try {
                index = std::stoi(number);
            } catch (...) {
                index = -1;
            }
            if (index < 0 || index > 31 || !name.is_string()) {
                error = DisplayName(list) + ": layer " + Quoted(number) + " must be a number 0..31 with a name";
                return false;
            }
            SetLayerName(index, name.get<std::string>());
        }
    }
    open_ = true;
    return true;
}

bool GameData::HasAsset(std::string_view name) const {
    std::string error;
    const std::filesystem::path file = FileOf("assets", name, error);
    std::error_code ec;
    return open_ && !file.empty() && std::filesystem::is_regular_file(file, ec);
}

int GameData::BuildIndexOf(std::string_view sceneName) const {
    for (std::size_t i = 0; i < sceneNames_.size(); ++i) {
        if (sceneNames_[i] == sceneName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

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
    const std::string key = "asset:" + std::string(name);
    if (loading_.contains(key)) {
        error = DisplayName(file) + ": the asset refers to itself";
        return nullptr;
    }
    Json json;
    if (!ReadJsonFile(file, json, error)) {
        return nullptr;
    }
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        error = DisplayName(file) + ": an asset needs a \"type\"";
        return nullptr;
    }
    const std::string typeName = json["type"].get<std::string>();
    const TypeInfo* type = ComponentRegistry::Instance().Find(typeName);
    if (type == nullptr || !type->isAsset || !type->createAsset) {
        error = DisplayName(file) + ": unknown asset type " + Quoted(typeName);
        return nullptr;
    }
    std::shared_ptr<DataAsset> asset = type->createAsset();
    asset->name = std::string(name);
    loading_.insert(key);
    DataFileReader reader(*this, runtime_.Objects(), DisplayName(file));
    const bool ok = reader.ReadAsset(json, *asset);
    loading_.erase(key);
    if (!ok) {
        error = reader.Error();
        return nullptr;
    }
    if (std::string problem; !asset->CheckValues(problem)) {
        error = DisplayName(file) + ": " + problem;
        return nullptr;
    }
    assets_.emplace(std::string(name), asset);
    return asset;
}

SceneObject* GameData::LoadTemplate(std::string_view name, std::string& error) {
    if (auto it = templates_.find(name); it != templates_.end()) {
        return it->second;
    }
    if (!open_) {
        error = "no game data folder is open";
        return nullptr;
    }
    const std::filesystem::path file = FileOf("templates", name, error);
    if (file.empty()) {
        return nullptr;
    }
    const std::string key = "template:" + std::string(name);
    if (loading_.contains(key)) {
        error = DisplayName(file) + ": the template refers to itself";
        return nullptr;
    }
    Json json;
    if (!ReadJsonFile(file, json, error)) {
        return nullptr;
    }
    loading_.insert(key);
    DataFileReader reader(*this, runtime_.Objects(), DisplayName(file));
    SceneObject* root = reader.BuildSingle(json);
    loading_.erase(key);
    if (root == nullptr) {
        for (SceneObject* created : reader.CreatedRoots()) {
            runtime_.Objects().Destroy(*created);
        }
        error = reader.Error();
        return nullptr;
    }
    templates_.emplace(std::string(name), root);
    return root;
}

bool GameData::PrepareScene(std::string_view sceneName, std::vector<SceneObject*>& roots, std::string& error) {
    roots.clear();
    if (BuildIndexOf(sceneName) < 0) {
        error = "unknown scene " + Quoted(sceneName);
        return false;
    }
    const std::filesystem::path file = FileOf("scenes", sceneName, error);
    if (file.empty()) {
        return false;
    }
    Json json;
    if (!ReadJsonFile(file, json, error)) {
        return false;
    }
    if (!json.is_object() || !json.contains("objects")) {
        error = DisplayName(file) + ": a scene needs \"objects\"";
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "objects") {
            error = DisplayName(file) + ": unknown member " + Quoted(key);
            return false;
        }
    }
    DataFileReader reader(*this, runtime_.Objects(), DisplayName(file));
    std::vector<SceneObject*> built;
    if (!reader.BuildRoots(json["objects"], built)) {
        for (SceneObject* created : reader.CreatedRoots()) {
            runtime_.Objects().Destroy(*created);
        }
        error = reader.Error();
        return false;
    }
    roots = std::move(built);
    return true;
}

bool GameData::CheckAll(std::string& error) {
    const std::pair<const char*, bool> folders[] = {{"assets", true}, {"templates", false}};
    for (const auto& [folder, isAsset] : folders) {
        const std::filesystem::path root = folder_ / folder;
        std::error_code ec;
        if (!std::filesystem::is_directory(root, ec)) {
            continue;
        }
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                std::filesystem::path relative = std::filesystem::relative(entry.path(), root);
                relative.replace_extension();
                names.push_back(relative.generic_string());
            }
        }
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

SceneObject* LoadTemplateResource(std::string_view name) {
    std::string error;
    SceneObject* root = Runtime::Current().Service<GameData>().LoadTemplate(name, error);
    if (root == nullptr) {
        DiagnosticLog::Error(error);
    }
    return root;
}
