/*
 * Hands a click that CR_UI_Button lets through to the manager's DestroyCreationObject, without
 * naming an object itself.
 */
#include "Creator/Scripts/CR_UI_DestroyCreationObject.h"

#include "Creator/Scripts/CR_SceneManager.h"
#include "platform/core/TypeBuilder.h"

void CR_UI_DestroyCreationObject::Describe(TypeBuilder<CR_UI_DestroyCreationObject>&) {}
GARAGE_REGISTER_COMPONENT(CR_UI_DestroyCreationObject)

void CR_UI_DestroyCreationObject::Act(CR_SceneManager& manager) { manager.DestroyCreationObject(); }
