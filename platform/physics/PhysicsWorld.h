#pragma once

#include "platform/core/Layers.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"
#include "platform/physics/RayHit.h"
#include "platform/time/Runtime.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class CollisionShape;
class PhysicsBody;
class PhysicsWheel;
class SceneNode;
class SceneObject;

/// The physics of one runtime: a Bullet world with the enabled collision shapes, bodies and wheels.
///
/// Every fixed physics step, after the components' OnPhysicsStep, the world
///   1. takes poses from the nodes: static shapes whose nodes moved follow them (only those: the
///      world watches their nodes, see SceneNode), a body whose node was moved by code is
///      teleported there, kinematic bodies follow their nodes;
///   2. applies the forces added to bodies since the last step and the wheels' settings;
///   3. advances Bullet by exactly one physics step (Clock().physicsStep, no sub-steps), in which
///      the wheels cast their ground rays and push their bodies;
///   4. writes each dynamic body's pose to its node and each wheel's ground contact to the wheel.
///
/// Changed fields of a static shape are noticed at the next pass in worlds of up to 64 static
/// shapes; in larger ones each pass compares 64 in turn, so a change may take more passes to show,
/// unless its node is marked moved (SceneNode::MarkMoved), which takes it at the next pass.
///
/// Queries (CastRay, SweepSphere) see the bodies as of the last physics step and static shapes at
/// their nodes' poses taken once per frame, before the frame's first query (SyncTransforms takes
/// them at once). A cast sees only shapes whose object's layer is in the layer set, and never a
/// shape that is out of the world or destroyed this frame.
class PhysicsWorld : public RuntimeService {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// How a physics component (a shape, a body, a wheel) takes part: it joins the current
    /// runtime's world when enabled on an active object and leaves it when disabled or destroyed.
    /// Each calls these from its OnEnable, OnDisable and destructor.
    template <class Member>
    static void Join(Member& member) {
        Runtime::Current().Service<PhysicsWorld>().Add(member);
    }
    template <class Member>
    static void Leave(Member& member) {
        if (member.world_ != nullptr) {
            member.world_->Remove(member);
        }
    }

    /// How far a cast with an endless distance reaches (metres). Hit points of such long casts are
    /// as precise as floats over this length allow (about a centimetre).
    static constexpr float kUnboundedDistance = 1.0e5f;

    /// Acceleration of gravity for bodies that use it; default (0, -9.81, 0).
    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 value);

    /// The closest shape on the ray within maxDistance; false when none is, or the direction is
    /// zero. `ignore`, when given, leaves that body's shapes out.
    bool CastRay(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance, LayerSet layers,
                 const PhysicsBody* ignore = nullptr);
    /// The first shape that a sphere moving from origin along direction would touch within
    /// maxDistance; the hit's distance is how far its centre moves. A radius of zero or less casts
    /// a ray.
    bool SweepSphere(Vec3 origin, float radius, Vec3 direction, RayHit& hit, float maxDistance, LayerSet layers);

    /// Takes the poses of static shapes from their nodes now.
    void SyncTransforms();

    /// The Bullet world, for benchmarks and tests that compare against Bullet itself.
    btDiscreteDynamicsWorld& BulletWorld() { return *dynamics_; }
    /// Number of Bullet collision objects: one per static shape and one per body.
    int CollisionObjectCount() const;

    // Used by the physics components as they are enabled and disabled.
    void Add(CollisionShape& shape);
    void Remove(CollisionShape& shape);
    void Add(PhysicsBody& body);
    void Remove(PhysicsBody& body);
    void Add(PhysicsWheel& wheel);
    void Remove(PhysicsWheel& wheel);

    /// Moves a body in the world and its node to a world pose at once.
    void Teleport(PhysicsBody& body, Vec3 position, Rotation rotation);

    /// The body in this world nearest above the object (its own first), or null.
    PhysicsBody* NearestBody(const SceneObject& object) const;
    /// The shape that a Bullet hit on `object` (child `childIndex` of a body's compound) stands for.
    static CollisionShape* ShapeOf(const btCollisionObject* object, int childIndex);

private:
    struct VehicleRig;

    void Step();
    void PrepareForQuery();
    void Resolve();
    void RebuildBodyShape(PhysicsBody& body);
    void RebuildVehicles();
    void ApplyBodySettings(PhysicsBody& body);
    void AddStaticObjects(std::vector<CollisionShape*>& shapes);
    void RebuildStaticShape(CollisionShape& shape);
    void PoseStaticShape(CollisionShape& shape);
    void PoseStaticShapesBelow(SceneNode& node);
    void CloseShapeGaps();
    void SyncBody(PhysicsBody& body);
    void ApplyPendingForces(PhysicsBody& body);
    void ApplyWheelSettings(VehicleRig& rig);
    void ReadWheelContacts(VehicleRig& rig);
    void UpdateLoneWheel(PhysicsWheel& wheel);
    void AddBodyToBullet(PhysicsBody& body);
    void RemoveBodyFromBullet(PhysicsBody& body);
    void RemoveStaticObject(CollisionShape& shape);
    void ForgetVehicleOf(const PhysicsBody& body);
    bool RayQuery(Vec3 direction, float maxDistance, float& length, Vec3& unit);
    bool CastRayNow(Vec3 origin, Vec3 unit, float length, RayHit& hit, LayerSet layers, const PhysicsBody* ignore);
    void EnsureBulletShape(CollisionShape& shape);

    Runtime& runtime_;
    // Declared in construction order; the dynamics world goes first on destruction.
    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    std::vector<CollisionShape*> shapes_; // gaps (null) where shapes left, closed by the next pass
    std::vector<CollisionShape*> statics_; // the shapes with a collision object of their own
    std::vector<SceneNode*> movedNodes_;   // scratch for SyncTransforms
    bool shapeGaps_ = false;
    // How many static shapes each sync compares with their fields, and where it goes on next.
    static constexpr std::size_t kFieldChecksPerSync = 64;
    std::size_t fieldCursor_ = 0;
    std::vector<PhysicsBody*> bodies_;
    std::vector<PhysicsWheel*> wheels_;
    std::vector<std::unique_ptr<VehicleRig>> vehicles_;
    std::vector<PhysicsWheel*> loneWheels_; // wheels on no dynamic body: they only cast their ray
    bool membershipDirty_ = false;
    std::uint64_t syncedFrame_ = std::numeric_limits<std::uint64_t>::max();
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
};

/// The closest shape on a ray from origin along direction in the current runtime's physics world.
bool CastRay(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
             LayerSet layers = LayerSet::DefaultRaycastLayers());
/// True when some shape is on the ray.
bool CastRay(Vec3 origin, Vec3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
             LayerSet layers = LayerSet::DefaultRaycastLayers());
/// The first shape a sphere of `radius` moving from origin along direction would touch.
bool SweepSphere(Vec3 origin, float radius, Vec3 direction, RayHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 LayerSet layers = LayerSet::DefaultRaycastLayers());
