#include "platform/physics/PhysicsWorld.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BodyIslandWorld.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CollisionShape.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWheel.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Which of our objects a Bullet collision object stands for (its user index).
constexpr int kStaticShapeTag = 1;
constexpr int kBodyTag = 2;

// Bullet's filter groups are ints; one bit per layer, so a cast's layer set is its filter mask.
int GroupOf(int layer) { return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0; }

constexpr int kCollidesWithEverything = -1;

// A wheel whose tyre just touches the ground at full extension stands on it: a car that sets its
// wheels' mounts exactly radius plus suspension above the ground must not read as airborne because
// Bullet reports no hit at the very end of a ray. A millimetre covers the rounding of positions
// far from the origin and is too little to be seen.
constexpr float kWheelContactTolerance = 0.001f;

void PoseOf(const CollisionShape& shape, Vec3& position, Rotation& rotation) {
    const SceneNode& node = shape.Node();
    rotation = node.rotation();
    position = node.position() + Rotate(rotation, shape.center);
}

std::unique_ptr<btCollisionShape> MakeShape(const CollisionShape& shape) {
    switch (shape.shape) {
    case ShapeKind::Sphere:
        return std::make_unique<btSphereShape>(shape.radius);
    case ShapeKind::Plane:
        return std::make_unique<btStaticPlaneShape>(btVector3(0.0f, 1.0f, 0.0f), 0.0f);
    case ShapeKind::Box:
        break;
    }
    return std::make_unique<btBoxShape>(ToBullet(glm::abs(shape.size) * 0.5f));
}

// The shape a Bullet hit stands for when a cast with these layers may report it, else null.
CollisionShape* AcceptedShape(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* part,
                              LayerSet layers) {
    const int child = part != nullptr ? part->m_triangleIndex : -1; // a compound's child index
    CollisionShape* shape = PhysicsWorld::ShapeOf(object, child);
    return shape != nullptr && !shape->IsDestroyed() && layers.Contains(shape->Object().layer) ? shape : nullptr;
}

// Static shapes enter the broadphase in every group, so a change of their object's layer needs no
// update in Bullet: casts read the layer as they meet the shape. Bodies are filtered by their group.
bool StaticShapeOnLayers(const btBroadphaseProxy* proxy, LayerSet layers) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() != kStaticShapeTag) {
        return true;
    }
    return layers.Contains(static_cast<const CollisionShape*>(object->getUserPointer())->Object().layer);
}

// Static shapes never move by physics, so pairs of them are never worth testing.
struct NoStaticPairs final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const auto* first = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* second = static_cast<const btCollisionObject*>(b->m_clientObject);
        if (first->isStaticObject() && second->isStaticObject()) {
            return false;
        }
        return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
               (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
    }
};

// A closest-hit ray that also sees which shape of a body was hit, so the per-shape layer and the
// destroyed-this-frame rule apply inside compound bodies too.
struct LayerRayCallback final : btCollisionWorld::ClosestRayResultCallback {
    LayerRayCallback(const btVector3& from, const btVector3& to, LayerSet layerSet, const btCollisionObject* ignored)
        : ClosestRayResultCallback(from, to), layers(layerSet), ignore(ignored) {
        m_collisionFilterGroup = kCollidesWithEverything;
        m_collisionFilterMask = static_cast<int>(layerSet.mask);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != ignore && ClosestRayResultCallback::needsCollision(proxy) &&
               StaticShapeOnLayers(proxy, layers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        CollisionShape* shape = AcceptedShape(result.m_collisionObject, result.m_localShapeInfo, layers);
        if (shape == nullptr) {
            return m_closestHitFraction;
        }
        hitShape = shape;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    LayerSet layers;
    const btCollisionObject* ignore;
    CollisionShape* hitShape = nullptr;
};

struct LayerSweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    LayerSweepCallback(const btVector3& from, const btVector3& to, LayerSet layerSet)
        : ClosestConvexResultCallback(from, to), layers(layerSet) {
        m_collisionFilterGroup = kCollidesWithEverything;
        m_collisionFilterMask = static_cast<int>(layerSet.mask);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ClosestConvexResultCallback::needsCollision(proxy) && StaticShapeOnLayers(proxy, layers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        CollisionShape* shape = AcceptedShape(result.m_hitCollisionObject, result.m_localShapeInfo, layers);
        if (shape == nullptr) {
            return m_closestHitFraction;
        }
        hitShape = shape;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    LayerSet layers;
    CollisionShape* hitShape = nullptr;
};

// Bullet's world visits every collision object at every step to renew bounds and save kinematic
// poses, though only bodies need it (static objects sleep and are posed when their nodes move);
// these passes go over the bodies only (as the islands do), so unmoved static shapes cost nothing
// there.
class DynamicsWorld final : public BodyIslandWorld {
public:
    using BodyIslandWorld::BodyIslandWorld;

    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (m_forceUpdateAllAabbs || body->isActive()) {
                updateSingleAabb(body);
            }
        }
    }

protected:
    void saveKinematicState(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) {
                body->saveKinematicState(timeStep);
            }
        }
    }
};

