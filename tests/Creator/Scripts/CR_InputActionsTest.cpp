/*
 * Feeds simulated keys into a runtime stepped by fixed frames and checks what the action set makes
 * of them, as values read from an action and as callbacks to listeners. A key change shows only
 * after a step, so the checks follow Frame or Tap. Construction leaves the actions disabled, so
 * the tests that press keys first enable the set or one of its maps.
 */
#include "Creator/Scripts/CR_InputActions.h"

#include "platform/input/DeviceInput.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/Runtime.h"
#include "tests/support/KeyTaps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kFrame = 0.02f;

// Counts the events a map listener hears, per operation.
class CountingListener : public CR_InputActions::IObjectActions {
public:
    void OnRotation_X(const ActionContext&) override { ++heard; }
    void OnRotation_Y(const ActionContext&) override { ++heard; }
    // Records the order of the phases as well as their number. "C" stands for whatever is neither
    // started nor performed, so a complete tap reads "SPC".
    void OnPlace(const ActionContext& context) override {
        ++heard;
        placePhases += context.started() ? "S" : context.performed() ? "P" : "C";
    }
    void OnDestroy(const ActionContext&) override { ++heard; }
    void OnReset(const ActionContext&) override { ++heard; }
    void OnFreeze(const ActionContext&) override { ++heard; }
    void OnScroll(const ActionContext&) override { ++heard; }
    int heard = 0;
    std::string placePhases;
};

class CR_InputActionsTest : public ::testing::Test {
protected:
    void Frame() { runtime.Step(kFrame); }
    void Tap(KeyId key) { TapKey(runtime, key, kFrame); }

    // Members are built in this order, so the log is already capturing when the actions read their
    // definition. Placed after them, it would be empty whatever went wrong.
    LogCapture log;
    Runtime runtime;
    DeviceInput& input = runtime.Service<DeviceInput>();
    CR_InputActions actions;
};

TEST_F(CR_InputActionsTest, TheDefinitionReadsWithEveryBindingResolved) {
    ASSERT_NE(actions.asset(), nullptr);
    EXPECT_TRUE(log.Entries().empty()) << "nothing was missing";
    const ActionAsset& asset = *actions.asset();
    EXPECT_EQ(asset.name(), "CR_InputActions");
    ASSERT_EQ(asset.maps().size(), 2u);
    EXPECT_EQ(asset.maps()[0]->name(), "Object");
    EXPECT_EQ(asset.maps()[1]->name(), "Camera");
    // The seven operations of the Object listener and the five Camera actions used in this test
    // file make up the twelve.
    EXPECT_EQ(actions.actions().size(), 12u);
    EXPECT_EQ(actions.bindings().size(), 22u);
    EXPECT_TRUE(actions.controlSchemes().empty());
    for (const ControlAction* action : actions.actions()) {
        EXPECT_FALSE(action->bindingIndices().empty()) << action->name();
        EXPECT_FALSE(action->enabled()) << "construction enables nothing";
    }
    // Addresses are compared, so the accessor and the lookup by path must lead to the same action,
    // not to equal copies.
    EXPECT_EQ(&actions.Object().Place(), actions.FindAction("Object/Place"));
    EXPECT_EQ(&static_cast<ActionMap&>(actions.Camera()), asset.FindMap("Camera"));
    EXPECT_EQ(actions.Object().Scroll().type(), ActionType::Value);
    EXPECT_EQ(actions.Camera().LMB().type(), ActionType::Button);
    EXPECT_TRUE(actions.Camera().Orbit().initialStateCheck());
    EXPECT_FALSE(actions.Object().Freeze().initialStateCheck());
}

