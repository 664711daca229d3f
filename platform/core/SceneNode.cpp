/*
 * Derives world poses by walking up the parent chain and stores new world poses by undoing the
 * parent's. Setters end in MarkMoved, which lists the node with its world only while it or
 * something below it is watched. AddWatch and RemoveWatch keep that count on the whole ancestor
 * chain, so the check reads one number. Changes of parent go through the world, which also holds
 * the roots.
 */
#include "platform/core/SceneNode.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

Vec3 SceneNode::position() const {
    if (parent_ == nullptr) {
        return localPosition;
    }
    // Recurses to the root: TransformPoint asks the parent for both its world position and its
    // world rotation.
    return parent_->TransformPoint(localPosition);
}

// The setters report a move only when the pose really changes: behaviours that hold an object in
// place write the same pose every frame, and a static shape need not follow a pose it already has.
void SceneNode::SetPosition(Vec3 worldPosition) {
    const Vec3 local = parent_ == nullptr ? worldPosition : parent_->InverseTransformPoint(worldPosition);
    if (local != localPosition) {
        localPosition = local;
        MarkMoved();
    }
}

Rotation SceneNode::rotation() const {
    if (parent_ == nullptr) {
        return localRotation;
    }
    // The parent's rotation stands on the left, so the local one applies first; swapping them
    // would turn the node about the wrong axes.
    return parent_->rotation() * localRotation;
}

void SceneNode::SetRotation(Rotation worldRotation) {
    // Solves parent * local = world for local. Normalizing keeps rounding errors from building up
    // in the stored quaternion.
    const Rotation local =
        parent_ == nullptr ? worldRotation : glm::normalize(glm::inverse(parent_->rotation()) * worldRotation);
    if (local != localRotation) {
        localRotation = local;
        MarkMoved();
    }
}

// Either order gives the same pose, since both are converted through the parent alone. A watched
// node is still listed just once, because MarkMoved checks moveListed_.
void SceneNode::SetPositionAndRotation(Vec3 worldPosition, Rotation worldRotation) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

Vec3 SceneNode::localEulerAngles() const { return EulerFromRotation(localRotation); }
void SceneNode::SetLocalEulerAngles(Vec3 degrees) {
    const Rotation local = RotationFromEuler(degrees);
    if (local != localRotation) {
        localRotation = local;
        MarkMoved();
    }
}
Vec3 SceneNode::eulerAngles() const { return EulerFromRotation(rotation()); }
void SceneNode::SetEulerAngles(Vec3 degrees) { SetRotation(RotationFromEuler(degrees)); }

Vec3 SceneNode::forward() const { return ::Rotate(rotation(), WorldForward); }
Vec3 SceneNode::right() const { return ::Rotate(rotation(), WorldRight); }
Vec3 SceneNode::up() const { return ::Rotate(rotation(), WorldUp); }

bool SceneNode::SetParent(SceneNode* newParent, bool keepWorldPose) {
    // IsChildOf also counts the node itself, so a node can't become its own parent. A cycle would
    // keep every walk up the parents from ending.
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        return false;
    }
    return object_->OwnerWorld().Reparent(*object_, newParent, keepWorldPose);
}

SceneNode* SceneNode::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

SceneNode* SceneNode::FindChild(std::string_view nameOrPath) const {
    const SceneNode* node = this;
    while (!nameOrPath.empty()) {
        const std::size_t slash = nameOrPath.find('/');
        // With "arm/hand", the first round takes "arm" and leaves "hand"; the second finds no
        // slash, takes the whole rest and ends the loop.
        const std::string_view name = nameOrPath.substr(0, slash);
        nameOrPath = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
        const SceneNode* found = nullptr;
        for (const SceneNode* child : node->children_) {
            // The first match in child order wins and there is no backtracking: if two children
            // are named "arm" and only the second has a "hand", "arm/hand" gives null.
            if (child->object_->name == name) {
                found = child;
                break;
            }
        }
        if (found == nullptr) {
            return nullptr;
        }
        node = found;
    }
    // An empty path never enters the loop and gives null, not this node.
    return node == this ? nullptr : const_cast<SceneNode*>(node);
}

std::size_t SceneNode::SiblingIndex() const {
    const std::vector<SceneNode*>& siblings =
        parent_ != nullptr ? parent_->children_ : object_->OwnerWorld().RootNodes();
    // Linear in the number of siblings.
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<std::size_t>(it - siblings.begin());
}

bool SceneNode::IsChildOf(const SceneNode& other) const {
    for (const SceneNode* node = this; node != nullptr; node = node->parent_) {
        if (node == &other) {
            return true;
        }
    }
    return false;
}

SceneNode& SceneNode::Root() const {
    const SceneNode* node = this;
    while (node->parent_ != nullptr) {
        node = node->parent_;
    }
    // Like parent(), a const node hands out its relatives for changing.
    return const_cast<SceneNode&>(*node);
}

void SceneNode::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Rotation turn = RotationAngleAxis(degrees, axis);
    // Swings the offset from the point: a node at x = 3 turned 180 degrees about the up axis
    // through x = 1 lands at x = -1.
    SetPosition(point + ::Rotate(turn, position() - point));
    // The turn is multiplied from the left because its axis is in world space; Rotate multiplies
    // from the right to use the node's own axes.
    SetRotation(glm::normalize(turn * rotation()));
}

void SceneNode::LookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 direction = target - position();
    // Compares the squared length, so targets closer than about 1e-6 count as the node's own
    // position and give no direction.
    if (glm::dot(direction, direction) <= 1e-12f) {
        return;
    }
    SetRotation(LookRotation(direction, worldUp));
}

void SceneNode::Rotate(Vec3 degrees) {
    // Reports a move without comparing, so even a zero turn lists a watched node.
    localRotation = glm::normalize(localRotation * RotationFromEuler(degrees));
    MarkMoved();
}

void SceneNode::Translate(Vec3 localOffset) { SetPosition(position() + TransformVector(localOffset)); }

void SceneNode::TranslateWorld(Vec3 worldOffset) { SetPosition(position() + worldOffset); }

Vec3 SceneNode::TransformVector(Vec3 local) const { return ::Rotate(rotation(), local); }

Vec3 SceneNode::TransformPoint(Vec3 local) const { return position() + TransformVector(local); }

Vec3 SceneNode::InverseTransformVector(Vec3 world) const { return ::Rotate(glm::inverse(rotation()), world); }

// Undoes TransformPoint in reverse order: the position comes off before the rotation.
Vec3 SceneNode::InverseTransformPoint(Vec3 world) const { return InverseTransformVector(world - position()); }

void SceneNode::AddWatch() {
    ++ownWatches_;
    AddWatchesToAncestors(1);
}

void SceneNode::RemoveWatch() {
    // Without this check a surplus call would wrap the unsigned count and take other nodes'
    // watches off the ancestors.
    if (ownWatches_ == 0) {
        return;
    }
    --ownWatches_;
    AddWatchesToAncestors(-1);
}

void SceneNode::AddWatchesToAncestors(std::int64_t change) {
    // Follows the parents as they are now, so the counts must move along when a watched subtree
    // changes parent.
    for (SceneNode* node = this; node != nullptr; node = node->parent_) {
        node->watchedBelow_ = static_cast<std::uint32_t>(static_cast<std::int64_t>(node->watchedBelow_) + change);
    }
}

void SceneNode::ListAsMoved() {
    // Must be cleared when the node leaves the world's list, or MarkMoved would ignore its later
    // moves.
    moveListed_ = true;
    object_->OwnerWorld().ListMovedNode(*this);
}