std::unique_ptr<btBroadphaseInterface> MakeBroadphase() {
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    // By default the tree of objects that do not move is rebalanced by a hundredth of its size at
    // every step; static shapes enter it shuffled and rarely change, so one pass a step will do.
    broadphase->m_fupdates = 0;
    return broadphase;
}

void FillHit(RayHit& hit, CollisionShape& shape, Vec3 point, Vec3 normal, float distance) {
    hit.point = point;
    const float length = glm::length(normal);
    hit.normal = length > 0.0f ? normal / length : normal;
    hit.distance = distance;
    hit.object = Ref<SceneObject>(&shape.Object());
    hit.shape = Ref<CollisionShape>(&shape);
    hit.body = Ref<PhysicsBody>(shape.attachedBody());
}

} // namespace

// The wheels of one dynamic body as a Bullet raycast vehicle. Bullet keeps only a point and normal
// of each wheel's ground hit, so the raycaster keeps the whole hit (object, shape) per wheel.
struct PhysicsWorld::VehicleRig {
    class Raycaster final : public btVehicleRaycaster {
    public:
        Raycaster(PhysicsWorld& world, const PhysicsBody& body) : world_(world), body_(body) {}

        void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
            // Bullet casts the wheels once per update in wheel order, so the call count is the wheel.
            const std::size_t wheel = next_++;
            if (wheel >= hits.size()) {
                return nullptr;
            }
            const Vec3 origin = FromBullet(from);
            const Vec3 along = FromBullet(to) - origin;
            const float length = glm::length(along);
            RayHit& hit = hits[wheel];
            if (length <= 0.0f ||
                !world_.CastRayNow(origin, along / length, length, hit, LayerSet::DefaultRaycastLayers(), &body_)) {
                hit = RayHit{};
                return nullptr;
            }
            result.m_hitPointInWorld = ToBullet(hit.point);
            result.m_hitNormalInWorld = ToBullet(hit.normal);
            result.m_distFraction = hit.distance / length;
            return hit.shape.Get();
        }

        void BeginStep() {
            next_ = 0;
            for (RayHit& hit : hits) {
                hit = RayHit{};
            }
        }

        std::vector<RayHit> hits;

