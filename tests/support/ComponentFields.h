#pragma once

#include "platform/core/SceneComponent.h"
#include "platform/core/TypeInfo.h"

#include <gtest/gtest.h>

#include <string_view>

/// A configured field of a component, reached the way scene files set it (private fields too).
template <class T>
T& FieldOf(SceneComponent& component, std::string_view name) {
    const FieldInfo* field = component.Type().FindField(name);
    EXPECT_NE(field, nullptr) << name;
    return *static_cast<T*>(field->In(static_cast<void*>(&component)));
}
