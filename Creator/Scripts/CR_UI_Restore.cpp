/*
 * Answers a permitted click with the manager's Restore, where CR_UI_Clean calls Clean instead.
 */
#include "Creator/Scripts/CR_UI_Restore.h"

#include "Creator/Scripts/CR_SceneManager.h"
#include "platform/core/TypeBuilder.h"

void CR_UI_Restore::Describe(TypeBuilder<CR_UI_Restore>&) {}
GARAGE_REGISTER_COMPONENT(CR_UI_Restore)

void CR_UI_Restore::Act(CR_SceneManager& manager) { manager.Restore(); }
