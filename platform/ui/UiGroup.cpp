/*
 * Combines the settings of the groups on an object and its ancestors. One upward walk serves all
 * the queries, each passing a visitor that returns false to stop early. Alpha and the two flags
 * skip disabled groups, while CollectGroupsAt takes them as well. Nothing is cached, so a changed
 * group counts at the next query.
 */
#include "platform/ui/UiGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

#include <algorithm>

namespace {

// Calls `visit` for every group on the object and its ancestors, nearest first, until it returns
// false.
template <class Visit>
void ForEachGroupEnabledOrNot(const SceneObject& object, Visit visit) {
    for (const SceneNode* node = &object.Node(); node != nullptr; node = node->parent()) {
        for (const auto& component : node->Object().Components()) {
            // The type check is also what makes the static_cast below valid.
            if (component->IsDestroyed() || !component->Type().IsA(UiGroup::StaticType())) {
                continue;
            }
            if (!visit(static_cast<const UiGroup&>(*component))) {
                return;
            }
        }
    }
}

// The same for the enabled groups only.
template <class Visit>
void ForEachGroup(const SceneObject& object, Visit visit) {
    // A disabled group returns true without reaching `visit`, so the walk carries on past it.
    ForEachGroupEnabledOrNot(object, [&visit](const UiGroup& group) { return !group.enabled() || visit(group); });
}

// Reads the flag through a member pointer and stops at the first group that has it off. With no
// enabled group the answer is true.
bool AllGroupsAllow(const SceneObject& object, bool UiGroup::*flag) {
    bool allowed = true;
    ForEachGroup(object, [&allowed, flag](const UiGroup& group) {
        allowed = group.*flag;
        return allowed;
    });
    return allowed;
}

} // namespace

void UiGroup::Describe(TypeBuilder<UiGroup>& type) {
    type.Field("alpha", &UiGroup::alpha)
        .Field("interactable", &UiGroup::interactable)
        .Field("blocksRaycasts", &UiGroup::blocksRaycasts);
}
GARAGE_REGISTER_COMPONENT(UiGroup)

float UiGroup::AlphaAt(const SceneObject& object) {
    float product = 1.0f;
    ForEachGroup(object, [&product](const UiGroup& group) {
        // Clamped per group, so an alpha of 1.5 above one of 0.5 gives 0.5, not 0.75.
        product *= std::clamp(group.alpha, 0.0f, 1.0f);
        return true;
    });
    return product;
}

bool UiGroup::InteractableAt(const SceneObject& object) { return AllGroupsAllow(object, &UiGroup::interactable); }

void UiGroup::CollectGroupsAt(const SceneObject& object, std::vector<const UiGroup*>& out) {
    out.clear();
    ForEachGroupEnabledOrNot(object, [&out](const UiGroup& group) {
        // The pointers do not own the groups, so they must not be kept beyond the groups'
        // lifetime.
        out.push_back(&group);
        return true;
    });
}

bool UiGroup::BlocksRaycastsAt(const SceneObject& object) {
    return AllGroupsAllow(object, &UiGroup::blocksRaycasts);
}
