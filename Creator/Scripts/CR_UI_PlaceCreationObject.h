#pragma once

#include "Creator/Scripts/CR_UI_Button.h"

/// The creator button that places the held object.
class CR_UI_PlaceCreationObject : public CR_UI_Button {
    GARAGE_COMPONENT(CR_UI_PlaceCreationObject, CR_UI_Button);

private:
    void Act(CR_SceneManager& manager) override;
};
