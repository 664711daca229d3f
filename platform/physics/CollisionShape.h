#pragma once

#include "platform/core/SceneComponent.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"

#include <cstddef>
#include <cstring>
#include <memory>

class btCollisionShape;
class btCollisionObject;
class PhysicsBody;
class PhysicsWorld;

/// The primitive a CollisionShape stands for.
enum class ShapeKind {
    /// A box of `size` full extents.
    Box = 0,
    /// A ball of `radius`.
    Sphere = 1,
    /// An endless ground: the plane through the shape's centre whose normal is the node's up;
    /// everything below it counts as solid.
    Plane = 2,
};

/// A solid primitive that ray casts, sweeps and bodies collide with.
///
/// The shape takes part in the physics world while it is enabled on an active object; disabling it
/// or deactivating its object takes it out at once, enabling it puts it back. It belongs to the
/// nearest PhysicsBody in the world on its own object or an ancestor and moves with it; without one
/// it is static and follows its node (the world takes the pose of a node that moved at every physics
/// step and before the first query of each frame; code that writes the node's local pose fields
/// directly calls SceneNode::MarkMoved). A plane is always static: Bullet has no moving planes.
///
/// The object's layer decides which casts see the shape (LayerSet); casts read it as they go. The
/// fields may be changed at run time; the world rebuilds the Bullet shape when it next takes the
/// poses (in a world of more than 64 static shapes, within a few passes: see PhysicsWorld). A shape's place on its
/// body is fixed when the body's shape is built (a shape or body joining or leaving the world).
class CollisionShape : public SceneComponent {
    GARAGE_COMPONENT(CollisionShape, SceneComponent);

public:
    CollisionShape();
    ~CollisionShape() override;

    ShapeKind shape = ShapeKind::Box;
    /// Full extents of a box, in the node's axes (metres).
    Vec3 size{1.0f, 1.0f, 1.0f};
    /// Radius of a sphere (metres).
    float radius = 0.5f;
    /// Offset of the shape's centre from the node, in the node's axes.
    Vec3 center{0.0f, 0.0f, 0.0f};

    /// The body this shape currently belongs to, or null when static or out of the world.
    PhysicsBody* attachedBody() const { return owner_; }
    /// True while the shape can be hit and collided with.
    bool InWorld() const { return world_ != nullptr; }

private:
    friend class PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;

    // What the current Bullet shape was built from, to notice changed fields.
    struct Built {
        ShapeKind kind = ShapeKind::Box;
        Vec3 size{0.0f, 0.0f, 0.0f};
        float radius = 0.0f;
        Vec3 center{0.0f, 0.0f, 0.0f};
    };
    Built Wanted() const { return {shape, size, radius, center}; }
    // Compared by their bits: a field written with the value it has (even NaN) is no change.
    bool FieldsChanged() const {
        const Built wanted = Wanted();
        return std::memcmp(&wanted, &built_, sizeof(Built)) != 0;
    }
    // Asks for the memory Wanted() and built_ read, ahead of reading it.
    void PrefetchFields() const {
        __builtin_prefetch(&shape);
        __builtin_prefetch(&center);
        __builtin_prefetch(&built_);
        __builtin_prefetch(&built_.center);
    }

    PhysicsWorld* world_ = nullptr;
    PhysicsBody* owner_ = nullptr;
    std::unique_ptr<btCollisionShape> bulletShape_;
    Built built_;
    // Set while the shape is static: its own collision object, and the pose it was last given.
    std::unique_ptr<btCollisionObject> staticObject_;
    Vec3 posedPosition_{0.0f, 0.0f, 0.0f};
    Rotation posedRotation_ = IdentityRotation();
    std::size_t shapeIndex_ = 0;  // place in the world's shapes
    std::size_t staticIndex_ = 0; // place in the world's static shapes, while static
};
