/*
 * Lets callers project a point without checking for a camera first.
 */
#include "platform/ui/WorldToScreenPoint.h"

#include "platform/render/ViewCamera.h"

Vec3 WorldToScreenPoint(const ViewCamera* camera, Vec3 world) {
    return camera != nullptr ? camera->WorldToScreenPoint(world) : world;
}
