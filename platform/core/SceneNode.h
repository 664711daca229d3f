#pragma once

#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class SceneObject;

/// The pose of a scene object and its place in the hierarchy.
///
/// The local pose is stored; the world pose is derived from the parent chain on every read, so it
/// is never stale. Axes: x right, y up, z forward.
///
/// A node can be watched (static collision shapes are): moving a watched node or an ancestor of one
/// through the functions below, or reparenting it, puts it on its world's list of moved nodes, so
/// the watcher looks only at what moved. Code that writes `localPosition` or `localRotation` of such
/// a node directly calls MarkMoved afterwards.
class SceneNode {
public:
    explicit SceneNode(SceneObject& object) : object_(&object) {}
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    /// Position relative to the parent (the world when there is none).
    Vec3 localPosition{0.0f, 0.0f, 0.0f};
    /// Rotation relative to the parent.
    Rotation localRotation = IdentityRotation();

    SceneObject& Object() const { return *object_; }

    Vec3 position() const;
    void SetPosition(Vec3 worldPosition);
    Rotation rotation() const;
    void SetRotation(Rotation worldRotation);
    void SetPositionAndRotation(Vec3 worldPosition, Rotation worldRotation);

    /// Local rotation as Euler angles in degrees, each in 0..360.
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);
    /// World rotation as Euler angles in degrees, each in 0..360.
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 degrees);

    /// The node's own axes in world space.
    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    SceneNode* parent() const { return parent_; }
    /// Moves the node under a new parent (null: to the root), keeping its world pose unless told
    /// not to; it becomes the parent's last child. A parent inside the node's own subtree is refused.
    bool SetParent(SceneNode* newParent, bool keepWorldPose = true);
    const std::vector<SceneNode*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    SceneNode* GetChild(std::size_t index) const;
    /// The direct child with this name, or a descendant by a path of names separated by '/'.
    SceneNode* FindChild(std::string_view nameOrPath) const;
    /// Position among the parent's children (or among the scene's roots).
    std::size_t SiblingIndex() const;
    /// True when `other` is this node or one of its ancestors.
    bool IsChildOf(const SceneNode& other) const;
    /// The top of this node's hierarchy.
    SceneNode& Root() const;

    /// Turns the node about a world axis through a world point, moving and rotating it.
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    /// Turns the node so its forward axis points at the target, its up as close to `worldUp` as
    /// possible. A target at the node's own position leaves the rotation as it is.
    void LookAt(Vec3 target, Vec3 worldUp = WorldUp);
    /// Rotates by Euler angles (degrees) about the node's own axes.
    void Rotate(Vec3 degrees);
    /// Moves along the node's own axes.
    void Translate(Vec3 localOffset);
    /// Moves in world axes.
    void TranslateWorld(Vec3 worldOffset);

    /// Local vector or direction to world (rotation only; nodes carry no scale).
    Vec3 TransformVector(Vec3 local) const;
    Vec3 TransformDirection(Vec3 local) const { return TransformVector(local); }
    /// Local point to world.
    Vec3 TransformPoint(Vec3 local) const;
    /// World vector to local.
    Vec3 InverseTransformVector(Vec3 world) const;
    Vec3 InverseTransformDirection(Vec3 world) const { return InverseTransformVector(world); }
    /// World point to local.
    Vec3 InverseTransformPoint(Vec3 world) const;

    /// Tells the watchers below this node that its pose changed (the setters above do it themselves).
    void MarkMoved() {
        if (watchedBelow_ != 0 && !moveListed_) {
            ListAsMoved();
        }
    }
    /// Starts or ends one watch on this node (counted; the world lists the node when it moves).
    void AddWatch();
    void RemoveWatch();
    /// True when this node or a descendant is watched.
    bool HasWatchesBelow() const { return watchedBelow_ != 0; }
    /// Number of watches on this node itself.
    std::uint32_t OwnWatches() const { return ownWatches_; }

private:
    friend class World;

    void ListAsMoved();
    // Adds `change` to the watch counts of this node and every ancestor.
    void AddWatchesToAncestors(std::int64_t change);

    SceneObject* object_;
    SceneNode* parent_ = nullptr;
    std::vector<SceneNode*> children_;
    std::uint32_t watchedBelow_ = 0; // watches on this node and its descendants
    std::uint32_t ownWatches_ = 0;
    bool moveListed_ = false; // on the world's list of moved nodes
};
