/*
 * Picks the scene's current event system and finds the top-most graphic under a screen point.
 * Creating an event system requests the UiPointerDispatch service, whose input hook calls Current
 * and HitTest and keeps the hits that LastHit and IsPointerOverUI read back. HitTest itself keeps
 * no state and recomputes everything on each call.
 */
#include "platform/ui/UiEventSystem.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiPointerDispatch.h"
#include "platform/ui/UiRect.h"

#include <vector>

namespace {

// Sibling indices from the scene root down: later in the hierarchy compares greater, and a child
// greater than its parent, which is the order the UI is drawn in.
std::vector<std::size_t> DrawPath(const SceneObject& object) {
    std::vector<std::size_t> path;
    for (const SceneNode* node = &object.Node(); node != nullptr; node = node->parent()) {
        path.push_back(node->SiblingIndex());
    }
    // Collected from the object upwards, then reversed so that the comparison starts at the root.
    return {path.rbegin(), path.rend()};
}

} // namespace

void UiEventSystem::Describe(TypeBuilder<UiEventSystem>&) {}
GARAGE_REGISTER_COMPONENT(UiEventSystem)

void UiEventSystem::OnCreate() { Runtime::Current().Service<UiPointerDispatch>(); }

UiEventSystem* UiEventSystem::Current() {
    return FindFirstInSceneWhere<UiEventSystem>([](const UiEventSystem& system) { return system.isActiveAndEnabled(); });
}

Ref<SceneObject> UiEventSystem::LastHit(int pointerId) const {
    return Runtime::Current().Service<UiPointerDispatch>().LastHit(pointerId);
}

// Also turns false if the element hit has died since the input phase.
bool UiEventSystem::IsPointerOverUI(int pointerId) const { return LastHit(pointerId).Alive(); }

SceneObject* UiEventSystem::HitTest(Vec2 position) {
    SceneObject* best = nullptr;
    int bestSortOrder = 0;
    std::vector<std::size_t> bestPath;
    // The look-up gives only live graphics on active objects.
    for (UiGraphic* graphic : FindAllInScene<UiGraphic>()) {
        if (!graphic->enabled() || !graphic->raycastTarget) {
            continue;
        }
        SceneObject& object = graphic->Object();
        if (!UiCanvas::IsShownOnCanvas(object) || !UiGroup::BlocksRaycastsAt(object) ||
            !UiRect::ScreenRectangleOf(object).Contains(position)) {
            continue;
        }
        // Not null here, because IsShownOnCanvas has already found a canvas above or on the
        // object.
        const int sortOrder = UiCanvas::RootCanvasOf(object)->sortOrder;
        std::vector<std::size_t> path = DrawPath(object);
        // Paths compare element by element: {0, 2} < {0, 2, 1} < {0, 3}, so a child beats its
        // parent and a later sibling beats both. Equal paths mean two graphics on one object,
        // which give the same result.
        if (best == nullptr || sortOrder > bestSortOrder || (sortOrder == bestSortOrder && path >= bestPath)) {
            best = &object;
            bestSortOrder = sortOrder;
            bestPath = std::move(path);
        }
    }
    return best;
}
