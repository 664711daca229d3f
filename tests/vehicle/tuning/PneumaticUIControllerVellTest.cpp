/*
 * Checks the chain from a panel's four buttons through their pointer relays to the PneumaticSystem
 * of the player's car. In its first frame the panel puts down and up entries on the buttons'
 * relays. After a wait of 0.1 s it asks once for the active vehicle and looks for the system on
 * that vehicle's own object, so a car has to be registered by then. From there a pointer-down
 * switches a command on and a pointer-up switches it off. The log shows how the binding went, and
 * without a live system the entries do nothing.
 */
#include "vehicle/tuning/PneumaticUIControllerVell.h"

#include "platform/core/Scene.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/Runtime.h"
#include "platform/ui/PointerEventRelay.h"
#include "platform/ui/PushButton.h"
#include "platform/vehicle_package/VehicleController.h"
#include "platform/vehicle_package/VehicleSceneManager.h"
#include "tests/support/SoundClips.h"
#include "vehicle/tuning/PneumaticSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kFrame = 0.02f;
// A prefix, followed in the log by the name of the vehicle's object. These texts are compared
// character for character with what the panel logs.
const std::string kFound = "✅ Найдена Vell машина: ";
const std::string kConnected = "✅ Пневмосистема найдена и подключена!";
const std::string kNoVehicle = "❌ Активная Vell машина не найдена.";
const std::string kNoSystem = "⚠️ На Vell машине нет скрипта PneumaticSystem.";

// The panel with its four buttons, and a player car with the air suspension.
class PneumaticUIControllerVellTest : public ::testing::Test {
protected:
    PneumaticUIControllerVellTest() {
        // A disabled controller still counts as the active vehicle once a test registers it. The
        // suspension is a component of its own on the same object and keeps running.
        vehicle.SetEnabled(false);
        system.pneumaticSound = Clip("Pump", 10.0f);
        panel.liftFrontButton = &AddButton("LiftFront");
        panel.lowerFrontButton = &AddButton("LowerFront");
        panel.liftRearButton = &AddButton("LiftRear");
        panel.lowerRearButton = &AddButton("LowerRear");
    }

    PushButton& AddButton(const std::string& name) {
        return CreateSceneObject(name, &panelObject.Node()).AttachComponent<PushButton>();
    }

    // Sends the pointer-down alone, so a hold lasts for as many frames as the test steps before
    // calling Release.
    static void Press(const Ref<PushButton>& button) { Relay(button).OnPointerDown(PointerEventInfo{}); }
    static void Release(const Ref<PushButton>& button) { Relay(button).OnPointerUp(PointerEventInfo{}); }
    static PointerEventRelay& Relay(const Ref<PushButton>& button) {
        // The relay normally comes from the panel's first frame, and the result is dereferenced
        // unchecked, so at least one frame must run before a press.
        return *button->Object().FindComponent<PointerEventRelay>();
    }

    /// Runs frames until the binding routine has had its 0.1 s.
    void PastTheBinding() { runtime.StepFrames(6, kFrame); }

    // Has the same order as the button list in EachButtonHoldsItsOwnCommand, which relies on it.
    std::vector<bool> Flags() const {
        return {system.frontUp(), system.frontDown(), system.rearUp(), system.rearDown()};
    }

    // The first member, so it captures from before the runtime and the components exist and is
    // destroyed after the runtime.
    LogCapture log;
    Runtime runtime;
    VehicleController& vehicle = CreateSceneObject("PlayerCar").AttachComponent<VehicleController>();
    // Placed on the vehicle's own object, where the panel looks for it, so vehicle must be
    // initialised first.
    PneumaticSystem& system = vehicle.Object().AttachComponent<PneumaticSystem>();
    SceneObject& panelObject = CreateSceneObject("RideHeightPanel");
    PneumaticUIControllerVell& panel = panelObject.AttachComponent<PneumaticUIControllerVell>();
};

TEST_F(PneumaticUIControllerVellTest, BindsToTheActiveVehicleOnceTheWaitIsOver) {
    VehicleSceneManager::Instance().RegisterPlayerVehicle(vehicle);
    runtime.StepFrames(4, kFrame); // 0.08 s
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(IsAlive(panel.currentPneumaticSystem()));

    runtime.StepFrames(2, kFrame);
    EXPECT_EQ(panel.currentPneumaticSystem(), &system);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Entries()[0].text, kFound + "PlayerCar");
    EXPECT_EQ(log.Entries()[1].level, LogLevel::Info);
    EXPECT_EQ(log.Entries()[1].text, kConnected);
}

TEST_F(PneumaticUIControllerVellTest, WithoutAnActiveVehicleItWarnsAndStaysInert) {
    PastTheBinding();
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].text, kNoVehicle);

    // A car that becomes the player's later is not picked up.
    VehicleSceneManager::Instance().RegisterPlayerVehicle(vehicle);
    // Twenty frames are 0.4 s, four times the wait, so a repeated search would have found the car
    // by now and logged it.
    runtime.StepFrames(20, kFrame);
    Press(panel.liftFrontButton);
    EXPECT_FALSE(system.frontUp());
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(PneumaticUIControllerVellTest, AVehicleWithoutTheSystemOnItsOwnObjectIsReported) {
    VehicleController& bare = CreateSceneObject("BareCar").AttachComponent<VehicleController>();
    bare.SetEnabled(false);
    // Only the vehicle's own object counts, not its children.
    CreateSceneObject("Suspension", &bare.Node()).AttachComponent<PneumaticSystem>();
    VehicleSceneManager::Instance().RegisterPlayerVehicle(bare);
    PastTheBinding();

    // The vehicle itself is found, so the success text comes first and the missing system is
    // reported after it.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{kFound + "BareCar", kNoSystem}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, kNoSystem));
    // The relay entries exist even though the binding failed, so a press still reaches the panel
    // and must be harmless there.
    Press(panel.liftFrontButton);
    EXPECT_FALSE(IsAlive(panel.currentPneumaticSystem()));
}

