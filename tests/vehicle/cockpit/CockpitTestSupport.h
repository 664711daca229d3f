#pragma once

#include "platform/core/SceneObject.h"

#include <initializer_list>
#include <string>

/// '1' for each object that is active itself, '0' for each that is not: "101" reads at a glance.
inline std::string ActivePattern(std::initializer_list<const SceneObject*> objects) {
    std::string pattern;
    for (const SceneObject* object : objects) {
        pattern += object->activeSelf() ? '1' : '0';
    }
    return pattern;
}
