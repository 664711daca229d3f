#pragma once

#include "platform/core/SceneComponent.h"
#include "platform/core/TypeInfo.h"

#include <gtest/gtest.h>

/// Sets a registered field of a component, private or not, as the scene reader does: for tests of
/// components whose configured fields only a scene may set. `T` must be the field's exact type.
template <class T>
void SetConfiguredField(SceneComponent& component, const char* name, const T& value) {
    const FieldInfo* field = component.Type().FindField(name);
    ASSERT_NE(field, nullptr) << component.Type().name << " has no field " << name;
    *static_cast<T*>(field->In(static_cast<void*>(&component))) = value;
}
