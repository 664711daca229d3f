/*
 * Puts a four-wheeled car or a single bodiless wheel over a ground plane, steps the runtime and
 * checks what each wheel reports about the ground below it. The car tests share AddCar, which also
 * fills the fixture's list of wheels, so it must run before a test loops over them. Contact is
 * checked after a step, while a disabled wheel must lose its contact without one.
 */
#include "tests/platform/physics/PhysicsTestScene.h"

namespace {

constexpr float kStep = 0.02f;

class PhysicsWheelTest : public ::testing::Test {
protected:
    // Equal to the frame length the tests pass to the runtime, so 250 frames simulate 5 seconds in
    // even steps.
    PhysicsWheelTest() { runtime.Clock().physicsStep = kStep; }

    // A 1000 kg box car with a wheel at each bottom corner of its hull.
    PhysicsBody& AddCar(Vec3 position, float suspension = 0.3f) {
        SceneObject& car = CreateSceneObject("Car");
        car.Node().SetPosition(position);
        CollisionShape& hull = car.AttachComponent<CollisionShape>();
        hull.size = {1.6f, 0.6f, 4.0f};
        PhysicsBody& body = car.AttachComponent<PhysicsBody>();
        body.mass = 1000.0f;
        // Offsets from the car's centre. With a hull of 1.6 x 0.6 x 4, x 0.8 and y -0.3 lie on its
        // side and bottom faces, while z 1.5 is 0.5 short of its ends.
        const Vec3 corners[] = {{-0.8f, -0.3f, 1.5f}, {0.8f, -0.3f, 1.5f}, {-0.8f, -0.3f, -1.5f}, {0.8f, -0.3f, -1.5f}};
        for (const Vec3& corner : corners) {
            SceneObject& wheelObject = CreateSceneObject("Wheel", &car.Node());
            wheelObject.Node().localPosition = corner;
            PhysicsWheel& wheel = wheelObject.AttachComponent<PhysicsWheel>();
            wheel.suspensionDistance = suspension;
            wheels.push_back(&wheel);
        }
        return body;
    }

