/*
 * Calls the manager's Load on a permitted click and holds no state of its own.
 */
#include "Creator/Scripts/CR_UI_Load.h"

#include "Creator/Scripts/CR_SceneManager.h"
#include "platform/core/TypeBuilder.h"

void CR_UI_Load::Describe(TypeBuilder<CR_UI_Load>&) {}
GARAGE_REGISTER_COMPONENT(CR_UI_Load)

void CR_UI_Load::Act(CR_SceneManager& manager) { manager.Load(); }
