/*
 * Casts rays and sweeps spheres at shapes whose contact points can be worked out by hand, and
 * checks the point, normal, distance and the shape, object or body reported. Two tests run through
 * tables, building one shape per row and disabling it before the next; the others keep a scene and
 * change it between queries. Adding, enabling, disabling or destroying a shape must show in the
 * very next query. A moved node or an edited field of a shape already queried is checked only
 * after a step or a SyncTransforms call.
 */
#include "tests/platform/physics/PhysicsTestScene.h"

#include "platform/math/Rotation.h"

namespace {

class PhysicsWorldTest : public ::testing::Test {
protected:
    Runtime runtime;
};

// One shape, one ray and the hit expected from them. The distance is in world units along the ray,
// whatever the length of the direction.
struct RayCase {
    const char* name;
    ShapeKind kind;
    Vec3 position;
    Vec3 rotation; // Euler degrees of the shape's node
    Vec3 center;
    Vec3 origin;
    Vec3 direction;
    Vec3 point;
    Vec3 normal;
    float distance;
};

TEST_F(PhysicsWorldTest, RayHitsKnownShapesExactly) {
    // The box has half size 1 and the sphere radius 1, so at z = 10 both are met at 9. Turned 45
    // degrees, the box points an edge at the ray, at 10 - 1.414; at x = 0.5 the slanted face lies
    // 0.5 further, which gives 9.086. A centre offset of 1 moves the box at 5 to 6 and its face to
    // 5. The slanted ray drops 4 while it advances 4, so it travels the square root of 32, 5.657.
    // Turning the plane 90 degrees about z swings its normal from +y to -x.
    const RayCase cases[] = {
        {"box face", ShapeKind::Box, {0, 0, 10}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 9}, {0, 0, -1}, 9},
        {"box off-centre", ShapeKind::Box, {0, 0, 10}, {0, 0, 0}, {0, 0, 0}, {0.5f, -0.7f, 0}, {0, 0, 1},
         {0.5f, -0.7f, 9}, {0, 0, -1}, 9},
        {"direction not unit", ShapeKind::Box, {0, 0, 10}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 0, 9},
         {0, 0, -1}, 9},
        {"turned box", ShapeKind::Box, {0, 0, 10}, {0, 45, 0}, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, 1},
         {0.5f, 0, 10.5f - 1.41421356f}, {0.70710678f, 0, -0.70710678f}, 10.5f - 1.41421356f},
        {"box with centre offset", ShapeKind::Box, {0, 0, 5}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0, 1}, {0, 0, 5},
         {0, 0, -1}, 5},
        {"sphere", ShapeKind::Sphere, {0, 0, 10}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 9}, {0, 0, -1}, 9},
        {"sphere from above", ShapeKind::Sphere, {3, 0, 0}, {0, 0, 0}, {0, 0, 0}, {3, 20, 0}, {0, -1, 0}, {3, 1, 0},
         {0, 1, 0}, 19},
        {"plane", ShapeKind::Plane, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 5, 2}, {0, -1, 0}, {1, 0, 2}, {0, 1, 0}, 5},
        {"slanted ray to plane", ShapeKind::Plane, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 5, 0}, {0, -1, 1},
         {0, 1, 4}, {0, 1, 0}, 5.65685425f},
        {"tilted plane", ShapeKind::Plane, {0, 0, 0}, {0, 0, 90}, {0, 0, 0}, {-5, 0, 0}, {1, 0, 0}, {0, 0, 0},
         {-1, 0, 0}, 5},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& object = CreateSceneObject(c.name);
        object.Node().SetPosition(c.position);
        object.Node().SetRotation(RotationFromEuler(c.rotation));
        CollisionShape& shape = object.AttachComponent<CollisionShape>();
        shape.shape = c.kind;
        // Size and radius are both set for each kind, so a row needs to name only the kind. The
        // ray is cast without a step, so these values, written after the shape was attached, must
        // already count.
        shape.size = {2, 2, 2};
        shape.radius = 1;
        shape.center = c.center;

        RayHit hit;
        ASSERT_TRUE(CastRay(c.origin, c.direction, hit, 100.0f));
        EXPECT_THAT(hit.point, NearVec(c.point));
        EXPECT_THAT(hit.normal, NearVec(c.normal));
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_EQ(hit.object.Get(), &object);
        EXPECT_EQ(hit.shape.Get(), &shape);
        // No object here has a PhysicsBody, so the hit must not name a living one.
        EXPECT_FALSE(IsAlive(hit.body));

        shape.SetEnabled(false); // the next case starts from an empty world
    }
}

