/*
 * Checks the rules of the object world: look-up, lifetime, cloning, required components,
 * activation, scene changes and parenting. The tests build small hierarchies in a fresh Runtime,
 * change them and read the result through the public look-ups or through the CallLog that
 * recorders write to. Destruction is requested first and carried out by the next step, so several
 * tests check the state on both sides of that step. Two small components defined here supply the
 * references and the requirement that the recorders lack.
 */
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Runtime.h"
#include "tests/support/Recorder.h"

#include <gtest/gtest.h>

namespace {

// A component holding references of every kind that cloning must remap.
class Linker : public SceneComponent {
    GARAGE_COMPONENT(Linker, SceneComponent);

public:
    Ref<SceneObject> object;
    Ref<Recorder> recorder;
    // References inside a list must be remapped one by one, just like the single ones.
    std::vector<Ref<SceneObject>> objects;
    float speed = 1.5f;
    int notConfigured = 0; // runtime state, not copied
};

// Cloning copies what is described here, so leaving notConfigured out is what keeps it from the
// copies.
void Linker::Describe(TypeBuilder<Linker>& type) {
    type.Field("object", &Linker::object).Field("recorder", &Linker::recorder).Field("objects", &Linker::objects);
    type.Field("speed", &Linker::speed);
}
GARAGE_REGISTER_COMPONENT(Linker)

// A component that cannot work without a Recorder beside it.
class NeedsRecorder : public SceneComponent {
    GARAGE_COMPONENT(NeedsRecorder, SceneComponent);
};

// The requirement is part of the type's description, so it applies wherever the component is
// attached.
void NeedsRecorder::Describe(TypeBuilder<NeedsRecorder>& type) { type.RequireComponent<Recorder>(); }
GARAGE_REGISTER_COMPONENT(NeedsRecorder)

class WorldTest : public ::testing::Test {
protected:
    // The log outlives a test, so each one starts by emptying it.
    void SetUp() override { CallLog().clear(); }
    Runtime runtime;
};

// Keeps the order in which the components were found, since the tests compare order as well as
// content.
std::vector<std::string> ObjectNames(const std::vector<Recorder*>& found) {
    std::vector<std::string> names;
    for (const Recorder* r : found) {
        names.push_back(r->Object().name);
    }
    return names;
}

TEST_F(WorldTest, FindInSceneFollowsCreationOrderAndSkipsInactiveUnlessAsked) {
    SceneObject& a = CreateSceneObject("a");
    a.AttachComponent<LateRecorder>(); // derived types are found through their base
    SceneObject& hidden = CreateSceneObject("hidden");
    hidden.AttachComponent<Recorder>();
    // Placed under the hidden object, so switching that one off hides this one too, although its
    // own switch stays on.
    SceneObject& b = CreateSceneObject("b", &hidden.Node());
    b.AttachComponent<Recorder>();
    SceneObject& c = CreateSceneObject("c");
    c.AttachComponent<Recorder>();
    hidden.SetActive(false);

    EXPECT_EQ(ObjectNames(FindAllInScene<Recorder>()), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(ObjectNames(FindAllInScene<Recorder>(true)), (std::vector<std::string>{"a", "hidden", "b", "c"}));
    EXPECT_EQ(FindFirstInScene<Recorder>()->Object().name, "a");
    // No component of this class was attached; a Recorder does not count as one of its derived
    // types.
    EXPECT_EQ(FindFirstInScene<EarlyRecorder>(), nullptr);

    DestroyObject(a);
    // The objects hidden and b come earlier in creation order but are inactive, so c is next.
    EXPECT_EQ(FindFirstInScene<Recorder>()->Object().name, "c"); // destroyed objects are not found
    runtime.Step(0.02f);
    hidden.SetActive(true);
    // Objects switched back on return to their place by creation, ahead of c, and are not added at
    // the end.
    EXPECT_EQ(ObjectNames(FindAllInScene<Recorder>()), (std::vector<std::string>{"hidden", "b", "c"}));
}

TEST_F(WorldTest, FindComponentInParentsAndChildren) {
    SceneObject& root = CreateSceneObject("root");
    root.AttachComponent<Recorder>();
    SceneObject& middle = CreateSceneObject("middle", &root.Node());
    SceneObject& leaf = CreateSceneObject("leaf", &middle.Node());
    leaf.AttachComponent<Recorder>();
    SceneObject& sibling = CreateSceneObject("sibling", &middle.Node());
    sibling.AttachComponent<Recorder>();

    EXPECT_EQ(leaf.FindComponentInParents<Recorder>()->Object().name, "leaf"); // self first
    EXPECT_EQ(middle.FindComponentInParents<Recorder>()->Object().name, "root");
    // The middle object has no recorder itself, so the search goes down and meets leaf before the
    // later sibling.
    EXPECT_EQ(middle.FindComponentInChildren<Recorder>()->Object().name, "leaf");
    // The search includes the object it starts from: root, leaf and sibling make three.
    EXPECT_EQ(root.FindComponentsInChildren<Recorder>().size(), 3u);
    EXPECT_EQ(middle.FindComponent<Recorder>(), nullptr);

    leaf.SetActive(false);
    // An inactive child is passed over unless the caller asks for inactive ones, as the next check
    // does.
    EXPECT_EQ(middle.FindComponentInChildren<Recorder>()->Object().name, "sibling");
    EXPECT_EQ(middle.FindComponentInChildren<Recorder>(true)->Object().name, "leaf");
    EXPECT_EQ(root.FindComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_NE(leaf.FindComponent<Recorder>(), nullptr); // on the object itself, active or not
}

TEST_F(WorldTest, IsAliveUntilTheEndOfTheFrameOfDestruction) {
    // A reference that was never set counts as not alive.
    Ref<SceneObject> never;
    EXPECT_FALSE(IsAlive(never));
    SceneObject& object = CreateSceneObject("short-lived");
    Recorder& recorder = object.AttachComponent<Recorder>();
    const Ref<SceneObject> objectRef(&object);
    const Ref<Recorder> componentRef(&recorder);
    // A reference to a derived component converts to one to its base and must expire together with
    // it.
    const Ref<SceneComponent> baseRef = componentRef;
    EXPECT_TRUE(IsAlive(objectRef) && IsAlive(componentRef) && IsAlive(baseRef));

    DestroyObject(object);
    // References stay valid for the rest of the frame, so code that needs to know about a pending
    // removal has to ask IsDestroyed.
    EXPECT_TRUE(IsAlive(objectRef));
    EXPECT_TRUE(object.IsDestroyed());
    runtime.Step(0.02f);
    EXPECT_FALSE(IsAlive(objectRef));
    EXPECT_FALSE(IsAlive(componentRef));
    EXPECT_FALSE(IsAlive(baseRef));
    // After the removal the reference yields null, not the address of the freed object.
    EXPECT_EQ(objectRef.Get(), nullptr);
}

TEST_F(WorldTest, DestroyingOneComponentLeavesTheObject) {
    SceneObject& object = CreateSceneObject("o");
    Recorder& first = object.AttachComponent<Recorder>();
    object.AttachComponent<LateRecorder>();
    // Drops the entries written on attaching, so the first entry below comes from the step.
    CallLog().clear();
    DestroyObject(first);
    runtime.Step(0.02f);
    EXPECT_EQ(object.Components().size(), 1u);
    EXPECT_EQ(CallLog().front(), "o.OnStart"); // the other one starts; the destroyed one never does
    // Both recorders log under the object's name, so the count is what shows that only one of them
    // was destroyed.
    EXPECT_EQ(std::count(CallLog().begin(), CallLog().end(), "o.OnDestroy"), 1);
}

TEST_F(WorldTest, CloneCopiesConfiguredFieldsAndRemapsInternalReferences) {
    SceneObject& outside = CreateSceneObject("outside");
    // The template and its wheel form the hierarchy to copy; the object created before them stays
    // outside it.
    SceneObject& templ = runtime.Objects().CreateTemplate("car");
    SceneObject& wheel = runtime.Objects().CreateTemplate("wheel", &templ.Node());
    wheel.Node().localPosition = {1.0f, 0.0f, 2.0f};
    Recorder& wheelRecorder = wheel.AttachComponent<Recorder>();
    wheelRecorder.label = "wheel-recorder";
    Linker& linker = templ.AttachComponent<Linker>();
    // These two point inside the template, so in a copy they must lead to the copied wheel and its
    // recorder, not back to the originals.
    linker.object = &wheel;
    linker.recorder = &wheelRecorder;
    // The list covers the three possible cases: a target inside the template, one outside it and
    // an empty reference.
    linker.objects = {Ref<SceneObject>(&templ), Ref<SceneObject>(&outside), Ref<SceneObject>()};
    linker.speed = 7.0f;
    linker.notConfigured = 42;
    EXPECT_TRUE(CallLog().empty()); // templates never run

    // This form takes a world position and rotation for the root of the copy.
    SceneObject& copy = CloneObject(templ, {5.0f, 0.0f, 0.0f}, RotationFromEuler(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(copy.name, "car(Clone)");
    EXPECT_FALSE(copy.IsTemplate());
    auto* copiedLinker = copy.FindComponent<Linker>();
    ASSERT_NE(copiedLinker, nullptr);
    SceneNode* copiedWheel = copy.Node().FindChild("wheel");
    ASSERT_NE(copiedWheel, nullptr);
    EXPECT_EQ(copiedLinker->object.Get(), &copiedWheel->Object());
    EXPECT_EQ(copiedLinker->recorder.Get(), copiedWheel->Object().FindComponent<Recorder>());
    EXPECT_EQ(copiedLinker->recorder->label, "wheel-recorder");
    ASSERT_EQ(copiedLinker->objects.size(), 3u);
    EXPECT_EQ(copiedLinker->objects[0].Get(), &copy);     // into the copy: remapped
    EXPECT_EQ(copiedLinker->objects[1].Get(), &outside);  // outside: kept
    EXPECT_FALSE(IsAlive(copiedLinker->objects[2]));
    EXPECT_FLOAT_EQ(copiedLinker->speed, 7.0f);
    // The copy has the member initialiser's 0, not the template's 42.
    EXPECT_EQ(copiedLinker->notConfigured, 0);
    // The wheel keeps its local offset under the turned, moved copy.
    const Vec3 wheelWorld = copiedWheel->position();
    // The quarter turn takes +z to +x and +x to -z, so the offset (1, 0, 2) becomes (2, 0, -1).
    // Adding the copy's position (5, 0, 0) gives (7, 0, -1).
    EXPECT_NEAR(wheelWorld.x, 7.0f, 1e-5f);
    EXPECT_NEAR(wheelWorld.z, -1.0f, 1e-5f);
    // The first entry already carries the copied label, so fields are filled in before OnCreate
    // runs and a component can rely on its configuration there.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"wheel-recorder.OnCreate", "wheel-recorder.OnEnable"}));
    // The template itself is untouched and still not in the scene.
    EXPECT_EQ(linker.object.Get(), &wheel);
    // Only the copy's component is found; the one on the template does not count.
    EXPECT_EQ(FindAllInScene<Linker>().size(), 1u);
}

TEST_F(WorldTest, AttachingAComponentBringsTheComponentsItRequires) {
    // Lists the class names in the order the components sit on the object.
    auto typesOn = [](const SceneObject& object) {
        std::vector<std::string> names;
        for (const auto& component : object.Components()) {
            names.push_back(component->Type().name);
        }
        return names;
    };
    SceneObject& bare = CreateSceneObject("bare");
    bare.AttachComponent<NeedsRecorder>();
    // The required component is placed first, so it is already there when the one that needs it is
    // attached.
    EXPECT_EQ(typesOn(bare), (std::vector<std::string>{"Recorder", "NeedsRecorder"}));
    // A copy gets the required component once, from the original.
    EXPECT_EQ(typesOn(CloneObject(bare)), (std::vector<std::string>{"Recorder", "NeedsRecorder"}));

    SceneObject& equipped = CreateSceneObject("equipped");
    equipped.AttachComponent<LateRecorder>(); // a derived class fulfils the requirement
    equipped.AttachComponent<NeedsRecorder>();
    // No plain Recorder is added beside the derived one.
    EXPECT_EQ(typesOn(equipped), (std::vector<std::string>{"LateRecorder", "NeedsRecorder"}));
}

TEST_F(WorldTest, CloneUnderAParentKeepsTheLocalPlacement) {
    SceneObject& parent = CreateSceneObject("canvas");
    parent.Node().localPosition = {10.0f, 0.0f, 0.0f};
    SceneObject& panel = runtime.Objects().CreateTemplate("panel");
    panel.Node().localPosition = {1.0f, 2.0f, 3.0f};
    // Given only a parent, the copy keeps the template's local position, so its world position
    // follows the parent: 10 + 1 = 11 along x.
    SceneObject& copy = CloneObject(panel, &parent.Node());
    EXPECT_EQ(copy.Node().parent(), &parent.Node());
    EXPECT_EQ(copy.Node().localPosition, Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(copy.Node().position(), Vec3(11.0f, 2.0f, 3.0f));
}

TEST_F(WorldTest, ActivationCallbacksReachTheWholeHierarchy) {
    SceneObject& parent = CreateSceneObject("parent");
    // Switched off before the child exists, so the recorder is attached in an inactive hierarchy
    // and its OnCreate is held back.
    parent.SetActive(false);
    SceneObject& child = CreateSceneObject("child", &parent.Node());
    child.AttachComponent<Recorder>();
    EXPECT_FALSE(child.activeInHierarchy());
    // An object's own switch is separate from its effective state, which also depends on its
    // parents.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_TRUE(CallLog().empty()); // created lazily, at first activation
    parent.SetActive(true);
    parent.SetActive(false);
    // The child is already inactive through its parent, so turning its own switch off causes no
    // second OnDisable.
    child.SetActive(false);
    parent.SetActive(true); // the child stays off by its own switch
    // The first activation creates and enables, and the deactivation after it disables. The last
    // activation adds nothing.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"child.OnCreate", "child.OnEnable", "child.OnDisable"}));
    EXPECT_FALSE(child.FindComponent<Recorder>()->isActiveAndEnabled());
}

TEST_F(WorldTest, KeptObjectsSurviveASceneChange) {
    SceneObject& kept = CreateSceneObject("audio");
    SceneObject& keptChild = CreateSceneObject("child", &kept.Node());
    KeepAcrossScenes(keptChild); // keeps the whole hierarchy
    CreateSceneObject("level");
    // Marks the objects that are not kept; they leave the root list in the step below.
    runtime.Objects().DestroySceneObjects();
    runtime.Step(0.02f);
    ASSERT_EQ(runtime.Objects().RootNodes().size(), 1u);
    EXPECT_EQ(runtime.Objects().RootNodes()[0]->Object().name, "audio");
    // The request was made on the child, yet its root carries the mark too.
    EXPECT_TRUE(kept.IsKeptAcrossScenes());
}

TEST_F(WorldTest, FindObjectByPath) {
    SceneObject& canvas = CreateSceneObject("Canvas");
    SceneObject& panel = CreateSceneObject("Panel", &canvas.Node());
    SceneObject& button = CreateSceneObject("Button", &panel.Node());
    EXPECT_EQ(runtime.Objects().FindObjectByPath("Canvas/Panel/Button"), &button);
    EXPECT_EQ(runtime.Objects().FindObjectByPath("Canvas"), &canvas);
    EXPECT_EQ(runtime.Objects().FindObjectByPath("Canvas/Nope"), nullptr);
    panel.SetActive(false);
    // One inactive object on the way is enough to hide the target, although the button's own
    // switch is on.
    EXPECT_EQ(runtime.Objects().FindObjectByPath("Canvas/Panel/Button"), nullptr);
    EXPECT_EQ(runtime.Objects().FindObjectByPath("Canvas/Panel/Button", true), &button);
}

TEST_F(WorldTest, SetParentRefusesCyclesAndKeepsTheWorldPose) {
    SceneObject& a = CreateSceneObject("a");
    SceneObject& b = CreateSceneObject("b", &a.Node());
    // Already the parent of b, so a cannot go under it; the call reports false and the hierarchy
    // stays as it was.
    EXPECT_FALSE(a.Node().SetParent(&b.Node()));
    SceneObject& c = CreateSceneObject("c");
    c.Node().localPosition = {0.0f, 0.0f, 5.0f};
    a.Node().localPosition = {1.0f, 0.0f, 0.0f};
    a.Node().localRotation = RotationFromEuler(0.0f, 90.0f, 0.0f);
    ASSERT_TRUE(c.Node().SetParent(&a.Node()));
    // Attaching rewrites the local pose so that the world position stays at (0, 0, 5). Under a
    // parent at (1, 0, 0) turned by 90 degrees, the local position becomes (-5, 0, -1). The
    // tolerance allows for rounding in the rotation.
    EXPECT_NEAR(glm::distance(c.Node().position(), Vec3(0.0f, 0.0f, 5.0f)), 0.0f, 1e-5f);
    // Joins after b, which still holds index 0 because the refused call moved nothing.
    EXPECT_EQ(c.Node().SiblingIndex(), 1u);
}

TEST_F(WorldTest, LayersByName) {
    EXPECT_EQ(LayerByName("Default"), 0);
    EXPECT_EQ(LayerByName("Ignore Raycast"), 2);
    EXPECT_EQ(LayerByName("UI"), 5);
    // An unknown name gives -1, which is no layer number and must be checked before it is used as
    // a bit position.
    EXPECT_EQ(LayerByName("nope"), -1);
    SetLayerName(9, "Creation");
    EXPECT_EQ(LayerByName("Creation"), 9);
    // The default set for ray casts leaves out layer 2, the one named to be ignored.
    EXPECT_FALSE(LayerSet::DefaultRaycastLayers().Contains(2));
    EXPECT_TRUE(LayerSet::DefaultRaycastLayers().Contains(0));
    // Each layer number is a bit position, so layers 0 and 9 give 1 + 512 = 513.
    EXPECT_EQ(LayerSet::Of({0, 9}).mask, (1u << 0) | (1u << 9));
}

} // namespace
