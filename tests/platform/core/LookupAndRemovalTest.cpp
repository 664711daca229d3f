/*
 * Checks that scene look-ups and object removal stay consistent while objects are switched,
 * created and destroyed. Most tests add objects carrying a recorder, mark some as destroyed and
 * step the Runtime, which is when the removal takes place. They then compare object counts, the
 * order of the remaining nodes and the callbacks written to the shared CallLog. Look-ups skip a
 * destroyed object at once, whereas node lists and counts change only with the step.
 */
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Runtime.h"
#include "tests/support/Recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// On its removal, leaves debris at the root and (by mistake) a piece under its own object.
class Shatters : public SceneComponent {
    GARAGE_COMPONENT(Shatters, SceneComponent);

private:
    // Runs while the step is removing objects, so both creations change the object lists in the
    // middle of that work.
    void OnDestroy() override {
        CreateSceneObject("debris").AttachComponent<Recorder>();
        CreateSceneObject("piece", &Node()).AttachComponent<Recorder>();
    }
};

void Shatters::Describe(TypeBuilder<Shatters>&) {}
GARAGE_REGISTER_COMPONENT(Shatters)

class LookupAndRemovalTest : public ::testing::Test {
protected:
    // The log is shared by all tests in the program, so entries from an earlier one must go first.
    void SetUp() override { CallLog().clear(); }

    // An object carrying a recorder, active or not.
    SceneObject& Add(const std::string& name, bool active, SceneNode* parent = nullptr) {
        // The recorder is attached while the object is still active, so under an active parent
        // even an object added as inactive has been created and enabled once.
        SceneObject& object = CreateSceneObject(name, parent);
        object.AttachComponent<LateRecorder>();
        object.SetActive(active);
        return object;
    }

    static std::vector<std::string> Names(const std::vector<SceneNode*>& nodes) {
        std::vector<std::string> names;
        for (const SceneNode* node : nodes) {
            names.push_back(node->Object().name);
        }
        return names;
    }

    // The returned text belongs to the found object, so it must be compared before that object is
    // freed or renamed.
    static const char* FirstName() {
        const Recorder* found = FindFirstInScene<Recorder>();
        return found != nullptr ? found->Object().name.c_str() : "none";
    }

    Runtime runtime;
};

TEST_F(LookupAndRemovalTest, FindFirstFollowsActivationBehindInactiveObjects) {
    SceneObject& a = Add("a", false);
    SceneObject& b = Add("b", false);
    SceneObject& c = Add("c", true);
    EXPECT_STREQ(FirstName(), "c");
    // Repeating the question without a change must give the same answer; the switches that follow
    // then check that an earlier answer is not kept too long.
    EXPECT_STREQ(FirstName(), "c") << "asked again";
    b.SetActive(true);
    EXPECT_STREQ(FirstName(), "b") << "an earlier one became active";
    b.SetActive(false);
    EXPECT_STREQ(FirstName(), "c");
    DestroyObject(c);
    EXPECT_STREQ(FirstName(), "none") << "destroyed this frame";
    // The step really removes the object; the answer must not change when it does.
    runtime.Step(0.02f);
    EXPECT_STREQ(FirstName(), "none");
    a.SetActive(true);
    EXPECT_STREQ(FirstName(), "a");
    EXPECT_EQ(FindFirstInScene<LateRecorder>(), a.FindComponent<LateRecorder>()) << "the class itself";
    Add("d", true);
    a.SetActive(false);
    EXPECT_STREQ(FirstName(), "d") << "created after the last look-up";
}

TEST_F(LookupAndRemovalTest, BufferWalkAndListGiveTheSameComponentsInOrder) {
    Add("a", true);
    Add("b", false);
    Add("c", true);
    // Filled with four nulls to show that the look-up replaces the contents: two components are
    // found, so the size drops to two.
    std::vector<Recorder*> buffer{nullptr, nullptr, nullptr, nullptr};
    FindAllInScene(buffer);
    EXPECT_EQ(buffer, FindAllInScene<Recorder>());
    ASSERT_EQ(buffer.size(), 2u);

    std::vector<std::string> visited;
    ForEachInScene<Recorder>(
        [&visited](Recorder& recorder) {
            visited.push_back(recorder.Object().name);
            if (visited.size() == 1) {
                // Creating an object during the walk must not disturb it, even though the scene's
                // lists grow.
                CreateSceneObject("late").AttachComponent<LateRecorder>(); // joins later walks only
            }
        },
        true);
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "b", "c"}));
    // The active ones are a, c and the newly created late; b is inactive.
    EXPECT_EQ(FindAllInScene<Recorder>().size(), 3u);
    EXPECT_EQ(FindFirstInSceneWhere<Recorder>([](const Recorder& r) { return r.Object().name == "c"; }),
              buffer[1]);
}