    private:
        PhysicsWorld& world_;
        const PhysicsBody& body_;
        std::size_t next_ = 0;
    };

    PhysicsBody* body = nullptr;
    std::vector<PhysicsWheel*> wheels;
    std::unique_ptr<Raycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
};

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(MakeBroadphase()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                configuration_.get())) {
    dynamics_->setGravity(ToBullet(gravity_));
    // Static shapes update their bounds themselves when their nodes move; bodies are always active.
    dynamics_->setForceUpdateAllAabbs(false);
    static NoStaticPairs noStaticPairs;
    dynamics_->getPairCache()->setOverlapFilterCallback(&noStaticPairs);
    runtime.AddToPhase(FramePhase::PhysicsWorld, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() {
    while (!wheels_.empty()) {
        Remove(*wheels_.back());
    }
    while (!bodies_.empty()) {
        Remove(*bodies_.back());
    }
    for (CollisionShape* shape : std::vector<CollisionShape*>(shapes_)) {
        if (shape != nullptr) {
            Remove(*shape);
        }
    }
}

void PhysicsWorld::SetGravity(Vec3 value) {
    gravity_ = value;
    dynamics_->setGravity(ToBullet(value));
}

int PhysicsWorld::CollisionObjectCount() const { return dynamics_->getNumCollisionObjects(); }

CollisionShape* PhysicsWorld::ShapeOf(const btCollisionObject* object, int childIndex) {
    if (object == nullptr) {
        return nullptr;
    }
    if (object->getUserIndex() == kStaticShapeTag) {
        return static_cast<CollisionShape*>(object->getUserPointer());
    }
    if (object->getUserIndex() == kBodyTag && childIndex >= 0) {
        const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
        const auto index = static_cast<std::size_t>(childIndex);
        return index < body->Shapes().size() ? body->Shapes()[index] : nullptr;
    }
    return nullptr;
}

PhysicsBody* PhysicsWorld::NearestBody(const SceneObject& object) const {
    for (const SceneNode* node = &object.Node(); node != nullptr; node = node->parent()) {
        for (const auto& component : node->Object().Components()) {
            if (component->Type().IsA(PhysicsBody::StaticType())) {
                auto* body = static_cast<PhysicsBody*>(component.get());
                if (body->world_ == this) {
                    return body;
                }
            }
        }
    }
    return nullptr;
}

// --- Membership.

void PhysicsWorld::Add(CollisionShape& shape) {
    shape.world_ = this;
    shape.shapeIndex_ = shapes_.size();
    shapes_.push_back(&shape);
    membershipDirty_ = true;
}

void PhysicsWorld::Remove(CollisionShape& shape) {
    if (shape.world_ != this) {
        return;
    }
    RemoveStaticObject(shape);
    if (PhysicsBody* owner = shape.owner_) {
        // The body's compound points at this shape's Bullet shape, which goes with the component.
        std::erase(owner->shapes_, &shape);
        shape.owner_ = nullptr;
        if (owner->rigid_) {
            RebuildBodyShape(*owner);
        }
    }
    shape.bulletShape_.reset();
    // Left as a gap, so removing many shapes at once stays linear; the next pass closes the gaps.
    shapes_[shape.shapeIndex_] = nullptr;
    shapeGaps_ = true;
    shape.world_ = nullptr;
}

void PhysicsWorld::Add(PhysicsBody& body) {
    body.world_ = this;
    bodies_.push_back(&body);
    membershipDirty_ = true;
}

void PhysicsWorld::Remove(PhysicsBody& body) {
    if (body.world_ != this) {
        return;
    }
    std::erase(bodies_, &body);
    body.world_ = nullptr;
    ForgetVehicleOf(body);
    if (body.rigid_) {
        body.savedVelocity_ = FromBullet(body.rigid_->getLinearVelocity());
        body.savedAngularVelocity_ = FromBullet(body.rigid_->getAngularVelocity());
        RemoveBodyFromBullet(body);
    }
    body.rigid_.reset();
    body.bodyShape_.reset();
    for (CollisionShape* shape : body.shapes_) {
        shape->owner_ = nullptr;
    }
    body.shapes_.clear();
    body.pendingForce_ = body.pendingAcceleration_ = body.pendingImpulse_ = body.pendingVelocityChange_ = Vec3(0.0f);
    // Its shapes become static or join a body further up.
    membershipDirty_ = true;
}

void PhysicsWorld::Add(PhysicsWheel& wheel) {
    wheel.world_ = this;
    wheels_.push_back(&wheel);
    membershipDirty_ = true;
}

void PhysicsWorld::Remove(PhysicsWheel& wheel) {
    if (wheel.world_ != this) {
        return;
    }
    std::erase(wheels_, &wheel);
    std::erase(loneWheels_, &wheel);
    wheel.world_ = nullptr;
    wheel.body_ = nullptr;
    wheel.grounded_ = false;
    wheel.groundHit_ = RayHit{};
    // The vehicle holds the wheel by index; rebuild it without this one.
    RebuildVehicles();
}

void PhysicsWorld::ForgetVehicleOf(const PhysicsBody& body) {
    const bool had = std::any_of(vehicles_.begin(), vehicles_.end(),
                                 [&body](const std::unique_ptr<VehicleRig>& rig) { return rig->body == &body; });
    if (had) {
        RebuildVehicles();
    }
}

void PhysicsWorld::RemoveStaticObject(CollisionShape& shape) {
    if (shape.staticObject_) {
        dynamics_->removeCollisionObject(shape.staticObject_.get());
        shape.staticObject_.reset();
        shape.Node().RemoveWatch();
        CollisionShape* last = statics_.back();
        statics_[shape.staticIndex_] = last;
        last->staticIndex_ = shape.staticIndex_;
        statics_.pop_back();
    }
}

void PhysicsWorld::CloseShapeGaps() {
    if (!shapeGaps_) {
        return;
    }
    shapeGaps_ = false;
    std::erase(shapes_, nullptr);
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        shapes_[i]->shapeIndex_ = i;
    }
}

void PhysicsWorld::EnsureBulletShape(CollisionShape& shape) {
    if (!shape.bulletShape_ || shape.FieldsChanged()) {
        shape.bulletShape_ = MakeShape(shape);
        shape.built_ = shape.Wanted();
    }
}

// Decides which body each shape belongs to and builds what Bullet needs for it.
void PhysicsWorld::Resolve() {
    membershipDirty_ = false;
    CloseShapeGaps();
    std::vector<std::vector<CollisionShape*>> claimed(bodies_.size());
    std::vector<CollisionShape*> newStatics;
    for (CollisionShape* shape : shapes_) {
        PhysicsBody* owner = shape->shape == ShapeKind::Plane ? nullptr : NearestBody(shape->Object());
        if (owner != nullptr) {
            RemoveStaticObject(*shape);
            const auto index = static_cast<std::size_t>(std::find(bodies_.begin(), bodies_.end(), owner) - bodies_.begin());
            claimed[index].push_back(shape);
        } else if (!shape->staticObject_) {
            newStatics.push_back(shape);
        }
        shape->owner_ = owner;
    }
    AddStaticObjects(newStatics);
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        PhysicsBody& body = *bodies_[i];
        if (!body.rigid_ || claimed[i] != body.shapes_) {
            body.shapes_ = std::move(claimed[i]);
            RebuildBodyShape(body);
        }
    }
    RebuildVehicles();
}

