/*
 * Drives PhysicsBody through a Runtime: a test builds a ball from a node, a sphere shape and a
 * body, steps some frames, then compares the node, the body's velocity and ray casts with
 * worked-out values. Position passes both ways, from the simulation to the node after a step and
 * from a moved node back into the simulation. The clock's physics step equals kStep, so a frame of
 * that length holds one physics step.
 */
#include "tests/platform/physics/PhysicsTestScene.h"

#include "platform/core/TypeBuilder.h"

namespace {

constexpr float kStep = 0.02f;

// Pushes its body from the physics step, as behaviours do.
class Pusher : public SceneComponent {
    GARAGE_COMPONENT(Pusher, SceneComponent);

public:
    Vec3 acceleration{0.0f, 0.0f, 0.0f};
    // Read before this step's push is added, so it lags one push behind the final velocity.
    Vec3 velocitySeenAtStep{0.0f, 0.0f, 0.0f};

private:
    void OnPhysicsStep() override {
        // The object must carry a PhysicsBody, as the pointer is used directly.
        PhysicsBody* body = Object().FindComponent<PhysicsBody>();
        velocitySeenAtStep = body->velocity();
        body->AddAcceleration(acceleration);
    }
};
void Pusher::Describe(TypeBuilder<Pusher>&) {}
GARAGE_REGISTER_COMPONENT(Pusher)

class PhysicsBodyTest : public ::testing::Test {
protected:
    PhysicsBodyTest() { runtime.Clock().physicsStep = kStep; }

    // Shape and mass are set after attaching but before the first step. The radius of 0.5 puts the
    // underside half a unit below the position, which the ray cast distances rely on.
    PhysicsBody& AddBall(const std::string& name, Vec3 position, float mass = 1.0f) {
        SceneObject& object = CreateSceneObject(name);
        object.Node().SetPosition(position);
        CollisionShape& shape = object.AttachComponent<CollisionShape>();
        shape.shape = ShapeKind::Sphere;
        shape.radius = 0.5f;
        PhysicsBody& body = object.AttachComponent<PhysicsBody>();
        body.mass = mass;
        return body;
    }