    Runtime runtime;
    // Plain pointers to components in the scene, in the order of the corners above, so wheels[0]
    // is the one at -x and +z. A second AddCar would append to the same list.
    std::vector<PhysicsWheel*> wheels;
};

TEST_F(PhysicsWheelTest, CarStandsOnItsWheels) {
    CollisionShape& ground = AddGround();
    PhysicsBody& car = AddCar({0, 1.0f, 0});
    runtime.StepFrames(250, kStep);

    for (PhysicsWheel* wheel : wheels) {
        ASSERT_TRUE(wheel->IsGrounded());
        EXPECT_EQ(wheel->attachedBody(), &car);
        RayHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        EXPECT_THAT(hit.normal, NearVec(Vec3(0, 1, 0)));
        EXPECT_EQ(hit.shape.Get(), &ground);
        EXPECT_EQ(hit.object.Get(), &ground.Object());
        // The ground is at y = 0 and the ray points down from the wheel's node, so the distance
        // must equal the node's height.
        EXPECT_NEAR(hit.distance, wheel->Node().position().y, 1e-3f);
        EXPECT_LT(hit.distance, wheel->suspensionDistance + wheel->radius) << "the spring is compressed";
    }
    const float height = car.Node().position().y;
    // A hull lying on the ground would have its centre at 0.3, half its height. The extra 0.175 is
    // half a wheel radius, so the car must stand above 0.475.
    EXPECT_GT(height, 0.3f + 0.35f * 0.5f) << "held up by the springs, not lying on its hull";
    // Bullet's vehicle pushes after integrating, so the velocity read between steps is not 0 at rest.
    runtime.StepFrames(10, kStep);
    EXPECT_NEAR(car.Node().position().y, height, 1e-4f) << "at rest";
}

TEST_F(PhysicsWheelTest, LongerSuspensionLiftsTheCar) {
    AddGround();
    PhysicsBody& car = AddCar({0, 1.0f, 0});
    runtime.StepFrames(250, kStep);
    const float low = car.Node().position().y;
    for (PhysicsWheel* wheel : wheels) {
        // Changed on a settled car, so the wheel must take up the new value while running. The
        // load is unchanged and compresses the springs about as much as before, so 0.5 in place of
        // 0.3 raises the body by about 0.2.
        wheel->suspensionDistance = 0.5f;
    }
    runtime.StepFrames(250, kStep);
    EXPECT_NEAR(car.Node().position().y - low, 0.2f, 0.01f);
}

TEST_F(PhysicsWheelTest, AirborneWheelsReportNoGroundAndIgnoreTheirOwnCar) {
    AddGround();
    PhysicsBody& car = AddCar({0, 10.0f, 0});
    // Keeps the car about 10 above the ground, far beyond the 0.65 ray, so its own hull is the
    // only shape a wheel could wrongly report.
    car.useGravity = false;
    runtime.StepFrames(3, kStep);
    for (PhysicsWheel* wheel : wheels) {
        EXPECT_FALSE(wheel->IsGrounded()) << "the ray starts inside the car's hull, which it must not see";
        RayHit hit;
        // A marker value: a failed GetGroundHit must leave the caller's hit as it was.
        hit.distance = 42.0f;
        EXPECT_FALSE(wheel->GetGroundHit(hit));
        EXPECT_EQ(hit.distance, 42.0f) << "untouched";
    }
}

TEST_F(PhysicsWheelTest, WheelsDoNotStandOnIgnoreRaycastLayer) {
    // Layer 2 is outside the default raycast layers. The mounts start 0.7 above the plane, and
    // under a gravity of 9.81 five steps lower them to about 0.64, within the 0.65 ray, so the
    // layer is what keeps the wheels ungrounded.
    AddGround(0.0f, 2);
    AddCar({0, 1.0f, 0});
    runtime.StepFrames(5, kStep);
    for (PhysicsWheel* wheel : wheels) {
        EXPECT_FALSE(wheel->IsGrounded());
    }
}

TEST_F(PhysicsWheelTest, WheelWithoutBodyOnlyReportsContact) {
    AddGround();
    SceneObject& object = CreateSceneObject("Wheel");
    object.Node().SetPosition({0, 0.5f, 0});
    PhysicsWheel& wheel = object.AttachComponent<PhysicsWheel>(); // ray 0.3 + 0.35 long
    runtime.Step(kStep);
    RayHit hit;
    ASSERT_TRUE(wheel.GetGroundHit(hit));
    EXPECT_NEAR(hit.distance, 0.5f, 1e-4f);
    EXPECT_THAT(object.Node().position(), NearVec(Vec3(0, 0.5f, 0))) << "the node is never moved";

    // 0.7 is beyond the 0.65 ray. The longer suspension below makes it 0.4 + 0.35 = 0.75, which
    // reaches again.
    object.Node().SetPosition({0, 0.7f, 0});
    runtime.Step(kStep);
    EXPECT_FALSE(wheel.IsGrounded());

    wheel.suspensionDistance = 0.4f;
    runtime.Step(kStep);
    EXPECT_TRUE(wheel.IsGrounded()) << "a longer suspension reaches the ground again";

    wheel.SetEnabled(false);
    EXPECT_FALSE(wheel.IsGrounded());
}

TEST_F(PhysicsWheelTest, WheelWithoutBodyTouchingAtFullExtensionIsGrounded) {
    // A kinematic car puts its wheels' mounts exactly radius plus suspension above the ground, and
    // it stands on them; the ray's very end must count. Heights far from the origin round worse.
    const struct {
        float ground;
        float above;
        bool grounded;
    } cases[] = {{0.0f, 0.65f, true},    {0.0f, 0.6505f, true},  {0.0f, 0.653f, false},
                 {1000.0f, 0.65f, true}, {-250.0f, 0.65f, true}, {1000.0f, 0.66f, false}};
    CollisionShape& ground = AddGround();
    SceneObject& object = CreateSceneObject("Wheel");
    PhysicsWheel& wheel = object.AttachComponent<PhysicsWheel>(); // ray 0.3 + 0.35 long
    // The rows at ground 0 bracket the allowed slack: 0.0005 past the ray's end still counts,
    // 0.003 does not. Near 1000 neighbouring floats are about 0.00006 apart, so 1000.65 is already
    // rounded, yet it must still count as touching.
    for (const auto& c : cases) {
        ground.Node().SetPosition({0.0f, c.ground, 0.0f});
        object.Node().SetPosition({3.0f, c.ground + c.above, -7.0f});
        runtime.Step(kStep);
        EXPECT_EQ(wheel.IsGrounded(), c.grounded) << "ground " << c.ground << ", " << c.above << " above it";
        RayHit hit;
        if (wheel.GetGroundHit(hit)) {
            EXPECT_NEAR(hit.point.y, c.ground, 1e-3f);
        }
    }
}

TEST_F(PhysicsWheelTest, TurningTheWheelNodeKeepsTheRayDown) {
    AddGround();
    PhysicsBody& car = AddCar({0, 1.0f, 0});
    runtime.StepFrames(100, kStep);
    // 350 degrees is a lean of 10 degrees. A ray that leaned with the node would land about 0.09
    // to the side from a height of 0.5, far outside the tolerance on x below. The angle is read
    // back to show that stepping does not overwrite it.
    wheels[0]->Node().SetLocalEulerAngles({0, 0, 350}); // camber
    runtime.StepFrames(5, kStep);
    RayHit hit;
    ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
    EXPECT_NEAR(hit.point.x, wheels[0]->Node().position().x, 1e-3f);
    EXPECT_NEAR(wheels[0]->Node().localEulerAngles().z, 350.0f, 1e-3f);
    EXPECT_TRUE(car.InWorld());
}

} // namespace