void PhysicsWorld::AddStaticObjects(std::vector<CollisionShape*>& shapes) {
    // Bullet's bounding-volume tree is not rebalanced while it grows: many shapes added in the
    // order of a scene file (often rows and grids) would make it a long chain, each insertion and
    // query walking all of it. A fixed shuffle keeps it shallow and the order the same every run.
    constexpr std::size_t kShuffleFrom = 64;
    if (shapes.size() >= kShuffleFrom) {
        std::mt19937 order(0x5eed);
        std::shuffle(shapes.begin(), shapes.end(), order);
    }
    for (CollisionShape* shape : shapes) {
        EnsureBulletShape(*shape);
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape->bulletShape_.get());
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // As Bullet does for static bodies: a sleeping object's bounds are not renewed every step.
        object->setActivationState(ISLAND_SLEEPING);
        object->setUserPointer(shape);
        object->setUserIndex(kStaticShapeTag);
        PoseOf(*shape, shape->posedPosition_, shape->posedRotation_);
        object->setWorldTransform(ToBullet(shape->posedRotation_, shape->posedPosition_));
        dynamics_->addCollisionObject(object.get(), kCollidesWithEverything, kCollidesWithEverything);
        shape->staticObject_ = std::move(object);
        shape->staticIndex_ = statics_.size();
        statics_.push_back(shape);
        shape->Node().AddWatch();
    }
}

void PhysicsWorld::RebuildBodyShape(PhysicsBody& body) {
    const Vec3 bodyPosition = body.Node().position();
    const Rotation bodyRotation = body.Node().rotation();
    const Rotation toBody = glm::inverse(bodyRotation);

    std::unique_ptr<btCollisionShape> built;
    if (body.shapes_.empty()) {
        built = std::make_unique<btEmptyShape>();
    } else {
        auto compound = std::make_unique<btCompoundShape>();
        for (CollisionShape* shape : body.shapes_) {
            EnsureBulletShape(*shape);
            Vec3 position{0.0f};
            Rotation rotation = IdentityRotation();
            PoseOf(*shape, position, rotation);
            compound->addChildShape(ToBullet(toBody * rotation, Rotate(toBody, position - bodyPosition)),
                                    shape->bulletShape_.get());
        }
        built = std::move(compound);
    }

    if (!body.rigid_) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, built.get());
        body.rigid_ = std::make_unique<btRigidBody>(info);
        body.rigid_->setUserPointer(&body);
        body.rigid_->setUserIndex(kBodyTag);
        body.rigid_->setActivationState(DISABLE_DEACTIVATION);
        body.rigid_->setFlags(body.rigid_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.rigid_->setWorldTransform(ToBullet(bodyRotation, bodyPosition));
        body.rigid_->setInterpolationWorldTransform(body.rigid_->getWorldTransform());
        body.rigid_->setLinearVelocity(ToBullet(body.savedVelocity_));
        body.rigid_->setAngularVelocity(ToBullet(body.savedAngularVelocity_));
        body.writtenPosition_ = body.Node().localPosition;
        body.writtenRotation_ = body.Node().localRotation;
    } else {
        RemoveBodyFromBullet(body);
        body.rigid_->setCollisionShape(built.get());
    }
    body.bodyShape_ = std::move(built);
    // Shapeless bodies touch nothing (their filter group is empty too).
    body.rigid_->setCollisionFlags(body.shapes_.empty()
                                       ? body.rigid_->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                       : body.rigid_->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
    body.appliedMass_ = -1.0f; // inertia depends on the shape
    ApplyBodySettings(body);
    AddBodyToBullet(body);
}

