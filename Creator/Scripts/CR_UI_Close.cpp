/*
 * Passes false to the manager's SetCustomizationMode on a permitted click, where CR_UI_Open passes
 * true.
 */
#include "Creator/Scripts/CR_UI_Close.h"

#include "Creator/Scripts/CR_SceneManager.h"
#include "platform/core/TypeBuilder.h"

void CR_UI_Close::Describe(TypeBuilder<CR_UI_Close>&) {}
GARAGE_REGISTER_COMPONENT(CR_UI_Close)

void CR_UI_Close::Act(CR_SceneManager& manager) { manager.SetCustomizationMode(false); }
