#pragma once

#include "Drone/DragPanel.h"
#include "Drone/DroneController.h"
#include "Drone/DroneManager.h"
#include "Drone/MovementInput.h"
#include "platform/core/Scene.h"
#include "platform/input/Screen.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/CameraRig.h"
#include "platform/time/Runtime.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

/// The drone mode as a scene lays it out, built in code: a manager, a drone (a weightless body
/// with its controller and a camera rig on a child), and a control canvas with the look surface,
/// three 100 × 100 sticks and the controls. Frames last one physics step (0.02 s) unless a test
/// says otherwise; the drone and the canvas start off, as in the game.
class DroneFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    DroneFixture() {
        SetScreenSize(1000, 500);
        body.useGravity = false;
        controller.rb = &body;
        // The drone is configured only, as scenes set it: through its registered field.
        const FieldInfo* droneField = Ovrin::Drone::DroneManager::StaticType().FindField("drone");
        *static_cast<Ref<Ovrin::Drone::DroneController>*>(
            droneField->In(static_cast<SceneComponent*>(&manager))) = &controller;
        manager.canvas = &canvas;
        manager.virtualCamera = &rig;
        input.OnDragged.AddListener([this](Vec2 look) { controls.Rotate(look); });
        controls._controller = &controller;
        controls._dragPanel = &input;
        controls._movementJoystick = &Stick("Move", {-300.0f, 0.0f});
        controls._heightJoystick = &Stick("Height", {300.0f, 0.0f});
        controls._fovJoystick = &Stick("Zoom", {300.0f, 150.0f});
        droneObject.SetActive(false);
        canvasObject.SetActive(false);
    }

    /// Puts a finger on a stick at this deflection (each axis −1..1, within the unit circle).
    static void Deflect(OnScreenJoystick& stick, Vec2 deflection) {
        PointerEventInfo info;
        info.position = UiRect::ScreenRectangleOf(stick.Object()).Centre() + deflection * 50.0f;
        stick.OnPointerDown(info);
    }
    static void Release(OnScreenJoystick& stick) { stick.OnPointerUp(PointerEventInfo{}); }

    void Frames(int count) { runtime.StepFrames(count, kStep); }

    Runtime runtime;
    SceneObject& managerObject = CreateSceneObject("DroneManager");
    Ovrin::Drone::DroneManager& manager = managerObject.AttachComponent<Ovrin::Drone::DroneManager>();

    SceneObject& droneObject = CreateSceneObject("Drone");
    PhysicsBody& body = droneObject.AttachComponent<PhysicsBody>();
    Ovrin::Drone::DroneController& controller = droneObject.AttachComponent<Ovrin::Drone::DroneController>();
    CameraRig& rig = CreateSceneObject("Camera", &droneObject.Node()).AttachComponent<CameraRig>();

    SceneObject& canvasObject = CreateSceneObject("DroneCanvas");
    UiCanvas& canvas = canvasObject.AttachComponent<UiCanvas>();
    Ovrin::Drone::DragPanel& input =
        CreateSceneObject("DragPanel", &canvasObject.Node()).AttachComponent<Ovrin::Drone::DragPanel>();
    Ovrin::Drone::MovementInput& controls = canvasObject.AttachComponent<Ovrin::Drone::MovementInput>();

private:
    OnScreenJoystick& Stick(const char* name, Vec2 offset) {
        SceneObject& object = CreateSceneObject(name, &canvasObject.Node());
        UiRect& rect = object.AttachComponent<UiRect>();
        rect.anchoredPosition = offset;
        rect.size = Vec2(100.0f, 100.0f);
        return object.AttachComponent<OnScreenJoystick>();
    }
};