void PhysicsWorld::AddBodyToBullet(PhysicsBody& body) {
    int group = 0;
    for (const CollisionShape* shape : body.shapes_) {
        group |= GroupOf(shape->Object().layer);
    }
    dynamics_->addRigidBody(body.rigid_.get(), group, kCollidesWithEverything);
}

void PhysicsWorld::RemoveBodyFromBullet(PhysicsBody& body) {
    if (body.rigid_ && body.rigid_->isInWorld()) {
        dynamics_->removeRigidBody(body.rigid_.get());
    }
}

void PhysicsWorld::ApplyBodySettings(PhysicsBody& body) {
    btRigidBody& rigid = *body.rigid_;
    const float mass = std::max(body.mass, 0.0001f);
    if (mass != body.appliedMass_ || body.isKinematic != body.appliedKinematic_) {
        const bool wasInWorld = rigid.isInWorld();
        // Bullet sorts bodies into static, kinematic and dynamic as they are added.
        if (wasInWorld) {
            dynamics_->removeRigidBody(&rigid);
        }
        if (body.isKinematic) {
            rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            rigid.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        } else {
            rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            btVector3 inertia(0.0f, 0.0f, 0.0f);
            if (!body.shapes_.empty()) {
                body.bodyShape_->calculateLocalInertia(mass, inertia);
            }
            rigid.setMassProps(mass, inertia);
        }
        rigid.updateInertiaTensor();
        if (wasInWorld) {
            AddBodyToBullet(body);
        }
        const bool kinematicChanged = body.isKinematic != body.appliedKinematic_;
        body.appliedMass_ = mass;
        body.appliedKinematic_ = body.isKinematic;
        if (kinematicChanged && wasInWorld) {
            RebuildVehicles(); // a kinematic chassis cannot carry a Bullet vehicle
        }
    }
    rigid.setGravity(body.useGravity && !body.isKinematic ? ToBullet(gravity_) : btVector3(0.0f, 0.0f, 0.0f));
    rigid.setDamping(std::clamp(body.drag, 0.0f, 1.0f), std::clamp(body.angularDrag, 0.0f, 1.0f));
    const float turn = body.freezeRotation ? 0.0f : 1.0f;
    rigid.setAngularFactor(btVector3(turn, turn, turn));
}

// --- Vehicles.

void PhysicsWorld::RebuildVehicles() {
    for (const std::unique_ptr<VehicleRig>& rig : vehicles_) {
        dynamics_->removeAction(rig->vehicle.get());
    }
    vehicles_.clear();
    loneWheels_.clear();
    for (PhysicsWheel* wheel : wheels_) {
        wheel->body_ = NearestBody(wheel->Object());
    }
    for (PhysicsBody* body : bodies_) {
        if (!body->rigid_ || body->isKinematic) {
            continue;
        }
        auto rig = std::make_unique<VehicleRig>();
        rig->body = body;
        for (PhysicsWheel* wheel : wheels_) {
            if (wheel->body_ == body) {
                rig->wheels.push_back(wheel);
            }
        }
        if (rig->wheels.empty()) {
            continue;
        }
        rig->raycaster = std::make_unique<VehicleRig::Raycaster>(*this, *body);
        rig->raycaster->hits.resize(rig->wheels.size());
        const btRaycastVehicle::btVehicleTuning tuning;
        rig->vehicle = std::make_unique<btRaycastVehicle>(tuning, body->rigid_.get(), rig->raycaster.get());
        rig->vehicle->setCoordinateSystem(0, 1, 2); // x right, y up, z forward, as our nodes
        for (PhysicsWheel* wheel : rig->wheels) {
            // Axle -x: Bullet's forward is the ground normal × axle, which must come out as +z.
            rig->vehicle->addWheel(btVector3(0.0f, 0.0f, 0.0f), btVector3(0.0f, -1.0f, 0.0f),
                                   btVector3(-1.0f, 0.0f, 0.0f), wheel->suspensionDistance, wheel->radius, tuning,
                                   false);
        }
        dynamics_->addAction(rig->vehicle.get());
        vehicles_.push_back(std::move(rig));
    }
    for (PhysicsWheel* wheel : wheels_) {
        const bool inRig = std::any_of(vehicles_.begin(), vehicles_.end(), [wheel](const std::unique_ptr<VehicleRig>& rig) {
            return std::find(rig->wheels.begin(), rig->wheels.end(), wheel) != rig->wheels.end();
        });
        if (!inRig) {
            loneWheels_.push_back(wheel);
        }
    }
}

