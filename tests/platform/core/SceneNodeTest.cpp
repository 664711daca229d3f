#include "platform/core/Scene.h"
#include "platform/time/Runtime.h"

#include "tests/support/VectorExpectations.h"

#include <gtest/gtest.h>

namespace {

class SceneNodeTest : public ::testing::Test {
protected:
    Runtime runtime;
    SceneObject& parent = CreateSceneObject("parent");
    SceneObject& child = CreateSceneObject("child", &parent.Node());
};

TEST_F(SceneNodeTest, WorldPoseComposesTheParentChain) {
    parent.Node().localPosition = {0.0f, 1.0f, 0.0f};
    parent.Node().localRotation = RotationFromEuler(0.0f, 90.0f, 0.0f); // forward becomes +x
    child.Node().localPosition = {0.0f, 0.0f, 2.0f};
    ExpectNear(child.Node().position(), {2.0f, 1.0f, 0.0f});
    ExpectNear(child.Node().forward(), {1.0f, 0.0f, 0.0f});
    ExpectNear(child.Node().eulerAngles(), {0.0f, 90.0f, 0.0f}, 1e-3f);

    child.Node().SetPosition({0.0f, 1.0f, -3.0f});
    ExpectNear(child.Node().localPosition, {3.0f, 0.0f, 0.0f});
}

TEST_F(SceneNodeTest, TransformVectorAndTranslationUseTheNodesAxes) {
    parent.Node().localRotation = RotationFromEuler(0.0f, 90.0f, 0.0f);
    child.Node().localRotation = RotationFromEuler(90.0f, 0.0f, 0.0f); // then pitched down
    // Local forward: pitched down to -y by the child, unaffected by the parent's yaw.
    ExpectNear(child.Node().TransformVector({0.0f, 0.0f, 1.0f}), {0.0f, -1.0f, 0.0f});
    // Local right: the parent's yaw takes +x to -z.
    ExpectNear(child.Node().TransformVector({1.0f, 0.0f, 0.0f}), {0.0f, 0.0f, -1.0f});
    ExpectNear(child.Node().InverseTransformVector({0.0f, -1.0f, 0.0f}), {0.0f, 0.0f, 1.0f});
    child.Node().Translate({0.0f, 0.0f, 2.0f});
    ExpectNear(child.Node().position(), {0.0f, -2.0f, 0.0f});
}

TEST_F(SceneNodeTest, RotateAroundMovesAndTurns) {
    child.Node().SetParent(nullptr);
    child.Node().localPosition = {1.0f, 0.0f, 0.0f};
    child.Node().RotateAround({0.0f, 0.0f, 0.0f}, WorldUp, 90.0f);
    // A quarter turn about +y takes +x to -z, and turns the node the same way.
    ExpectNear(child.Node().position(), {0.0f, 0.0f, -1.0f});
    ExpectNear(child.Node().forward(), {1.0f, 0.0f, 0.0f});
    child.Node().RotateAround({0.0f, 0.0f, -2.0f}, WorldUp, 180.0f);
    ExpectNear(child.Node().position(), {0.0f, 0.0f, -3.0f});
}

TEST_F(SceneNodeTest, LookAtPointsForwardAtTheTarget) {
    struct Case {
        Vec3 target;
        Vec3 expectedEuler;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.0f}},
        {{5.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f}},
        {{0.0f, 0.0f, -5.0f}, {0.0f, 180.0f, 0.0f}},
        {{0.0f, -5.0f, 5.0f}, {45.0f, 0.0f, 0.0f}}, // down is a positive pitch
    };
    for (const Case& c : cases) {
        parent.Node().LookAt(c.target);
        ExpectNear(parent.Node().forward(), glm::normalize(c.target), 1e-5f);
        ExpectNear(parent.Node().eulerAngles(), c.expectedEuler, 1e-3f);
    }
    const Rotation before = parent.Node().rotation();
    parent.Node().LookAt(parent.Node().position()); // no direction: unchanged
    EXPECT_EQ(parent.Node().rotation(), before);
}

TEST_F(SceneNodeTest, ChildrenByNameAndPath) {
    SceneObject& grandchild = CreateSceneObject("SteeringWheel", &child.Node());
    EXPECT_EQ(parent.Node().FindChild("child"), &child.Node());
    EXPECT_EQ(parent.Node().FindChild("child/SteeringWheel"), &grandchild.Node());
    EXPECT_EQ(parent.Node().FindChild("SteeringWheel"), nullptr); // direct children only
    EXPECT_EQ(parent.Node().GetChild(0), &child.Node());
    EXPECT_EQ(parent.Node().GetChild(3), nullptr);
    EXPECT_EQ(child.Node().localEulerAngles(), Vec3(0.0f));
}

} // namespace

namespace {

// A watched node is listed as moved only when a setter really changes its pose: behaviours that
// hold an object in place write the same pose every frame.
TEST_F(SceneNodeTest, OnlyARealChangeOfPoseListsAWatchedNodeAsMoved) {
    SceneNode& node = child.Node();
    node.AddWatch();
    std::vector<SceneNode*> moved;
    const auto movedNow = [&] {
        moved.clear();
        runtime.Objects().TakeMovedNodes(moved);
        return moved.size();
    };
    movedNow();
    node.SetPositionAndRotation({1.0f, 2.0f, 3.0f}, RotationFromEuler(0.0f, 45.0f, 0.0f));
    EXPECT_EQ(movedNow(), 1u);
    node.SetPositionAndRotation({1.0f, 2.0f, 3.0f}, RotationFromEuler(0.0f, 45.0f, 0.0f));
    node.SetLocalEulerAngles(node.localEulerAngles());
    EXPECT_EQ(movedNow(), 0u) << "the same pose again";
    node.SetPosition({1.0f, 2.0f, 3.5f});
    EXPECT_EQ(movedNow(), 1u);
    node.RemoveWatch();
}

} // namespace
