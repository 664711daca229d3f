#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/core/SceneObject.h"

#include <vector>

class CR_SceneManager;
class CR_UI_Joystick;
class CR_UI_SelectCreationObject;
class CR_UI_SelectCreationObjectToEdit;
class UiEventSystem;

/// The object creator's canvas: shows its content only while the creator mode is on, the phone
/// panel or the keyboard hints as the settings say, marks the catalogue button of the template
/// chosen for spawning, and shows the phone's pick button while an object can be picked. It also
/// keeps exactly one UI event system working: its own switches on only while no other event system
/// found at creation is active and enabled. It holds the two on-screen joysticks that the input
/// manager takes at its creation.
///
/// The catalogue buttons are taken at creation from the canvas's descendants, inactive ones
/// included, in hierarchy order; a button's place in that list is the catalogue index it marks.
/// Runs after the default execution order, so it shows the state the frame's other steps left.
class CR_UI_Canvas : public SceneComponent {
    GARAGE_COMPONENT(CR_UI_Canvas, SceneComponent);

public:
    /// The canvas content that the creator mode shows and hides; required.
    Ref<SceneObject> content;
    /// The catalogue buttons, in catalogue order (replaced at creation).
    std::vector<Ref<CR_UI_SelectCreationObject>> allUISelectionButtons;
    /// Show `content` only while the creator mode is on.
    bool enableOnlyIfCustomizing = true;
    /// The on-screen controls; optional.
    Ref<SceneObject> mobileControllersPanel;
    /// The keyboard and mouse hints; optional.
    Ref<SceneObject> keyboardControllers;
    /// The movement joystick, read by the input manager.
    Ref<CR_UI_Joystick> mobileJoystick_Move;
    /// The rotation joystick, read by the input manager.
    Ref<CR_UI_Joystick> mobileJoystick_Rotate;
    /// The phone's pick button; optional.
    Ref<CR_UI_SelectCreationObjectToEdit> mobileSelectButton;

    /// Switches the canvas's own event system on exactly when no other event system found at
    /// creation is alive, active and enabled.
    void CheckOtherEventSystems();

    /// The canvas's own event system (none when it has none).
    UiEventSystem* OwnEventSystem() const { return eventSystem.Get(); }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    void CheckUIButtons();
    CR_SceneManager& SceneManager();

    Ref<CR_SceneManager> instance;
    std::vector<Ref<UiEventSystem>> eventSystemsFound;
    Ref<UiEventSystem> eventSystem;
};
