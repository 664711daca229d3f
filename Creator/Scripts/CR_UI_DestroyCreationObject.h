#pragma once

#include "Creator/Scripts/CR_UI_Button.h"

/// The creator button that destroys the held object.
class CR_UI_DestroyCreationObject : public CR_UI_Button {
    GARAGE_COMPONENT(CR_UI_DestroyCreationObject, CR_UI_Button);

private:
    void Act(CR_SceneManager& manager) override;
};
