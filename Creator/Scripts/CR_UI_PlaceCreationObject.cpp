/*
 * Hands a click that CR_UI_Button lets through to the manager's PlaceCreationObject, without
 * naming an object itself.
 */
#include "Creator/Scripts/CR_UI_PlaceCreationObject.h"

#include "Creator/Scripts/CR_SceneManager.h"
#include "platform/core/TypeBuilder.h"

void CR_UI_PlaceCreationObject::Describe(TypeBuilder<CR_UI_PlaceCreationObject>&) {}
GARAGE_REGISTER_COMPONENT(CR_UI_PlaceCreationObject)

void CR_UI_PlaceCreationObject::Act(CR_SceneManager& manager) { manager.PlaceCreationObject(); }
