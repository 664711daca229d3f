/*
 * Passes true to the manager's SetCustomizationMode on a permitted click, where CR_UI_Close passes
 * false.
 */
#include "Creator/Scripts/CR_UI_Open.h"

#include "Creator/Scripts/CR_SceneManager.h"
#include "platform/core/TypeBuilder.h"

void CR_UI_Open::Describe(TypeBuilder<CR_UI_Open>&) {}
GARAGE_REGISTER_COMPONENT(CR_UI_Open)

void CR_UI_Open::Act(CR_SceneManager& manager) { manager.SetCustomizationMode(true); }