TEST_F(LookupAndRemovalTest, RemovingManyObjectsKeepsTheOrderOfTheRest) {
    SceneObject& parent = Add("parent", true);
    for (int i = 0; i < 6; ++i) {
        // Children and roots are created in turn, so those to be removed lie scattered among those
        // that stay, in creation order.
        Add("child " + std::to_string(i), true, &parent.Node());
        Add("root " + std::to_string(i), true);
    }
    SceneObject& doomedParent = Add("doomed parent", true);
    SceneObject& doomedChild = Add("doomed child", true, &doomedParent.Node());
    for (int i = 0; i < 6; i += 2) {
        // Destroying only marks the child until the step, so the indices do not shift and 0, 2 and
        // 4 are the children with those numbers.
        DestroyObject(parent.Node().GetChild(static_cast<std::size_t>(i))->Object());
    }
    // Loops over a copy of the root list, so the loop does not depend on what destroying does to
    // the original.
    for (SceneNode* root : std::vector<SceneNode*>(runtime.Objects().RootNodes())) {
        if (root->Object().name == "root 1" || root->Object().name == "root 4") {
            DestroyObject(root->Object());
        }
    }
    DestroyObject(doomedChild); // and its parent with it: each freed once
    DestroyObject(doomedParent);
    const std::size_t before = runtime.Objects().ObjectCount();
    runtime.Step(0.02f);

    // Three children, two roots and the doomed pair make seven; a child freed twice would upset
    // the count.
    EXPECT_EQ(runtime.Objects().ObjectCount(), before - 7);
    EXPECT_EQ(Names(runtime.Objects().RootNodes()),
              (std::vector<std::string>{"parent", "root 0", "root 2", "root 3", "root 5"}));
    EXPECT_EQ(Names(parent.Node().children()), (std::vector<std::string>{"child 1", "child 3", "child 5"}));
    // Fifteen recorders were added: the parent, six children, six roots and the doomed pair. Less
    // seven, that leaves eight.
    EXPECT_EQ(FindAllInScene<Recorder>().size(), 8u);
}

TEST_F(LookupAndRemovalTest, BulkThenSingleRemovalsFreeExactlyTheDestroyedAndTheRestKeepRunning) {
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 12; ++i) {
        objects.push_back(&Add("o" + std::to_string(i), true));
    }
    const std::size_t created = runtime.Objects().ObjectCount();
    // Half at once, before any has started (a large share of the objects goes at once).
    for (int i = 0; i < 12; i += 2) {
        // Freed by the next step, after which the even entries of the vector dangle; only odd ones
        // are used from there on.
        DestroyObject(*objects[static_cast<std::size_t>(i)]);
    }
    runtime.Step(0.02f);
    EXPECT_EQ(Names(runtime.Objects().RootNodes()), (std::vector<std::string>{"o1", "o3", "o5", "o7", "o9", "o11"}));
    // Then one at a time, among the objects the first removal moved up.
    DestroyObject(*objects[5]);
    runtime.Step(0.02f);
    DestroyObject(*objects[1]);
    runtime.Step(0.02f);
    // Six went in the first removal and two singly, which makes eight.
    EXPECT_EQ(runtime.Objects().ObjectCount(), created - 8);
    EXPECT_EQ(Names(runtime.Objects().RootNodes()), (std::vector<std::string>{"o3", "o7", "o9", "o11"}));

    CallLog().clear();
    runtime.Step(0.02f);
    // Every object takes its physics step before the first one gets its frame, and both passes
    // keep creation order. No OnStart appears because the survivors started in earlier steps.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"o3.OnPhysicsStep", "o7.OnPhysicsStep", "o9.OnPhysicsStep",
                                                   "o11.OnPhysicsStep", "o3.OnFrame", "o7.OnFrame", "o9.OnFrame",
                                                   "o11.OnFrame"}));
    EXPECT_EQ(FindAllInScene<Recorder>().size(), 4u);
}

TEST_F(LookupAndRemovalTest, RemovingEverythingLeavesListsThatNewObjectsJoin) {
    SceneObject& kept = Add("kept", true);
    KeepAcrossScenes(kept);
    SceneObject& level = Add("level", true);
    Add("level child", true, &level.Node());
    runtime.Step(0.02f);
    // Takes the level and its child but leaves the kept object.
    runtime.Objects().DestroySceneObjects();
    runtime.Step(0.02f);
    EXPECT_EQ(Names(runtime.Objects().RootNodes()), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(FindAllInScene<Recorder>().size(), 1u);

    // Every remaining component at once: a started one and one still waiting for its start.
    DestroyObject(kept);
    // Added and destroyed without a step between, so it is removed before its start.
    DestroyObject(Add("unstarted", true));
    runtime.Step(0.02f);
    EXPECT_TRUE(runtime.Objects().RootNodes().empty());
    EXPECT_EQ(FindFirstInScene<Recorder>(), nullptr);

    CallLog().clear();
    Add("next", true);
    runtime.Step(0.02f);
    // The emptied lists must accept a new object and run it normally; its first step brings
    // OnStart and OnFrame but no physics step.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"next.OnCreate", "next.OnEnable", "next.OnStart", "next.OnFrame"}));
    EXPECT_STREQ(FirstName(), "next");
}

TEST_F(LookupAndRemovalTest, ObjectsCreatedWhileOthersAreRemovedLiveOrGoWithTheirParent) {
    SceneObject& vase = CreateSceneObject("vase");
    vase.AttachComponent<Shatters>();
    const std::size_t before = runtime.Objects().ObjectCount();
    DestroyObject(vase);
    runtime.Step(0.02f);

    // Two objects go and two were created during the removal, so the count comes out even.
    EXPECT_EQ(runtime.Objects().ObjectCount(), before) << "the vase and its piece go, the debris stays";
    EXPECT_EQ(Names(runtime.Objects().RootNodes()), (std::vector<std::string>{"debris"}));
    // The vase has no recorder and leaves no entries. The piece is enabled, disabled and destroyed
    // within one step and never starts, while the debris has to wait for the next step to start.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"debris.OnCreate", "debris.OnEnable", "piece.OnCreate",
                                                   "piece.OnEnable", "piece.OnDisable", "piece.OnDestroy"}));
    ASSERT_EQ(FindAllInScene<Recorder>().size(), 1u);
    CallLog().clear();
    runtime.Step(0.02f);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"debris.OnStart", "debris.OnFrame"}));
}

} // namespace
