/*
 * Gathers the event systems and catalogue buttons at creation, then brings the canvas in line with
 * the scene manager in every frame step: first the content, then the selection marks and the pick
 * button. The event system check comes before these and runs even without content. The choice
 * between phone panel and keyboard hints is made only in OnEnable, so a changed setting shows at
 * the next enabling.
 */
#include "Creator/Scripts/CR_UI_Canvas.h"

#include "Creator/Scripts/CR_SceneManager.h"
#include "Creator/Scripts/CR_Settings.h"
#include "Creator/Scripts/CR_UI_Joystick.h"
#include "Creator/Scripts/CR_UI_SelectCreationObject.h"
#include "Creator/Scripts/CR_UI_SelectCreationObjectToEdit.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiEventSystem.h"

void CR_UI_Canvas::Describe(TypeBuilder<CR_UI_Canvas>& type) {
    type.Field("content", &CR_UI_Canvas::content)
        .Field("allUISelectionButtons", &CR_UI_Canvas::allUISelectionButtons)
        .Field("enableOnlyIfCustomizing", &CR_UI_Canvas::enableOnlyIfCustomizing)
        .Field("mobileControllersPanel", &CR_UI_Canvas::mobileControllersPanel)
        .Field("keyboardControllers", &CR_UI_Canvas::keyboardControllers)
        .Field("mobileJoystick_Move", &CR_UI_Canvas::mobileJoystick_Move)
        .Field("mobileJoystick_Rotate", &CR_UI_Canvas::mobileJoystick_Rotate)
        .Field("mobileSelectButton", &CR_UI_Canvas::mobileSelectButton)
        .ExecutionOrder(10);
}
GARAGE_REGISTER_COMPONENT(CR_UI_Canvas)

CR_SceneManager& CR_UI_Canvas::SceneManager() {
    // The manager is kept between calls; once it has been destroyed, the next call fetches the
    // current instance.
    if (!IsAlive(instance)) {
        instance = &CR_SceneManager::Instance();
    }
    return *instance.Get();
}

void CR_UI_Canvas::OnCreate() {
    eventSystemsFound.clear();
    // Inactive systems are listed as well, because one may be switched on later;
    // CheckOtherEventSystems tests their state afresh on each call.
    for (UiEventSystem* system : FindAllInScene<UiEventSystem>(true)) {
        eventSystemsFound.emplace_back(system);
    }
    eventSystem = Object().FindComponentInChildren<UiEventSystem>(true);
    CheckOtherEventSystems();
    allUISelectionButtons.clear();
    for (CR_UI_SelectCreationObject* button : Object().FindComponentsInChildren<CR_UI_SelectCreationObject>(true)) {
        allUISelectionButtons.emplace_back(button);
    }
}

void CR_UI_Canvas::CheckOtherEventSystems() {
    UiEventSystem* own = eventSystem.Get();
    if (own == nullptr) {
        return;
    }
    bool other = false;
    for (const Ref<UiEventSystem>& found : eventSystemsFound) {
        const UiEventSystem* system = found.Get();
        // The scene-wide list can hold the canvas's own system too. Without the test against `own`
        // it would count itself as another, switching itself off and on in turn.
        if (system != nullptr && system != own && system->isActiveAndEnabled()) {
            other = true;
            break;
        }
    }
    // Equal values mean the state is wrong: on while another system works (true, true), or off
    // while none does (false, false). SetActive is therefore called only for a change.
    if (own->Object().activeSelf() == other) {
        own->Object().SetActive(!other);
    }
}

void CR_UI_Canvas::OnEnable() {
    const bool mobile = CR_Settings::MobileController();
    if (SceneObject* panel = mobileControllersPanel.Get()) {
        panel->SetActive(mobile);
    }
    if (SceneObject* hints = keyboardControllers.Get()) {
        hints->SetActive(!mobile);
    }
}

void CR_UI_Canvas::OnFrame() {
    CheckOtherEventSystems();
    SceneObject* shown = content.Get();
    if (shown == nullptr) {
        return;
    }
    if (enableOnlyIfCustomizing) {
        const bool active = SceneManager().creatorActiveNow;
        if (shown->activeSelf() != active) {
            shown->SetActive(active);
        }
    }
    if (shown->activeSelf()) {
        CheckUIButtons();
    }
}

void CR_UI_Canvas::CheckUIButtons() {
    // All marks go off before at most one goes on, so the previous choice need not be remembered.
    // With five buttons, index 2 marks the third, while 5 or -1 marks none.
    for (const Ref<CR_UI_SelectCreationObject>& button : allUISelectionButtons) {
        if (CR_UI_SelectCreationObject* alive = button.Get()) {
            alive->SetSelectedImage(false);
        }
    }
    CR_SceneManager& manager = SceneManager();
    const int index = manager.CurrentSelectedCreationObjectIndex();
    // A chosen template beyond the buttons gets no mark.
    if (index >= 0 && static_cast<std::size_t>(index) < allUISelectionButtons.size()) {
        // The mark goes by place in the list, not by the button's own `index` field, so the two
        // must agree for the clicked button to be the marked one.
        if (CR_UI_SelectCreationObject* chosen = allUISelectionButtons[static_cast<std::size_t>(index)].Get()) {
            chosen->SetSelectedImage(true);
        }
    }
    if (CR_UI_SelectCreationObjectToEdit* pick = mobileSelectButton.Get()) {
        if (pick->Object().activeSelf() != manager.canSelectAnObject) {
            pick->Object().SetActive(manager.canSelectAnObject);
        }
    }
}