    Runtime runtime;
};

TEST_F(PhysicsBodyTest, FallsUnderGravityInFixedStepsAndWritesItsNode) {
    PhysicsBody& body = AddBall("Ball", {0, 100, 0});
    runtime.StepFrames(50, kStep); // one second, one physics step per frame

    // Bullet integrates velocity first, then position: after n steps y = y0 - g dt² n(n+1)/2.
    const float expected = 100.0f - 9.81f * kStep * kStep * 50.0f * 51.0f / 2.0f;
    // Works out to 94.997. The continuous formula, g t²/2, would give 95.095, so the tolerance
    // tells the two apart.
    EXPECT_NEAR(body.Node().position().y, expected, 1e-3f);
    EXPECT_NEAR(body.position().y, expected, 1e-3f);
    EXPECT_THAT(body.velocity(), NearVec(Vec3(0, -9.81f, 0)));

    RayHit hit;
    ASSERT_TRUE(CastRay({0, 0, 0}, {0, 1, 0}, hit));
    EXPECT_NEAR(hit.distance, expected - 0.5f, 1e-3f) << "queries see the body where it fell";
    EXPECT_EQ(hit.body.Get(), &body);
}

TEST_F(PhysicsBodyTest, CatchesUpSeveralStepsInALongFrame) {
    PhysicsBody& body = AddBall("Ball", {0, 100, 0});
    // One frame of 0.1 s must run five physics steps and reach -0.981; a single step would stop at
    // -0.196.
    runtime.Step(5 * kStep);
    EXPECT_NEAR(body.velocity().y, -9.81f * 5 * kStep, 1e-4f);
}

TEST_F(PhysicsBodyTest, AccelerationIgnoresMassAndGravityCanBeOff) {
    for (const float mass : {1.0f, 50.0f}) {
        SCOPED_TRACE(mass);
        PhysicsBody& body = AddBall("Drone", {0, 10, 0}, mass);
        body.useGravity = false;
        Pusher& pusher = body.Object().AttachComponent<Pusher>();
        pusher.acceleration = {0, 0, 2};
        // The first frame's physics step comes before the pusher's start: 9 pushes in 10 frames.
        runtime.StepFrames(10, kStep);
        // Nine pushes give 2 * 9 * 0.02 = 0.36 for both masses. The last push saw 0.32, the result
        // of the eight before it.
        EXPECT_THAT(body.velocity(), NearVec(Vec3(0, 0, 2 * 9 * kStep)));
        EXPECT_NEAR(body.Node().position().y, 10.0f, 1e-5f);
        EXPECT_THAT(pusher.velocitySeenAtStep, NearVec(Vec3(0, 0, 2 * 8 * kStep))) << "OnPhysicsStep runs first";
        // Both drones start at the same place, so the first is switched off before the second is
        // made.
        body.Object().SetActive(false);
    }
}

TEST_F(PhysicsBodyTest, ComesToRestOnTheGround) {
    AddGround();
    PhysicsBody& body = AddBall("Ball", {0, 3, 0});
    // Four seconds; the drop of 2.5 to contact takes about 0.7, which leaves the rest for
    // settling.
    runtime.StepFrames(200, kStep);
    EXPECT_NEAR(body.Node().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 0.05f);
}

TEST_F(PhysicsBodyTest, MovingTheNodeTeleportsTheBody) {
    PhysicsBody& body = AddBall("Ball", {0, 10, 0});
    body.useGravity = false;
    body.SetVelocity({1, 0, 0});
    runtime.StepFrames(5, kStep);
    EXPECT_NEAR(body.Node().position().x, 5 * kStep, 1e-5f);

    body.Node().SetPosition({0, 20, 0});
    runtime.Step(kStep);
    // x restarts at 0 and gains one step at speed 1, so it is 0.02, not the 0.12 of an undisturbed
    // path.
    EXPECT_THAT(body.Node().position(), NearVec(Vec3(kStep, 20, 0))) << "moved on from the new place, velocity kept";

    body.SetPosition({0, 30, 0});
    // SetPosition shows in both the body and the node at once, with no step in between.
    EXPECT_THAT(body.position(), NearVec(Vec3(0, 30, 0)));
    EXPECT_THAT(body.Node().position(), NearVec(Vec3(0, 30, 0)));
}

TEST_F(PhysicsBodyTest, KeepsItsVelocityWhileOutOfTheWorld) {
    PhysicsBody& body = AddBall("Ball", {0, 10, 0});
    body.useGravity = false;
    body.SetVelocity({0, 0, 3});
    body.SetEnabled(false);
    EXPECT_FALSE(body.InWorld());
    body.AddForce({0, 0, 100}, ForceMode::VelocityChange); // dropped while out
    runtime.StepFrames(5, kStep);
    EXPECT_THAT(body.Node().position(), NearVec(Vec3(0, 10, 0))) << "not simulated";
    EXPECT_TRUE(CastRay({0, 0, 0}, {0, 1, 0})) << "its shape stays, now static";

    body.SetEnabled(true);
    runtime.Step(kStep);
    // Still 3 and not 103: the push given while disabled was not saved up for the return.
    EXPECT_THAT(body.velocity(), NearVec(Vec3(0, 0, 3)));
}

TEST_F(PhysicsBodyTest, ForceModesAddUpUntilTheNextStep) {
    PhysicsBody& body = AddBall("Ball", {0, 10, 0}, 2.0f);
    body.useGravity = false;
    body.AddForce({2, 0, 0}, ForceMode::Force);        // 1 m/s² on 2 kg for one step
    body.AddForce({0, 4, 0}, ForceMode::Impulse);      // 2 m/s
    body.AddForce({0, 0, 1}, ForceMode::VelocityChange);
    body.AddForce({0, 0, 1}, ForceMode::VelocityChange);
    runtime.Step(kStep);
    // x: 2 / 2 kg * 0.02 s = 0.02. y: 4 / 2 kg = 2. z: 1 + 1 = 2, with mass left out.
    EXPECT_THAT(body.velocity(), NearVec(Vec3(kStep, 2, 2)));
    runtime.Step(kStep);
    EXPECT_THAT(body.velocity(), NearVec(Vec3(kStep, 2, 2))) << "forces last one step";
}

TEST_F(PhysicsBodyTest, KinematicBodiesFollowTheirNodes) {
    PhysicsBody& body = AddBall("Lift", {0, 5, 0});
    body.isKinematic = true;
    runtime.StepFrames(10, kStep);
    EXPECT_THAT(body.Node().position(), NearVec(Vec3(0, 5, 0))) << "no gravity";
    body.Node().SetPosition({0, 7, 0});
    // The step carries the node's new place into the simulation; the ray then meets the underside
    // at 7 - 0.5 = 6.5.
    runtime.Step(kStep);
    RayHit hit;
    ASSERT_TRUE(CastRay({0, 0, 0}, {0, 1, 0}, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
}

} // namespace
