#pragma once

#include "platform/data/GameData.h"
#include "platform/time/Runtime.h"
#include "tests/support/TempFolder.h"

#include <string>
#include <string_view>

class SceneObject;

/// Writes one object template as `<folder>/templates/<name>.json` beside a scene list, opens the
/// folder as the runtime's game data and loads the template through the same reader the game
/// uses. Gives null, with the reader's message in `error`, when the file is refused.
inline SceneObject* LoadTemplateFile(const TempFolder& folder, Runtime& runtime, const std::string& name,
                                     std::string_view json, std::string& error) {
    folder.Write("scenes.json", R"({"scenes": ["Empty"]})");
    folder.Write("templates/" + name + ".json", json);
    GameData& data = runtime.Service<GameData>();
    if (!data.Open(folder.Path(), error)) {
        return nullptr;
    }
    return data.LoadTemplate(name, error);
}
