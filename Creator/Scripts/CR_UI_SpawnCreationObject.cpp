/*
 * Forwards a permitted click to the manager's SpawnCreationObject without a template index;
 * CR_UI_SelectCreationObject passes that separately.
 */
#include "Creator/Scripts/CR_UI_SpawnCreationObject.h"

#include "Creator/Scripts/CR_SceneManager.h"
#include "platform/core/TypeBuilder.h"

void CR_UI_SpawnCreationObject::Describe(TypeBuilder<CR_UI_SpawnCreationObject>&) {}
GARAGE_REGISTER_COMPONENT(CR_UI_SpawnCreationObject)

void CR_UI_SpawnCreationObject::Act(CR_SceneManager& manager) { manager.SpawnCreationObject(); }
