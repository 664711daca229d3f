#pragma once

#include "Creator/Scripts/CR_UI_Button.h"

/// The creator button that removes the player's creations from the scene, keeping the record.
class CR_UI_Clean : public CR_UI_Button {
    GARAGE_COMPONENT(CR_UI_Clean, CR_UI_Button);

private:
    void Act(CR_SceneManager& manager) override;
};
