#include "platform/physics/BodyIslandWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <new>

class BodyIslandWorld::BodyIslandManager final : public btSimulationIslandManager {
public:
    explicit BodyIslandManager(const btAlignedObjectArray<btRigidBody*>& bodies) : bodies_(bodies) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        ordered_.clear();
        for (int i = 0; i < bodies_.size(); ++i) {
            ordered_.push_back(bodies_[i]);
        }
        // Bodies leave Bullet's list by swapping with the last, so that list drifts from the
        // world's order; the world's order is the one Bullet numbers islands in.
        auto byWorldIndex = [](const btCollisionObject* a, const btCollisionObject* b) {
            return a->getWorldArrayIndex() < b->getWorldArrayIndex();
        };
        if (!std::is_sorted(ordered_.begin(), ordered_.end(), byWorldIndex)) {
            std::sort(ordered_.begin(), ordered_.end(), byWorldIndex);
        }
        int index = 0;
        for (btCollisionObject* object : ordered_) {
            if (!object->isStaticOrKinematicObject()) {
                object->setIslandTag(index++);
            }
            object->setCompanionId(-1);
            object->setHitFraction(1.0f);
        }
        initUnionFind(index);
        findUnions(dispatcher, world);
    }

    void storeIslandActivationState(btCollisionWorld*) override {
        int index = 0;
        for (btCollisionObject* object : ordered_) {
            if (!object->isStaticOrKinematicObject()) {
                object->setIslandTag(getUnionFind().find(index));
                getUnionFind().getElement(index).m_sz = object->getWorldArrayIndex();
                object->setCompanionId(-1);
                ++index;
            } else {
                object->setIslandTag(-1);
                object->setCompanionId(-2);
            }
        }
    }

private:
    const btAlignedObjectArray<btRigidBody*>& bodies_;
    std::vector<btCollisionObject*> ordered_; // kept to reuse its memory
};

BodyIslandWorld::BodyIslandWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                 btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // The base class frees the manager it owns as it made it (aligned, destroyed in place), so the
    // replacement is made the same way.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    void* memory = btAlignedAlloc(sizeof(BodyIslandManager), 16);
    m_islandManager = new (memory) BodyIslandManager(m_nonStaticRigidBodies);
}
