/*
 * Takes the PushButton of its own object at creation, and turns each click which that button's
 * flag permits into one call of the subclass's Act with the scene manager.
 */
#include "Creator/Scripts/CR_UI_Button.h"

#include "Creator/Scripts/CR_SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/PushButton.h"

void CR_UI_Button::Describe(TypeBuilder<CR_UI_Button>&) {}
GARAGE_REGISTER_COMPONENT(CR_UI_Button)

void CR_UI_Button::OnCreate() { button = Object().FindComponent<PushButton>(); }

void CR_UI_Button::OnPointerClick(const PointerEventInfo&) {
    const PushButton* own = button.Get();
    if (own == nullptr || !own->interactable) {
        return;
    }
    Act(CR_SceneManager::Instance());
}
