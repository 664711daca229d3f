#pragma once

#include "Creator/Scripts/CR_UI_Button.h"

/// The creator button that opens the creator mode.
class CR_UI_Open : public CR_UI_Button {
    GARAGE_COMPONENT(CR_UI_Open, CR_UI_Button);

private:
    void Act(CR_SceneManager& manager) override;
};