void PhysicsWorld::ApplyWheelSettings(VehicleRig& rig) {
    const SceneNode& bodyNode = rig.body->Node();
    for (std::size_t i = 0; i < rig.wheels.size(); ++i) {
        const PhysicsWheel& wheel = *rig.wheels[i];
        const int index = static_cast<int>(i);
        btWheelInfo& info = rig.vehicle->getWheelInfo(index);
        info.m_chassisConnectionPointCS = ToBullet(bodyNode.InverseTransformPoint(wheel.Node().position()));
        info.m_suspensionRestLength1 = wheel.suspensionDistance;
        info.m_wheelsRadius = wheel.radius;
        // Let the spring close fully: the ray is suspensionDistance + radius long.
        info.m_maxSuspensionTravelCm = (wheel.suspensionDistance + wheel.radius) * 100.0f;
        info.m_suspensionStiffness = wheel.suspensionStiffness;
        info.m_wheelsDampingRelaxation = wheel.suspensionDamping;
        info.m_wheelsDampingCompression = wheel.suspensionCompression;
        info.m_maxSuspensionForce = wheel.maxSuspensionForce;
        info.m_frictionSlip = wheel.frictionSlip;
        info.m_rollInfluence = wheel.rollInfluence;
        rig.vehicle->setSteeringValue(glm::radians(wheel.steerAngle), index);
        const float radius = std::max(wheel.radius, 0.0001f);
        rig.vehicle->applyEngineForce(wheel.motorTorque / radius, index);
        rig.vehicle->setBrake(std::abs(wheel.brakeTorque) / radius, index);
    }
    rig.raycaster->BeginStep();
}

void PhysicsWorld::ReadWheelContacts(VehicleRig& rig) {
    for (std::size_t i = 0; i < rig.wheels.size(); ++i) {
        PhysicsWheel& wheel = *rig.wheels[i];
        const RayHit& hit = rig.raycaster->hits[i];
        wheel.grounded_ = rig.vehicle->getWheelInfo(static_cast<int>(i)).m_raycastInfo.m_isInContact && hit.shape.Alive();
        wheel.groundHit_ = wheel.grounded_ ? hit : RayHit{};
    }
}

void PhysicsWorld::UpdateLoneWheel(PhysicsWheel& wheel) {
    const SceneNode* bodyNode = wheel.body_ != nullptr ? &wheel.body_->Node() : nullptr;
    const Vec3 down = bodyNode != nullptr ? -bodyNode->up() : -WorldUp;
    RayHit hit;
    const float reach = wheel.suspensionDistance + wheel.radius + kWheelContactTolerance;
    wheel.grounded_ =
        CastRayNow(wheel.Node().position(), down, reach, hit, LayerSet::DefaultRaycastLayers(), wheel.body_);
    wheel.groundHit_ = wheel.grounded_ ? hit : RayHit{};
}

// --- Poses and the step.

void PhysicsWorld::RebuildStaticShape(CollisionShape& shape) {
    // Bullet takes a new shape only as the object is added.
    btCollisionObject& object = *shape.staticObject_;
    dynamics_->removeCollisionObject(&object);
    EnsureBulletShape(shape);
    object.setCollisionShape(shape.bulletShape_.get());
    dynamics_->addCollisionObject(&object, kCollidesWithEverything, kCollidesWithEverything);
}

