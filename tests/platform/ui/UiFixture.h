#pragma once

#include "platform/core/Scene.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/Screen.h"
#include "platform/time/Runtime.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

/// A runtime with a 400 × 200 screen, an event system and one canvas to put elements on.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        SetScreenSize(400, 200);
        CreateSceneObject("EventSystem").AttachComponent<UiEventSystem>();
        canvas.AttachComponent<UiCanvas>();
    }

    /// An element with an image, `size` pixels large with its centre `offset` from the centre of
    /// its parent (the canvas unless given).
    SceneObject& Element(const std::string& name, Vec2 offset, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& object = CreateSceneObject(name, &(parent != nullptr ? *parent : canvas).Node());
        UiRect& rect = object.AttachComponent<UiRect>();
        rect.anchoredPosition = offset;
        rect.size = size;
        object.AttachComponent<UiImage>();
        return object;
    }

    void Frame() { runtime.Step(1.0f / 60.0f); }

    Runtime runtime;
    SceneObject& canvas = CreateSceneObject("Canvas");
};
