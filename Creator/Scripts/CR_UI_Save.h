#pragma once

#include "Creator/Scripts/CR_UI_Button.h"

/// The creator button that saves the scene's creations.
class CR_UI_Save : public CR_UI_Button {
    GARAGE_COMPONENT(CR_UI_Save, CR_UI_Button);

private:
    void Act(CR_SceneManager& manager) override;
};
