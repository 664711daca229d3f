/*
 * Finds the scene's cameras and converts between screen pixels and world positions. Both
 * conversions build the view, projection and viewport anew from the node, the camera's fields and
 * the screen size, so a change to one of them counts from the next call.
 */
#include "platform/render/ViewCamera.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

// The engine's axes are left-handed with y up and z forward, so the view and projection are
// glm's left-handed forms; depth is mapped to -1..1 and not used beyond telling front from back.
glm::mat4 ViewMatrix(const SceneNode& node) {
    const Vec3 eye = node.position();
    // The target is one step along forward; only its direction matters, not the distance.
    return glm::lookAtLH(eye, eye + node.forward(), node.up());
}

glm::mat4 Projection(const ViewCamera& camera) {
    // The field of view is kept in degrees, but glm takes radians: 60 becomes about 1.047.
    return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), camera.aspect(), camera.nearClip, camera.farClip);
}

glm::vec4 Viewport() {
    return {0.0f, 0.0f, static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight())};
}

} // namespace

void ViewCamera::Describe(TypeBuilder<ViewCamera>& type) {
    type.Field("fieldOfView", &ViewCamera::fieldOfView)
        .Field("nearClip", &ViewCamera::nearClip)
        .Field("farClip", &ViewCamera::farClip)
        .Field("isMainCamera", &ViewCamera::isMainCamera);
}

ViewCamera* ViewCamera::Main() {
    return FindFirstInSceneWhere<ViewCamera>(
        [](const ViewCamera& camera) { return camera.isMainCamera && camera.enabled(); });
}

std::vector<ViewCamera*> ViewCamera::AllCameras() {
    std::vector<ViewCamera*> cameras;
    for (ViewCamera* camera : FindAllInScene<ViewCamera>()) {
        if (camera->enabled()) {
            cameras.push_back(camera);
        }
    }
    return cameras;
}

// Both sides are cast before dividing, since integer division would turn 1920 by 1080 into 1
// instead of about 1.78.
float ViewCamera::aspect() const { return static_cast<float>(ScreenWidth()) / static_cast<float>(ScreenHeight()); }

Ray ViewCamera::ScreenPointToRay(Vec2 pixel) const {
    const glm::mat4 projection = Projection(*this);
    const glm::mat4 view = ViewMatrix(Node());
    const glm::vec4 viewport = Viewport();
    const Vec3 nearPoint = glm::unProject(Vec3(pixel, -1.0f), view, projection, viewport);
    const Vec3 farPoint = glm::unProject(Vec3(pixel, 1.0f), view, projection, viewport);
    // Both points lie under the same pixel, so their difference is the viewing direction there; at
    // the screen's centre it is the node's forward axis.
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

Vec3 ViewCamera::WorldToScreenPoint(Vec3 world) const {
    const SceneNode& own = Node();
    const Vec3 projected = glm::project(world, ViewMatrix(own), Projection(*this), Viewport());
    // Measured along the forward axis because projected depth is not linear in distance. For a
    // camera at the origin facing +z, (0, 0, 5) gives 5 and (0, 0, -5) gives -5. Check the sign
    // before using x and y, which come out mirrored for points behind the camera.
    const float depth = glm::dot(world - own.position(), own.forward());
    return {projected.x, projected.y, depth};
}

GARAGE_REGISTER_COMPONENT(ViewCamera)
