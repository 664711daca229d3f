/*
 * Sends its catalogue index to the scene manager on a permitted click, and offers SetSelectedImage
 * for switching its mark. The click itself leaves the mark alone; CR_UI_Canvas sets it from the
 * manager's selection in its frame step.
 */
#include "Creator/Scripts/CR_UI_SelectCreationObject.h"

#include "Creator/Scripts/CR_SceneManager.h"
#include "platform/core/SceneNode.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiImage.h"

void CR_UI_SelectCreationObject::Describe(TypeBuilder<CR_UI_SelectCreationObject>& type) {
    type.Field("selectedImage", &CR_UI_SelectCreationObject::selectedImage)
        .Field("index", &CR_UI_SelectCreationObject::index)
        .Operation("SetSelectedImage", &CR_UI_SelectCreationObject::SetSelectedImage);
}
GARAGE_REGISTER_COMPONENT(CR_UI_SelectCreationObject)

void CR_UI_SelectCreationObject::SetSelectedImage(bool state) {
    if (UiImage* image = selectedImage.Get()) {
        image->SetEnabled(state);
    }
}

void CR_UI_SelectCreationObject::FindSelectedImage() {
    // When there is no such child, a mark that was already set stays in place.
    if (const SceneNode* mark = Node().FindChild("Selected")) {
        selectedImage = mark->Object().FindComponent<UiImage>();
    }
}

void CR_UI_SelectCreationObject::Act(CR_SceneManager& manager) {
    if (index != -1) {
        manager.SelectCreationObjectToSpawn(index);
    }
}
