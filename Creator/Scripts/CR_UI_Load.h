#pragma once

#include "Creator/Scripts/CR_UI_Button.h"

/// The creator button that loads the scene's saved creations.
class CR_UI_Load : public CR_UI_Button {
    GARAGE_COMPONENT(CR_UI_Load, CR_UI_Button);

private:
    void Act(CR_SceneManager& manager) override;
};
