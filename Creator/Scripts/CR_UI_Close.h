#pragma once

#include "Creator/Scripts/CR_UI_Button.h"

/// The creator button that closes the creator mode.
class CR_UI_Close : public CR_UI_Button {
    GARAGE_COMPONENT(CR_UI_Close, CR_UI_Button);

private:
    void Act(CR_SceneManager& manager) override;
};
