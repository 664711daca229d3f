#pragma once

#include "Creator/Scripts/CR_UI_Button.h"

/// The phone's pick button: picks up the player's own editable object at the centre of the view,
/// if any. The creator canvas shows it only while an object can be picked.
class CR_UI_SelectCreationObjectToEdit : public CR_UI_Button {
    GARAGE_COMPONENT(CR_UI_SelectCreationObjectToEdit, CR_UI_Button);

private:
    void Act(CR_SceneManager& manager) override;
};
