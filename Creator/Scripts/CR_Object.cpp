#include "Creator/Scripts/CR_Object.h"

#include "platform/core/TypeBuilder.h"
#include "platform/physics/CollisionShape.h"

void CR_Object::Describe(TypeBuilder<CR_Object>& type) {
    type.Field("owner", &CR_Object::owner)
        .Field("objectName", &CR_Object::objectName)
        .Field("materialIndex", &CR_Object::materialIndex)
        .Field("editable", &CR_Object::editable)
        .Field("selected", &CR_Object::selected)
        .Field("diffuseColorShaderID", &CR_Object::diffuseColorShaderID)
        .Field("highlightedColor", &CR_Object::highlightedColor)
        .Field("targetPosition", &CR_Object::targetPosition)
        .Field("targetRotation", &CR_Object::targetRotation)
        .Field("offsetPosition", &CR_Object::offsetPosition)
        .Field("offsetRotation", &CR_Object::offsetRotation)
        .Field("colliders", &CR_Object::colliders);
}
GARAGE_REGISTER_COMPONENT(CR_Object)
