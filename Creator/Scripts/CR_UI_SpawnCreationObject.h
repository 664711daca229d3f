#pragma once

#include "Creator/Scripts/CR_UI_Button.h"

/// The creator button that spawns the chosen template (or places the held object).
class CR_UI_SpawnCreationObject : public CR_UI_Button {
    GARAGE_COMPONENT(CR_UI_SpawnCreationObject, CR_UI_Button);

private:
    void Act(CR_SceneManager& manager) override;
};