TEST_F(PneumaticUIControllerVellTest, EachButtonHoldsItsOwnCommand) {
    VehicleSceneManager::Instance().RegisterPlayerVehicle(vehicle);
    PastTheBinding();
    const std::vector<Ref<PushButton>> buttons{panel.liftFrontButton, panel.lowerFrontButton, panel.liftRearButton,
                                               panel.lowerRearButton};
    // The index picks the button and the flag it should raise, so a button wired to another
    // command fails in either place.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        std::vector<bool> held(4, false);
        held[i] = true;
        Press(buttons[i]);
        EXPECT_EQ(Flags(), held) << "pressed button " << i;
        EXPECT_TRUE(system.audioSource()->isPlaying());
        Release(buttons[i]);
        // Checked before the next press, so a command that outlives its release shows up under the
        // button that caused it.
        EXPECT_EQ(Flags(), std::vector<bool>(4, false)) << "released button " << i;
    }
}

TEST_F(PneumaticUIControllerVellTest, APressDuringTheWaitDoesNothing) {
    VehicleSceneManager::Instance().RegisterPlayerVehicle(vehicle);
    // One frame attaches the relays and creates the pump's source, which the checks below need,
    // but leaves the panel 0.08 s short of binding.
    runtime.Step(kFrame);
    Press(panel.liftRearButton);
    EXPECT_FALSE(system.rearUp());
    EXPECT_FALSE(system.audioSource()->isPlaying());

    PastTheBinding();
    // Its release after the binding switches off a command that was never on.
    Release(panel.liftRearButton);
    EXPECT_EQ(Flags(), std::vector<bool>(4, false));
    EXPECT_FALSE(system.audioSource()->isPlaying());
}

TEST_F(PneumaticUIControllerVellTest, EntriesGoAfterThoseAlreadyOnTheRelayAndAMissingButtonIsSkipped) {
    // Attached before the first frame, so the panel meets an existing relay and must add to it
    // rather than attach a second one: one click entry plus down and up makes three.
    PointerEventRelay& existing = panel.liftFrontButton->Object().AttachComponent<PointerEventRelay>();
    int earlierCalls = 0;
    existing.AddEntry(PointerEventRelay::EventKind::PointerClick, [&earlierCalls] { ++earlierCalls; });
    // Cleared before the panel wires its buttons; the remaining three must still be connected.
    panel.lowerRearButton = nullptr;
    VehicleSceneManager::Instance().RegisterPlayerVehicle(vehicle);
    PastTheBinding();

    ASSERT_EQ(existing.entries.size(), 3u);
    EXPECT_EQ(existing.entries[0].kind, PointerEventRelay::EventKind::PointerClick);
    EXPECT_EQ(existing.entries[1].kind, PointerEventRelay::EventKind::PointerDown);
    EXPECT_EQ(existing.entries[2].kind, PointerEventRelay::EventKind::PointerUp);
    EXPECT_EQ(panel.liftFrontButton->Object().FindComponents<PointerEventRelay>().size(), 1u);

    Press(panel.liftRearButton);
    EXPECT_TRUE(system.rearUp());
    EXPECT_EQ(earlierCalls, 0);
}

TEST_F(PneumaticUIControllerVellTest, HoldingTheRaiseFrontButtonLiftsTheCar) {
    SceneObject& wheel = CreateSceneObject("FrontWheel", &vehicle.Node());
    PhysicsWheel& front = wheel.AttachComponent<PhysicsWheel>();
    // Stays at 0.3 through the binding frames, as no command is held. The fifty frames of the
    // press then add 50 * 0.002 = 0.1.
    front.suspensionDistance = 0.3f;
    system.frontWheels.emplace_back(&front);
    VehicleSceneManager::Instance().RegisterPlayerVehicle(vehicle);
    PastTheBinding();

    Press(panel.liftFrontButton);
    EXPECT_TRUE(system.audioSource()->isPlaying());
    runtime.StepFrames(50, kFrame);
    Release(panel.liftFrontButton);
    EXPECT_NEAR(front.suspensionDistance, 0.4f, 1e-4f);
    EXPECT_FALSE(system.audioSource()->isPlaying());
}

TEST_F(PneumaticUIControllerVellTest, ButtonsOutlivingThePanelDoNothing) {
    VehicleSceneManager::Instance().RegisterPlayerVehicle(vehicle);
    PastTheBinding();
    // Copied now, because the panel's fields cannot be read once it has been destroyed.
    const Ref<PushButton> button = panel.liftFrontButton;
    DestroyObject(panel); // the component only; its buttons stay
    runtime.Step(kFrame);
    // The relay belongs to the button's object and is still there to take the press. The car is
    // alive too, so a command that slipped through would show in its flag.
    Press(button);
    EXPECT_FALSE(system.frontUp());
}

TEST_F(PneumaticUIControllerVellTest, ButtonsOfADestroyedCarDoNothing) {
    VehicleSceneManager::Instance().RegisterPlayerVehicle(vehicle);
    PastTheBinding();
    ASSERT_TRUE(IsAlive(panel.currentPneumaticSystem()));
    // Takes the suspension with it, so the fixture's vehicle and system references must not be
    // used from here on; the test asks the panel instead.
    DestroyObject(vehicle.Object());
    runtime.Step(kFrame);
    EXPECT_FALSE(IsAlive(panel.currentPneumaticSystem()));
    // No expectation follows: the press and release have to run through without reaching the
    // destroyed system.
    Press(panel.liftFrontButton);
    Release(panel.liftFrontButton);
}

} // namespace
