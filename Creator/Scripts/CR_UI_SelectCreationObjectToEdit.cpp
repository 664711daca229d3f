/*
 * Answers a permitted click by having the manager check for an object to pick.
 */
#include "Creator/Scripts/CR_UI_SelectCreationObjectToEdit.h"

#include "Creator/Scripts/CR_SceneManager.h"
#include "platform/core/TypeBuilder.h"

void CR_UI_SelectCreationObjectToEdit::Describe(TypeBuilder<CR_UI_SelectCreationObjectToEdit>& type) {
    type.ExecutionOrder(10);
}
GARAGE_REGISTER_COMPONENT(CR_UI_SelectCreationObjectToEdit)

void CR_UI_SelectCreationObjectToEdit::Act(CR_SceneManager& manager) {
    // Set before CheckObject, so that the press is already in place when that call runs.
    manager.pressed = true;
    manager.CheckObject();
}
