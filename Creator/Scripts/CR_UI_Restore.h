#pragma once

#include "Creator/Scripts/CR_UI_Button.h"

/// The creator button that removes the player's creations and forgets the scene's record.
class CR_UI_Restore : public CR_UI_Button {
    GARAGE_COMPONENT(CR_UI_Restore, CR_UI_Button);

private:
    void Act(CR_SceneManager& manager) override;
};
