/*
 * Walks from an object's node up through its parents to find the outermost canvas, or to check
 * that no canvas on the way is disabled.
 */
#include "platform/ui/UiCanvas.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

void UiCanvas::Describe(TypeBuilder<UiCanvas>& type) { type.Field("sortOrder", &UiCanvas::sortOrder); }
GARAGE_REGISTER_COMPONENT(UiCanvas)

const UiCanvas* UiCanvas::RootCanvasOf(const SceneObject& object) {
    const UiCanvas* root = nullptr;
    for (const SceneNode* node = &object.Node(); node != nullptr; node = node->parent()) {
        if (const UiCanvas* canvas = node->Object().FindComponent<UiCanvas>()) {
            // Overwritten at each canvas met, so the outermost wins, whether or not it is enabled.
            root = canvas;
        }
    }
    return root;
}

bool UiCanvas::IsShownOnCanvas(const SceneObject& object) {
    bool underCanvas = false;
    for (const SceneNode* node = &object.Node(); node != nullptr; node = node->parent()) {
        for (const UiCanvas* canvas : node->Object().FindComponents<UiCanvas>()) {
            if (!canvas->enabled()) {
                return false;
            }
            underCanvas = true;
        }
    }
    // Still false when the walk met no canvas at all.
    return underCanvas;
}
