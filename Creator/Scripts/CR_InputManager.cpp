/*
 * Brings the creator's input in by two routes that start from one set of input actions. Axis
 * values are pulled: OnFrame has KeyboardInputs copy them into the manager's own `inputs`. Button
 * presses are pushed: the static handlers raise class-wide events and touch no manager. The
 * actions and events sit in one ClassWide per runtime, which the first KeyboardInputs call fills
 * with enabled actions, while the joystick references are looked up once in OnCreate.
 */
#include "Creator/Scripts/CR_InputManager.h"

#include "Creator/Scripts/CR_InputActions.h"
#include "Creator/Scripts/CR_Settings.h"
#include "Creator/Scripts/CR_UI_Canvas.h"
#include "Creator/Scripts/CR_UI_Joystick.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Runtime.h"

#include <memory>

void CR_InputManager::Describe(TypeBuilder<CR_InputManager>& type) { type.Field("inputs", &CR_InputManager::inputs); }
GARAGE_REGISTER_COMPONENT(CR_InputManager)

/// What belongs to the class rather than to a manager. A runtime is the game's process, so it is
/// kept per runtime: it outlives every scene, and a new runtime (a test) starts without it.
struct CR_InputManager::ClassWide : RuntimeService {
    explicit ClassWide(Runtime&) {}

    // Empty until the first KeyboardInputs call, which takes the null as the sign that the actions
    // are still to be made and the callbacks still to be added.
    std::unique_ptr<CR_InputActions> newOrtexActions;
    ClassEvent onLMBPressed;
    ClassEvent onLMBCanceled;
    ClassEvent onCreationObjectPlaced;
    ClassEvent onCreationObjectDestoyed;
    ClassEvent onCreationObjectResetted;
    ClassEvent onCreationObjectFrozen;
};

// Asks the current runtime on each call instead of keeping a static reference, so a handler or
// accessor can't reach the state of an earlier runtime.
CR_InputManager::ClassWide& CR_InputManager::Shared() { return Runtime::Current().Service<ClassWide>(); }

CR_InputManager::ClassEvent& CR_InputManager::OnLMBPressed() { return Shared().onLMBPressed; }
CR_InputManager::ClassEvent& CR_InputManager::OnLMBCanceled() { return Shared().onLMBCanceled; }
CR_InputManager::ClassEvent& CR_InputManager::OnCreationObjectPlaced() { return Shared().onCreationObjectPlaced; }
CR_InputManager::ClassEvent& CR_InputManager::OnCreationObjectDestoyed() { return Shared().onCreationObjectDestoyed; }
CR_InputManager::ClassEvent& CR_InputManager::OnCreationObjectResetted() { return Shared().onCreationObjectResetted; }
CR_InputManager::ClassEvent& CR_InputManager::OnCreationObjectFrozen() { return Shared().onCreationObjectFrozen; }

CR_InputActions* CR_InputManager::Actions() { return Shared().newOrtexActions.get(); }

// The left button is the one action heard at both ends: a press and release raises OnLMBPressed,
// then OnLMBCanceled. The other four handlers answer performed alone.
void CR_InputManager::LMB_performed(const ActionContext&) { OnLMBPressed().Raise(); }
void CR_InputManager::LMB_canceled(const ActionContext&) { OnLMBCanceled().Raise(); }
void CR_InputManager::Place_performed(const ActionContext&) { OnCreationObjectPlaced().Raise(); }
void CR_InputManager::Destroy_performed(const ActionContext&) { OnCreationObjectDestoyed().Raise(); }
void CR_InputManager::Reset_performed(const ActionContext&) { OnCreationObjectResetted().Raise(); }
void CR_InputManager::Freeze_performed(const ActionContext&) { OnCreationObjectFrozen().Raise(); }

void CR_InputManager::OnCreate() {
    inputs = CR_Inputs{};
    // The canvas may be switched off (the creator mode is not on yet), so inactive ones count.
    if (const CR_UI_Canvas* canvas = FindFirstInScene<CR_UI_Canvas>(true)) {
        joystick_Move = canvas->mobileJoystick_Move;
    }
    // With no canvas in the scene both references stay empty, and on-screen mode then leaves
    // `inputs` as it was.
    if (const CR_UI_Canvas* canvas = FindFirstInScene<CR_UI_Canvas>(true)) {
        joystick_Rotate = canvas->mobileJoystick_Rotate;
    }
}

void CR_InputManager::OnFrame() { KeyboardInputs(); }

CR_Inputs& CR_InputManager::KeyboardInputs() {
    ClassWide& shared = Shared();
    // Runs once per runtime, not once per manager. A second manager finds the actions in place and
    // skips the block; adding the callbacks again could raise an event twice for one press.
    if (!shared.newOrtexActions) {
        shared.newOrtexActions = std::make_unique<CR_InputActions>();
        CR_InputActions& actions = *shared.newOrtexActions;
        // Constructing the actions enables nothing, so without this call neither the callbacks nor
        // the values read below would come to life.
        actions.Enable();
        // The callbacks use only the class-wide events, so they outlive the manager that added them.
        const CallbackKey key{&shared};
        actions.Camera().LMB().performed.Add(key, &LMB_performed);
        actions.Camera().LMB().canceled.Add(key, &LMB_canceled);
        actions.Object().Place().performed.Add(key, &Place_performed);
        actions.Object().Destroy().performed.Add(key, &Destroy_performed);
        actions.Object().Reset().performed.Add(key, &Reset_performed);
        actions.Object().Freeze().performed.Add(key, &Freeze_performed);
    }
    CR_InputActions& actions = *shared.newOrtexActions;
    if (!CR_Settings::MobileController()) {
        inputs.verticalInput = actions.Camera().Vertical().ReadValue<float>();
        inputs.horizontalInput = actions.Camera().Horizontal().ReadValue<float>();
        inputs.elevationInput = actions.Camera().Elevation().ReadValue<float>();
        inputs.mouseInput = actions.Camera().Orbit().ReadValue<Vec2>();
        inputs.rotationXInput = actions.Object().Rotation_X().ReadValue<float>();
        inputs.rotationYInput = actions.Object().Rotation_Y().ReadValue<float>();
        inputs.scrollInput = actions.Object().Scroll().ReadValue<float>();
    } else if (const CR_UI_Joystick* move = joystick_Move.Get()) {
        inputs.verticalInput = move->inputVertical();
        inputs.horizontalInput = move->inputHorizontal();
        // Without a rotate joystick the turn keeps what it had.
        if (const CR_UI_Joystick* rotate = joystick_Rotate.Get()) {
            // The stick's axes cross over to rotation axes: vertical travel turns about x,
            // horizontal about y. A reading of 0.5 up and 0 sideways gives rotationXInput 0.5 and
            // rotationYInput 0.
            inputs.rotationXInput = rotate->inputVertical();
            inputs.rotationYInput = rotate->inputHorizontal();
        }
    }
    return inputs;
}
