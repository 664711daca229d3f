#pragma once

#include <string>

/// The identity of a loaded scene.
struct SceneInfo {
    /// The scene's name, as in the game's scene list.
    std::string name;
    /// Its position in the game's scene list; -1 before any scene is loaded.
    int buildIndex = -1;
};