TEST_F(PhysicsWorldTest, RayReportsTheNearestShapeWithinReach) {
    // The farther box is added first, so reporting shapes in order of creation would give the
    // wrong answer.
    AddBox("Far", {0, 0, 20});
    CollisionShape& nearBox = AddBox("Near", {0, 0, 10});
    RayHit hit;
    ASSERT_TRUE(CastRay({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.shape.Get(), &nearBox);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);

    // The near face is 9 away, so a reach of 8.5 falls short and 9.5 gets there. A negative reach
    // hits nothing, even with a box ahead.
    EXPECT_FALSE(CastRay({0, 0, 0}, {0, 0, 1}, 8.5f));
    EXPECT_TRUE(CastRay({0, 0, 0}, {0, 0, 1}, 9.5f));
    EXPECT_FALSE(CastRay({0, 0, 0}, {0, 0, -1}));
    EXPECT_FALSE(CastRay({0, 0, 0}, {0, 0, 0})) << "a zero direction casts nothing";
    EXPECT_FALSE(CastRay({0, 0, 0}, {0, 0, 1}, -1.0f));
}

TEST_F(PhysicsWorldTest, LayerMasksChooseWhatIsSeen) {
    // All three boxes stand on one ray, so the name that is hit shows which nearer layers the mask
    // let the ray pass through. Without 2 and 8, for example, the ray goes through the boxes at 5
    // and 10 and stops at the one at 15.
    AddBox("IgnoreRaycast", {0, 0, 5}, {2, 2, 2}, 2);
    AddBox("Creation", {0, 0, 10}, {2, 2, 2}, 8);
    AddBox("Default", {0, 0, 15}, {2, 2, 2}, 0);

    struct Case {
        const char* name;
        LayerSet layers;
        const char* expected; // nullptr: no hit
    } const cases[] = {
        {"default layers skip layer 2", LayerSet::DefaultRaycastLayers(), "Creation"},
        {"every layer", LayerSet::All(), "IgnoreRaycast"},
        {"only the creation layer", LayerSet::Of({8}), "Creation"},
        {"only the default layer", LayerSet::Of({0}), "Default"},
        {"a layer nobody is on", LayerSet::Of({9}), nullptr},
        {"no layer", LayerSet::None(), nullptr},
        {"everything but 2 and 8", LayerSet::All().Without(2).Without(8), "Default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RayHit hit;
        const bool found = CastRay({0, 0, 0}, {0, 0, 1}, hit, 100.0f, c.layers);
        // Asserted before the hit is read, since a row that expects nothing has no object to name.
        ASSERT_EQ(found, c.expected != nullptr);
        if (found) {
            EXPECT_EQ(hit.object->name, c.expected);
        }
    }
}

TEST_F(PhysicsWorldTest, ShapesOutOfTheWorldAreNotHit) {
    CollisionShape& shape = AddBox("Box", {0, 0, 10});
    ASSERT_TRUE(CastRay({0, 0, 0}, {0, 0, 1}));

    shape.SetEnabled(false);
    EXPECT_FALSE(shape.InWorld());
    EXPECT_FALSE(CastRay({0, 0, 0}, {0, 0, 1})) << "disabled";
    shape.SetEnabled(true);
    EXPECT_TRUE(CastRay({0, 0, 0}, {0, 0, 1})) << "enabled again";

    shape.Object().SetActive(false);
    EXPECT_FALSE(CastRay({0, 0, 0}, {0, 0, 1})) << "object inactive";
    shape.Object().SetActive(true);
    EXPECT_TRUE(CastRay({0, 0, 0}, {0, 0, 1})) << "object active again";

    // The shape must vanish from queries at once, although the frame has not ended. The step that
    // follows then has to leave no collision object behind, which the count checks because a
    // missed ray alone would not prove it.
    DestroyObject(shape.Object());
    EXPECT_FALSE(CastRay({0, 0, 0}, {0, 0, 1})) << "destroyed this frame";
    runtime.Step(0.02f);
    EXPECT_FALSE(CastRay({0, 0, 0}, {0, 0, 1})) << "removed";
    EXPECT_EQ(runtime.Service<PhysicsWorld>().CollisionObjectCount(), 0);
}

TEST_F(PhysicsWorldTest, StaticShapesFollowTheirNodesAndFields) {
    CollisionShape& shape = AddBox("Box", {0, 0, 10});
    RayHit hit;
    ASSERT_TRUE(CastRay({0, 0, 0}, {0, 0, 1}, hit));

    shape.Node().SetPosition({0, 0, 20});
    runtime.Step(0.02f);
    ASSERT_TRUE(CastRay({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 19.0f, 1e-4f) << "moved with its node";

    shape.Node().SetPosition({0, 0, 30});
    // Brings moved nodes into the physics world without a step, for code that moves something and
    // queries it within the same frame.
    runtime.Service<PhysicsWorld>().SyncTransforms();
    ASSERT_TRUE(CastRay({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 29.0f, 1e-4f) << "taken at once on request";

    // The node stays at z = 30 and the depth grows to 10, so the near face comes forward to 30 - 5
    // = 25. The layer changes in the same step, and the cast limited to layer 0 shows that the old
    // one is given up.
    shape.size = {2, 2, 10};
    shape.Object().layer = 8;
    runtime.Step(0.02f);
    ASSERT_TRUE(CastRay({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerSet::Of({8})));
    EXPECT_NEAR(hit.distance, 25.0f, 1e-4f) << "new size and layer";
    EXPECT_FALSE(CastRay({0, 0, 0}, {0, 0, 1}, 100.0f, LayerSet::Of({0})));
}

TEST_F(PhysicsWorldTest, ShapesOfABodyKeepTheirOwnLayers) {
    SceneObject& car = CreateSceneObject("Car");
    car.AttachComponent<PhysicsBody>().useGravity = false;
    // Both boxes are child objects of the car, so they belong to its one body while each keeps its
    // own layer. Filtering by body would either hide the hull along with the trigger or report the
    // trigger in front of it.
    CollisionShape& hull = AddBox("Hull", {0, 0, 10}, {2, 2, 2}, 0, &car.Node());
    CollisionShape& trigger = AddBox("Trigger", {0, 0, 5}, {2, 2, 2}, 2, &car.Node());

    RayHit hit;
    ASSERT_TRUE(CastRay({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.shape.Get(), &hull) << "the layer-2 shape of the same body is skipped";
    EXPECT_EQ(hit.body.Get(), car.FindComponent<PhysicsBody>());
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    ASSERT_TRUE(CastRay({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerSet::All()));
    EXPECT_EQ(hit.shape.Get(), &trigger);
    EXPECT_EQ(hull.attachedBody(), car.FindComponent<PhysicsBody>());

    trigger.SetEnabled(false);
    ASSERT_TRUE(CastRay({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerSet::All()));
    EXPECT_EQ(hit.shape.Get(), &hull) << "a disabled shape leaves its body";
}

// One shape, one sphere sweep and the hit expected from them. The distance is how far the sphere's
// centre travels, while the point lies on the surface of the shape it touches.
struct SweepCase {
    const char* name;
    ShapeKind kind;
    Vec3 position;
    Vec3 origin;
    float radius;
    Vec3 direction;
    Vec3 point;
    Vec3 normal;
    float distance;
};

TEST_F(PhysicsWorldTest, SphereSweepsStopWhereTheSphereTouches) {
    // The sphere stops one radius short of the surface: 9 - 1 = 8 for the box, 9 - 0.5 = 8.5 for
    // the sphere and 5 - 1 = 4 for the plane. With radius 0 the full 9 remains, as for a ray.
    const SweepCase cases[] = {
        {"box face", ShapeKind::Box, {0, 0, 10}, {0, 0, 0}, 1, {0, 0, 1}, {0, 0, 9}, {0, 0, -1}, 8},
        {"sphere", ShapeKind::Sphere, {0, 0, 10}, {0, 0, 0}, 0.5f, {0, 0, 1}, {0, 0, 9}, {0, 0, -1}, 8.5f},
        {"plane below", ShapeKind::Plane, {0, 0, 0}, {2, 5, 1}, 1, {0, -1, 0}, {2, 0, 1}, {0, 1, 0}, 4},
        {"zero radius is a ray", ShapeKind::Box, {0, 0, 10}, {0, 0, 0}, 0, {0, 0, 1}, {0, 0, 9}, {0, 0, -1}, 9},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& object = CreateSceneObject(c.name);
        object.Node().SetPosition(c.position);
        CollisionShape& shape = object.AttachComponent<CollisionShape>();
        shape.shape = c.kind;
        shape.size = {2, 2, 2};
        shape.radius = 1;

        RayHit hit;
        ASSERT_TRUE(SweepSphere(c.origin, c.radius, c.direction, hit, 100.0f));
        EXPECT_THAT(hit.point, NearVec(c.point));
        EXPECT_THAT(hit.normal, NearVec(c.normal));
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_EQ(hit.shape.Get(), &shape);

        shape.SetEnabled(false);
    }
}

TEST_F(PhysicsWorldTest, SweepsHonourReachAndLayers) {
    // Stands in front of the wall on layer 2, so a default sweep must pass through it. With all
    // layers it is touched first.
    AddBox("Hidden", {0, 0, 5}, {2, 2, 2}, 2);
    AddBox("Wall", {0, 0, 10});
    RayHit hit;
    ASSERT_TRUE(SweepSphere({0, 0, 0}, 1.0f, {0, 0, 1}, hit, 100.0f));
    EXPECT_EQ(hit.object->name, "Wall");
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    ASSERT_TRUE(SweepSphere({0, 0, 0}, 1.0f, {0, 0, 1}, hit, 100.0f, LayerSet::All()));
    EXPECT_EQ(hit.object->name, "Hidden");
    EXPECT_FALSE(SweepSphere({0, 0, 0}, 1.0f, {0, 0, 1}, hit, 7.5f)) << "the wall is 8 away";
    EXPECT_FALSE(SweepSphere({0, 0, 0}, 1.0f, {0, 0, 1}, hit, 100.0f, LayerSet::Of({9})));
    // The wall reaches to x = 1 and the sphere, centred at 3.5, only to 2.5, so a gap of 1.5
    // remains.
    EXPECT_FALSE(SweepSphere({3.5f, 0, 0}, 1.0f, {0, 0, 1}, hit, 100.0f)) << "passes beside";
}

} // namespace
