#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/DataAsset.h"

#include <memory>
#include <string>

class CR_UI_Canvas;

/// The object creator's settings, the data asset named "CR_Settings".
class CR_Settings : public DataAsset {
    GARAGE_ASSET(CR_Settings, DataAsset);

public:
    /// True: the creator is driven by on-screen joysticks and buttons; false: by keyboard and mouse.
    bool mobileController = false;
    /// The layer that placeable objects and catalogue templates are put on.
    std::string objectLayer = "CR_Object";
    /// A creation-camera template; nothing in the running game reads it.
    Ref<SceneObject> CR_Camera;
    /// A creator-canvas template; nothing in the running game reads it.
    Ref<CR_UI_Canvas> CR_Canvas;

    /// The settings asset, loaded on first use and then kept for as long as the game data that
    /// holds it; none when the game data has no asset of that name and type (a missing asset is
    /// looked for again, with its error line, on every read).
    static std::shared_ptr<CR_Settings> Instance();
    /// The settings' `mobileController`, false (keyboard and mouse) without a settings asset.
    static bool MobileController();

private:
    static constexpr const char* kResourceName = "CR_Settings";
    // Weak: the game data owns its assets; a runtime's end lets go of them.
    static inline std::weak_ptr<CR_Settings> instance;
};
