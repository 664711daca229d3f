/*
 * Answers a permitted click with the manager's Save, the counterpart of CR_UI_Load.
 */
#include "Creator/Scripts/CR_UI_Save.h"

#include "Creator/Scripts/CR_SceneManager.h"
#include "platform/core/TypeBuilder.h"

void CR_UI_Save::Describe(TypeBuilder<CR_UI_Save>&) {}
GARAGE_REGISTER_COMPONENT(CR_UI_Save)

void CR_UI_Save::Act(CR_SceneManager& manager) { manager.Save(); }
