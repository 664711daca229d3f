/*
 * Checks that shapes without a body keep up with their nodes and fields once they are in the
 * physics world. Most tests change a node, an ancestor or a field, run a step and measure the
 * distance straight ahead again; one reads Bullet's pair cache instead. Writes that bypass a
 * setter are covered both announced through MarkMoved and unannounced.
 */
#include "tests/platform/physics/PhysicsTestScene.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>

namespace {

class StaticShapeTrackingTest : public ::testing::Test {
protected:
    // The distance a ray along +z from the origin travels to the first shape, or -1.
    float DistanceAhead() {
        RayHit hit;
        // A hit distance is not negative, so -1 cannot be mistaken for one.
        return CastRay({0, 0, 0}, {0, 0, 1}, hit, 100.0f) ? hit.distance : -1.0f;
    }

    Runtime runtime;
};

TEST_F(StaticShapeTrackingTest, ShapesFollowEveryWayTheirNodesOrAncestorsMove) {
    SceneObject& parent = CreateSceneObject("Parent");
    CollisionShape& box = AddBox("Box", {0, 0, 10}, {2, 2, 2}, 0, &parent.Node());
    ASSERT_NEAR(DistanceAhead(), 9.0f, 1e-4f);

    parent.Node().TranslateWorld({0, 0, 5});
    runtime.Step(0.02f);
    EXPECT_NEAR(DistanceAhead(), 14.0f, 1e-4f) << "moved with its parent";

    // The box is at z = 15 by now, and half a turn about the origin carries it to -15, behind a
    // ray that looks along +z.
    parent.Node().RotateAround({0, 0, 0}, {0, 1, 0}, 180.0f);
    runtime.Step(0.02f);
    EXPECT_FLOAT_EQ(DistanceAhead(), -1.0f) << "turned behind the origin";

    SceneObject& holder = CreateSceneObject("Holder");
    holder.Node().SetPosition({0, 0, 20});
    box.Node().SetParent(&holder.Node(), false); // keeps its local offset: now at z = 30
    runtime.Step(0.02f);
    EXPECT_NEAR(DistanceAhead(), 29.0f, 1e-4f) << "reparented";

    // A direct write to the field, so MarkMoved has to tell the shapes below. The box keeps its
    // local 10 and its near face returns to 9.
    holder.Node().localPosition = {0, 0, 0};
    holder.Node().MarkMoved();
    runtime.Step(0.02f);
    EXPECT_NEAR(DistanceAhead(), 9.0f, 1e-4f) << "a direct write that was announced";

    parent.Node().TranslateWorld({0, 0, 50});
    runtime.Step(0.02f);
    EXPECT_NEAR(DistanceAhead(), 9.0f, 1e-4f) << "the old parent no longer carries it";
}

TEST_F(StaticShapeTrackingTest, AMovedShapeDestroyedInTheSameFrameIsForgotten) {
    SceneObject& parent = CreateSceneObject("Parent");
    AddBox("Box", {0, 0, 10}, {2, 2, 2}, 0, &parent.Node());
    CollisionShape& other = AddBox("Other", {0, 0, 40});
    ASSERT_NEAR(DistanceAhead(), 9.0f, 1e-4f);
    // The box has a move pending when its parent is destroyed, so the step must drop it without
    // disturbing the tracking of the other shape, which is moved afterwards to prove it.
    parent.Node().TranslateWorld({0, 0, 1});
    DestroyObject(parent);
    runtime.Step(0.02f);
    EXPECT_NEAR(DistanceAhead(), 39.0f, 1e-4f);
    other.Node().TranslateWorld({0, 0, -10});
    runtime.Step(0.02f);
    EXPECT_NEAR(DistanceAhead(), 29.0f, 1e-4f);
}

TEST_F(StaticShapeTrackingTest, OverlappingStaticShapesMakeNoPairsButABodyAmongThemDoes) {
    for (int i = 0; i < 5; ++i) {
        // The boxes are 2 wide and 0.5 apart, so each overlaps its neighbours. Pairs of static
        // shapes would only cost time, as neither can move in response.
        AddBox("Wall " + std::to_string(i), {0.5f * static_cast<float>(i), 0, 10});
    }
    runtime.StepFrames(3, 0.02f);
    btDiscreteDynamicsWorld& bullet = runtime.Service<PhysicsWorld>().BulletWorld();
    EXPECT_EQ(bullet.getPairCache()->getNumOverlappingPairs(), 0);

    SceneObject& ball = CreateSceneObject("Ball");
    ball.Node().SetPosition({0, 0, 10});
    ball.AttachComponent<PhysicsBody>().useGravity = false;
    ball.AttachComponent<CollisionShape>().shape = ShapeKind::Sphere;
    runtime.Step(0.02f);
    EXPECT_GT(bullet.getPairCache()->getNumOverlappingPairs(), 0);
}

} // namespace

namespace {

TEST(StaticShapeFieldsTest, ChangedFieldsShowWithinAFewPassesInABigWorldAndAtOnceWhenMarked) {
    Runtime runtime;
    // Makes the world big enough that an unannounced field change may take several passes to be
    // noticed. The boxes start at x = 100, clear of the ray along z.
    for (int i = 0; i < 200; ++i) {
        AddBox("Far " + std::to_string(i), {100.0f + 3.0f * static_cast<float>(i), 0, 0});
    }
    CollisionShape& box = AddBox("Box", {0, 0, 10});
    RayHit hit;
    ASSERT_TRUE(CastRay({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
    ASSERT_NEAR(hit.distance, 9.0f, 1e-4f);

    box.size = {2, 2, 10};
    int passes = 0;
    // Runs until the new depth shows, with the near face at 10 - 5 = 5. The cap of 20 ends the
    // loop if it never does, and the check below then fails.
    while (passes < 20 && !(CastRay({0, 0, 0}, {0, 0, 1}, hit, 100.0f) && std::abs(hit.distance - 5.0f) < 1e-4f)) {
        runtime.Step(0.02f);
        ++passes;
    }
    EXPECT_LE(passes, 5) << "every shape is compared within a few passes";

    box.size = {2, 2, 2};
    // The node has not moved; the mark makes the next pass look at this shape, so the new size is
    // taken up without waiting for its turn.
    box.Node().MarkMoved();
    runtime.Step(0.02f);
    ASSERT_TRUE(CastRay({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f) << "taken at the next pass";
}

} // namespace