TEST_F(CR_InputActionsTest, EachKeyFeedsItsAxis) {
    actions.Enable();
    struct Case {
        std::vector<KeyId> held;
        ControlAction* action;
        float value;
    };
    CR_InputActions::ObjectActions object = actions.Object();
    CR_InputActions::CameraActions camera = actions.Camera();
    // Opposite keys held together cancel to 0. The pointers stay good because they lead to actions
    // of the set, not to parts of the two local views.
    const std::vector<Case> cases = {
        {{KeyId::W}, &camera.Vertical(), 1.0f},          {{KeyId::S}, &camera.Vertical(), -1.0f},
        {{KeyId::W, KeyId::S}, &camera.Vertical(), 0.0f}, {{KeyId::D}, &camera.Horizontal(), 1.0f},
        {{KeyId::A}, &camera.Horizontal(), -1.0f},        {{KeyId::E}, &camera.Elevation(), 1.0f},
        {{KeyId::Q}, &camera.Elevation(), -1.0f},         {{KeyId::Alpha4}, &object.Rotation_X(), 1.0f},
        {{KeyId::Alpha3}, &object.Rotation_X(), -1.0f},   {{KeyId::Alpha3, KeyId::Alpha4}, &object.Rotation_X(), 0.0f},
        {{KeyId::Alpha2}, &object.Rotation_Y(), 1.0f},    {{KeyId::Alpha1}, &object.Rotation_Y(), -1.0f},
    };
    for (const Case& c : cases) {
        for (KeyId key : c.held) {
            input.PressKey(key);
        }
        Frame();
        EXPECT_EQ(c.action->ReadValue<float>(), c.value) << c.action->name() << " with " << c.held.size() << " key(s)";
        for (KeyId key : c.held) {
            input.ReleaseKey(key);
        }
        // The release needs its own step; without it a held key would still feed the axis in the
        // next case.
        Frame();
        EXPECT_EQ(c.action->ReadValue<float>(), 0.0f) << c.action->name();
    }
}

TEST_F(CR_InputActionsTest, AListenerAddedTwiceHearsOnce) {
    actions.Enable();
    CountingListener listener;
    actions.Object().AddCallbacks(&listener);
    actions.Object().AddCallbacks(&listener);
    // A null listener is ignored: the tap below still yields just the three calls of the one real
    // listener.
    actions.Object().AddCallbacks(nullptr);
    Tap(KeyId::F);
    EXPECT_EQ(listener.placePhases, "SPC");
    // One tap is three calls: started, performed and canceled. A second registration would have
    // made six.
    EXPECT_EQ(listener.heard, 3);
    actions.Object().RemoveCallbacks(&listener);
    Tap(KeyId::F);
    EXPECT_EQ(listener.heard, 3);
}

TEST_F(CR_InputActionsTest, RemovingAStrangerChangesNothingAndSettingNoneRemovesAll) {
    actions.Enable();
    CountingListener first;
    CountingListener second;
    CountingListener stranger;
    actions.Object().AddCallbacks(&first);
    actions.Object().AddCallbacks(&second);
    actions.Object().RemoveCallbacks(&stranger);
    Tap(KeyId::G);
    EXPECT_EQ(first.heard, 3);
    EXPECT_EQ(second.heard, 3);

    // Setting replaces the whole list: first and second stay at 3 while the stranger, not
    // registered until now, hears its first tap.
    actions.Object().SetCallbacks(&stranger);
    Tap(KeyId::G);
    EXPECT_EQ(first.heard, 3);
    EXPECT_EQ(stranger.heard, 3);
    actions.Object().SetCallbacks(nullptr);
    Tap(KeyId::G);
    EXPECT_EQ(stranger.heard, 3);
    // Removal must unhook the listener from the action's own event, not merely leave it uncalled.
    EXPECT_EQ(actions.Object().Reset().performed.Count(), 0u);
}

TEST_F(CR_InputActionsTest, EnablingOneMapLeavesTheOtherAndDisposeLeavesNothingThatActs) {
    actions.Camera().Enable();
    EXPECT_TRUE(actions.Camera().enabled());
    EXPECT_FALSE(actions.Object().enabled());
    input.PressKey(KeyId::W);
    Frame();
    EXPECT_EQ(actions.Camera().Vertical().ReadValue<float>(), 1.0f);
    actions.Dispose();
    EXPECT_EQ(actions.asset(), nullptr);
    // W is still held here, so the 0 that follows comes from Dispose and not from a released key.
    // The Camera view can still be asked afterwards.
    Frame();
    EXPECT_EQ(actions.Camera().Vertical().ReadValue<float>(), 0.0f);
    actions.Enable(); // after Dispose: nothing to enable, nothing breaks
    EXPECT_TRUE(actions.actions().empty());
}

} // namespace
