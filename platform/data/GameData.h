#pragma once

#include "platform/core/DataAsset.h"
#include "platform/core/TypeInfo.h"
#include "platform/time/Runtime.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class DataFileReader;
class SceneObject;

/// The game's data folder: the scene list, scene files, object templates and data assets, all JSON.
///
///     <folder>/scenes.json           {"scenes": ["MainMenu", ...], "layers": {"8": "Creation"}}
///     <folder>/scenes/<Name>.json    {"objects": [<object>, ...]}
///     <folder>/templates/<Name>.json <object>
///     <folder>/assets/<Name>.json    {"type": "SoundClip", <field>: <value>, ...}
///
/// An object is {"name", "active", "layer" (name or number), "position" [x,y,z], "rotation" (Euler
/// degrees [x,y,z]), "components": [{"type": "Class", "enabled": bool, <field>: <value>, ...}],
/// "children": [<object>, ...]}, or an instance of a template: {"template": "Name", "name", "active",
/// "position", "rotation"}. A reference to an object or component is the object's path of names
/// from the top of the same file ("Canvas/Play"); {"template": "Name"} refers to a template's root;
/// an asset is named by its resource name. Names may contain '/' for subfolders.
///
/// A file with an unknown type, a field that does not exist or has the wrong type, a reference
/// that does not resolve, an asset whose values break its own rules (DataAsset::CheckValues) or
/// broken JSON is refused with one line naming the file, the line and column of the value at
/// fault, the object and the field; nothing of it is left behind. So is a file past the limits
/// below, and a template that instances itself (the line shows the chain).
class GameData : public RuntimeService {
public:
    /// Most objects one file may build, the objects of the templates it instances included.
    static constexpr std::size_t kMaxObjectsPerFile = 250'000;
    /// Deepest chain of templates and assets loading one another (a template instancing a
    /// template that instances a template...).
    static constexpr std::size_t kMaxFileNesting = 32;
    /// Deepest an object may sit in its hierarchy (a root is at depth 1), templates' objects included.
    static constexpr std::size_t kMaxObjectDepth = 200;

    /// How many objects a loaded template's file built and how deep they nest.
    struct TemplateSize {
        std::size_t objects = 0;
        std::size_t depth = 0;
    };

    /// One data file as read: the name it is shown by, its text and its JSON (defined with the
    /// reader, so that this header needs no JSON).
    struct DataFile;

    explicit GameData(Runtime& runtime);
    ~GameData() override;

    /// Uses this data folder and reads its scene list; false with one error line.
    bool Open(const std::filesystem::path& folder, std::string& error);
    bool IsOpen() const { return open_; }
    const std::filesystem::path& Folder() const { return folder_; }

    /// The scene names in build order.
    const std::vector<std::string>& SceneNames() const { return sceneNames_; }
    /// The scene's build index, or -1 for a name not in the list.
    int BuildIndexOf(std::string_view sceneName) const;

    /// True when the data folder holds an asset file of this name (loaded or not).
    bool HasAsset(std::string_view name) const;
    /// The data asset of this name (loaded once, then shared), or null with an error.
    std::shared_ptr<DataAsset> LoadAsset(std::string_view name, std::string& error);
    /// The root of the object template of this name (loaded once), or null with an error.
    SceneObject* LoadTemplate(std::string_view name, std::string& error);
    /// Builds a scene's objects as templates ready to run; false with an error, nothing left behind.
    bool PrepareScene(std::string_view sceneName, std::vector<SceneObject*>& roots, std::string& error);
    /// Loads every asset, template and scene once, so a broken data folder is refused before play.
    bool CheckAll(std::string& error);

private:
    friend class DataFileReader;

    /// What one data file built: its top-level objects and its size.
    struct BuiltFile {
        std::vector<SceneObject*> roots;
        TemplateSize size;
    };

    bool ReadJsonFile(const std::filesystem::path& file, DataFile& read, std::string& error) const;
    bool ReadDataText(const std::filesystem::path& file, DataFile& read, std::string& error) const;
    bool ParseDataText(DataFile& read, std::string& error) const;
    // Builds a scene (or template) file that is plainly well-formed straight from its text, without
    // a document; empty when it is not, or when building it failed (nothing is left behind), and
    // the file must be read as a document, which explains the fault.
    std::optional<BuiltFile> BuildFromOutline(const DataFile& read, bool sceneFile);
    void DiscardCreated(const DataFileReader& reader);
    // Notes that a file starts loading; false (with the chain) when it is loading already or the
    // chain is too long.
    bool EnterFile(const std::string& key, const std::filesystem::path& file, std::string& error);
    // Reads a template file that is not loaded yet; null with an error.
    SceneObject* ReadTemplate(std::string_view name, std::string& error);
    // The size of a loaded template (zero for one not loaded).
    TemplateSize SizeOfTemplate(std::string_view name) const;
    std::filesystem::path FileOf(std::string_view folder, std::string_view name, std::string& error) const;
    std::string DisplayName(const std::filesystem::path& file) const;

    Runtime& runtime_;
    bool open_ = false;
    std::filesystem::path folder_;
    std::vector<std::string> sceneNames_;
    std::map<std::string, std::shared_ptr<DataAsset>, std::less<>> assets_;
    struct LoadedTemplate {
        SceneObject* root = nullptr;
        TemplateSize size;
    };
    std::map<std::string, LoadedTemplate, std::less<>> templates_;
    // Templates that failed to load during the current outermost load, by the chain of files that
    // asked for them, with their errors.
    std::unordered_map<std::string, std::string> failedTemplates_;
    // Files being loaded, outermost first ("template:Name", "asset:Name"): guards against files
    // that include themselves.
    std::vector<std::string> loading_;
};

/// The data asset of this name and type from the current game data, or null (with an error line).
std::shared_ptr<DataAsset> LoadResource(std::string_view name, const TypeInfo& type);

template <class T>
std::shared_ptr<T> LoadResource(std::string_view name) {
    return std::static_pointer_cast<T>(LoadResource(name, T::StaticType()));
}

/// The root of the object template of this name from the current game data, or null (with an error line).
SceneObject* LoadTemplateResource(std::string_view name);