void PhysicsWorld::PoseStaticShape(CollisionShape& shape) {
    if (shape.FieldsChanged()) {
        RebuildStaticShape(shape);
    }
    Vec3 position{0.0f};
    Rotation rotation = IdentityRotation();
    PoseOf(shape, position, rotation);
    if (position != shape.posedPosition_ || rotation != shape.posedRotation_) {
        shape.posedPosition_ = position;
        shape.posedRotation_ = rotation;
        shape.staticObject_->setWorldTransform(ToBullet(rotation, position));
        dynamics_->updateSingleAabb(shape.staticObject_.get());
    }
}

void PhysicsWorld::PoseStaticShapesBelow(SceneNode& node) {
    if (!node.HasWatchesBelow()) {
        return;
    }
    if (node.OwnWatches() != 0) {
        for (const auto& component : node.Object().Components()) {
            if (component->Type().IsA(CollisionShape::StaticType())) {
                auto& shape = static_cast<CollisionShape&>(*component);
                if (shape.world_ == this && shape.staticObject_) {
                    PoseStaticShape(shape);
                }
            }
        }
    }
    for (SceneNode* child : node.children()) {
        PoseStaticShapesBelow(*child);
    }
}

void PhysicsWorld::SyncTransforms() {
    if (membershipDirty_) {
        Resolve();
    }
    CloseShapeGaps();
    // Only nodes that moved (and what is below them) get new poses; unmoved static shapes are not
    // visited for their poses.
    runtime_.Objects().TakeMovedNodes(movedNodes_);
    for (SceneNode* node : movedNodes_) {
        PoseStaticShapesBelow(*node);
    }
    movedNodes_.clear();
    // The fields of a shape are plain values: a changed one is noticed by comparing. A pass looks
    // at a bounded share of the static shapes, in turn, so its cost does not grow with the scene.
    // In a large scene the shapes looked at lie far apart in memory: their fields are asked for
    // all at once first, so the waits for memory overlap instead of following one another.
    const std::size_t checks = std::min(statics_.size(), kFieldChecksPerSync);
    std::size_t cursor = fieldCursor_;
    for (std::size_t i = 0; i < checks; ++i) {
        cursor = cursor + 1 < statics_.size() ? cursor + 1 : 0;
        statics_[cursor]->PrefetchFields();
    }
    for (std::size_t i = 0; i < checks; ++i) {
        fieldCursor_ = fieldCursor_ + 1 < statics_.size() ? fieldCursor_ + 1 : 0;
        CollisionShape& shape = *statics_[fieldCursor_];
        if (shape.FieldsChanged()) {
            RebuildStaticShape(shape);
        }
    }
    for (PhysicsBody* body : bodies_) {
        const bool changed = std::any_of(body->shapes_.begin(), body->shapes_.end(),
                                         [](const CollisionShape* shape) { return shape->FieldsChanged(); });
        if (changed) {
            RebuildBodyShape(*body);
        }
    }
    syncedFrame_ = runtime_.Clock().frameCount;
}

void PhysicsWorld::Teleport(PhysicsBody& body, Vec3 position, Rotation rotation) {
    body.Node().SetPositionAndRotation(position, rotation);
    body.writtenPosition_ = body.Node().localPosition;
    body.writtenRotation_ = body.Node().localRotation;
    if (body.rigid_) {
        const btTransform transform = ToBullet(rotation, position);
        body.rigid_->setWorldTransform(transform);
        body.rigid_->setInterpolationWorldTransform(transform);
        dynamics_->updateSingleAabb(body.rigid_.get());
    }
}

void PhysicsWorld::SyncBody(PhysicsBody& body) {
    const SceneNode& node = body.Node();
    if (body.isKinematic) {
        // Bullet derives the kinematic body's velocity from this move, so it pushes what it meets.
        body.rigid_->setWorldTransform(ToBullet(node.rotation(), node.position()));
    } else if (node.localPosition != body.writtenPosition_ || node.localRotation != body.writtenRotation_) {
        Teleport(body, node.position(), node.rotation());
    }
}

void PhysicsWorld::ApplyPendingForces(PhysicsBody& body) {
    btRigidBody& rigid = *body.rigid_;
    if (!body.isKinematic) {
        rigid.applyCentralForce(ToBullet(body.pendingForce_ + body.pendingAcceleration_ * body.appliedMass_));
        rigid.applyCentralImpulse(ToBullet(body.pendingImpulse_));
        rigid.setLinearVelocity(rigid.getLinearVelocity() + ToBullet(body.pendingVelocityChange_));
    }
    body.pendingForce_ = body.pendingAcceleration_ = body.pendingImpulse_ = body.pendingVelocityChange_ = Vec3(0.0f);
}

