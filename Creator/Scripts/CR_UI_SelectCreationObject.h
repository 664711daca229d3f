#pragma once

#include "Creator/Scripts/CR_UI_Button.h"

class UiImage;

/// A catalogue button: chooses the template at catalogue index `index` for spawning (-1: none,
/// the click is ignored), and shows a selection mark that the creator canvas switches.
class CR_UI_SelectCreationObject : public CR_UI_Button {
    GARAGE_COMPONENT(CR_UI_SelectCreationObject, CR_UI_Button);

public:
    /// The selection mark (by default the image of the child named "Selected").
    Ref<UiImage> selectedImage;
    /// The catalogue index this button chooses; -1 chooses nothing.
    int index = -1;

    /// Shows or hides the selection mark (the image's own switch; its object stays as it is).
    void SetSelectedImage(bool state);

    /// What the editor does when the component is added or reset: takes the image of the child
    /// named "Selected" as the mark.
    void FindSelectedImage();

private:
    void Act(CR_SceneManager& manager) override;
};
