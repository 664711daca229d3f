// The world that builds islands from its bodies alone must simulate exactly as Bullet's own world:
// same poses to the bit, same sleeping, through bodies leaving and joining (which reorders
// Bullet's list of bodies) and a kinematic body pushing through a stack.

#include "platform/physics/BodyIslandWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Bodies {
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};

template <class World>
struct Simulation {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &configuration};
    Bodies owned;
    std::vector<btRigidBody*> boxes;
    btRigidBody* pusher = nullptr;

    Simulation() {
        world.setGravity(btVector3(0, -9.81f, 0));
        AddStatic(std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f), btVector3(0, 0, 0));
        for (int i = 0; i < 20; ++i) { // scenery the bodies never touch, and a wall they do
            AddStatic(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)),
                      btVector3(static_cast<float>(i) * 3.0f + 20.0f, 0.5f, 0));
        }
        AddStatic(std::make_unique<btBoxShape>(btVector3(0.2f, 2, 2)), btVector3(-1.5f, 2, 0));
        for (int i = 0; i < 6; ++i) { // a stack, and a box off to the side (its own island)
            const btVector3 at = i < 5 ? btVector3(0, 0.5f + static_cast<float>(i) * 1.01f, 0) : btVector3(8, 3, 0);
            boxes.push_back(AddBody(1.0f, at));
        }
        pusher = AddBody(0.0f, btVector3(4, 1, 0));
        pusher->setCollisionFlags(pusher->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        pusher->setActivationState(DISABLE_DEACTIVATION);
    }

    void AddStatic(std::unique_ptr<btCollisionShape> shape, btVector3 at) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        object->setActivationState(ISLAND_SLEEPING);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world.addCollisionObject(object.get());
        owned.shapes.push_back(std::move(shape));
        owned.objects.push_back(std::move(object));
    }

    btRigidBody* AddBody(float mass, btVector3 at) {
        auto shape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) {
            shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform.setOrigin(at);
        auto body = std::make_unique<btRigidBody>(info);
        btRigidBody* raw = body.get();
        world.addRigidBody(raw);
        owned.shapes.push_back(std::move(shape));
        owned.objects.push_back(std::move(body));
        return raw;
    }

    void Run(int step) {
        if (step == 40) { // a body from the middle of the stack leaves, one joins on top
            world.removeRigidBody(boxes[1]);
            boxes.push_back(AddBody(2.0f, btVector3(0.1f, 7, 0)));
        }
        btTransform pose = pusher->getWorldTransform();
        pose.setOrigin(pose.getOrigin() - btVector3(step < 150 ? 0.03f : 0.0f, 0, 0));
        pusher->setWorldTransform(pose);
        world.stepSimulation(1.0f / 60.0f, 0, 1.0f / 60.0f);
    }

    ~Simulation() {
        for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) {
            world.removeCollisionObject(world.getCollisionObjectArray()[i]);
        }
    }
};

TEST(BodyIslandWorld, SimulatesExactlyAsBulletsOwnWorld) {
    Simulation<btDiscreteDynamicsWorld> bullet;
    Simulation<BodyIslandWorld> ours;
    bool sleptSomewhere = false;
    for (int step = 0; step < 400; ++step) {
        bullet.Run(step);
        ours.Run(step);
        ASSERT_EQ(bullet.boxes.size(), ours.boxes.size());
        for (std::size_t i = 0; i < bullet.boxes.size(); ++i) {
            const btTransform& a = bullet.boxes[i]->getWorldTransform();
            const btTransform& b = ours.boxes[i]->getWorldTransform();
            ASSERT_EQ(a.getOrigin(), b.getOrigin()) << "box " << i << " at step " << step;
            ASSERT_EQ(a.getRotation(), b.getRotation()) << "box " << i << " at step " << step;
            ASSERT_EQ(bullet.boxes[i]->getActivationState(), ours.boxes[i]->getActivationState())
                << "box " << i << " at step " << step;
            sleptSomewhere = sleptSomewhere || ours.boxes[i]->getActivationState() == ISLAND_SLEEPING;
        }
    }
    // The run exercised islands that fall asleep, not only bodies in motion.
    EXPECT_TRUE(sleptSomewhere);
    // The pusher went through where the stack stood: the stack was knocked over.
    EXPECT_LT(ours.boxes[4]->getWorldTransform().getOrigin().y(), 3.0f);
}

} // namespace
