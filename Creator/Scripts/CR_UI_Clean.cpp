/*
 * Turns a click that CR_UI_Button lets through into the manager's Clean call.
 */
#include "Creator/Scripts/CR_UI_Clean.h"

#include "Creator/Scripts/CR_SceneManager.h"
#include "platform/core/TypeBuilder.h"

void CR_UI_Clean::Describe(TypeBuilder<CR_UI_Clean>&) {}
GARAGE_REGISTER_COMPONENT(CR_UI_Clean)

void CR_UI_Clean::Act(CR_SceneManager& manager) { manager.Clean(); }