void PhysicsWorld::Step() {
    SyncTransforms();
    for (PhysicsBody* body : bodies_) {
        ApplyBodySettings(*body);
        SyncBody(*body);
        ApplyPendingForces(*body);
    }
    for (const std::unique_ptr<VehicleRig>& rig : vehicles_) {
        ApplyWheelSettings(*rig);
    }

    const float step = runtime_.Clock().physicsStep;
    dynamics_->stepSimulation(step, 0, step);

    for (PhysicsBody* body : bodies_) {
        if (!body->isKinematic) {
            const btTransform& transform = body->rigid_->getWorldTransform();
            body->Node().SetPositionAndRotation(FromBullet(transform.getOrigin()), FromBullet(transform.getRotation()));
            body->writtenPosition_ = body->Node().localPosition;
            body->writtenRotation_ = body->Node().localRotation;
        }
    }
    for (const std::unique_ptr<VehicleRig>& rig : vehicles_) {
        ReadWheelContacts(*rig);
    }
    for (PhysicsWheel* wheel : loneWheels_) {
        UpdateLoneWheel(*wheel);
    }
}

// --- Queries.

void PhysicsWorld::PrepareForQuery() {
    if (membershipDirty_ || syncedFrame_ != runtime_.Clock().frameCount) {
        SyncTransforms();
    }
}

bool PhysicsWorld::RayQuery(Vec3 direction, float maxDistance, float& length, Vec3& unit) {
    const float directionLength = glm::length(direction);
    if (!(directionLength > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(directionLength)) {
        return false;
    }
    unit = direction / directionLength;
    length = std::min(maxDistance, kUnboundedDistance);
    PrepareForQuery();
    return true;
}

bool PhysicsWorld::CastRayNow(Vec3 origin, Vec3 unit, float length, RayHit& hit, LayerSet layers,
                              const PhysicsBody* ignore) {
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * length);
    const btCollisionObject* ignored = ignore != nullptr ? ignore->rigid_.get() : nullptr;
    LayerRayCallback callback(from, to, layers, ignored);
    dynamics_->rayTest(from, to, callback);
    if (!callback.hasHit() || callback.hitShape == nullptr) {
        return false;
    }
    FillHit(hit, *callback.hitShape, FromBullet(callback.m_hitPointWorld), FromBullet(callback.m_hitNormalWorld),
            callback.m_closestHitFraction * length);
    return true;
}

bool PhysicsWorld::CastRay(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance, LayerSet layers,
                           const PhysicsBody* ignore) {
    float length = 0.0f;
    Vec3 unit{0.0f};
    if (!RayQuery(direction, maxDistance, length, unit)) {
        return false;
    }
    return CastRayNow(origin, unit, length, hit, layers, ignore);
}

bool PhysicsWorld::SweepSphere(Vec3 origin, float radius, Vec3 direction, RayHit& hit, float maxDistance,
                               LayerSet layers) {
    if (!(radius > 0.0f)) {
        return CastRay(origin, direction, hit, maxDistance, layers);
    }
    float length = 0.0f;
    Vec3 unit{0.0f};
    if (!RayQuery(direction, maxDistance, length, unit)) {
        return false;
    }
    const btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + unit * length));
    LayerSweepCallback callback(from.getOrigin(), to.getOrigin(), layers);
    dynamics_->convexSweepTest(&sphere, from, to, callback);
    if (!callback.hasHit() || callback.hitShape == nullptr) {
        return false;
    }
    FillHit(hit, *callback.hitShape, FromBullet(callback.m_hitPointWorld), FromBullet(callback.m_hitNormalWorld),
            callback.m_closestHitFraction * length);
    return true;
}

// --- The current runtime's world.

bool CastRay(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance, LayerSet layers) {
    return Runtime::Current().Service<PhysicsWorld>().CastRay(origin, direction, hit, maxDistance, layers);
}

bool CastRay(Vec3 origin, Vec3 direction, float maxDistance, LayerSet layers) {
    RayHit hit;
    return CastRay(origin, direction, hit, maxDistance, layers);
}

bool SweepSphere(Vec3 origin, float radius, Vec3 direction, RayHit& hit, float maxDistance, LayerSet layers) {
    return Runtime::Current().Service<PhysicsWorld>().SweepSphere(origin, radius, direction, hit, maxDistance, layers);
}
