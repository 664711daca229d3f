/*
 * Runs GameData against a small data folder written to disk for each test. Scenes are first
 * prepared as templates and then instantiated into running objects, and the tests follow fields,
 * references, assets and UI bindings through both steps. Local record, asset and component types
 * supply a field of each kind under test. Broken files must give a single located error line and
 * leave no objects behind. The fixture writes its files before opening the folder, and a test that
 * needs another main scene overwrites that file before preparing it.
 */
#include "platform/data/FieldCodec.h"
#include "platform/core/Scene.h"
#include "platform/data/GameData.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/Runtime.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/SliderControl.h"
#include "tests/support/Recorder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// A nested value type, held by DataProbe as one field. Its members are read through the names
// given in Describe, and a failure inside it is reported under the outer field, as in
// "DataProbe.settings: steps: item 1: ...".
struct ProbeSettings {
    GARAGE_RECORD(ProbeSettings);
    float gain = 1.0f;
    std::vector<int> steps;
};
void ProbeSettings::Describe(TypeBuilder<ProbeSettings>& type) {
    type.Field("gain", &ProbeSettings::gain).Field("steps", &ProbeSettings::steps);
}
GARAGE_REGISTER_RECORD(ProbeSettings)

class ProbeClip : public DataAsset {
    GARAGE_ASSET(ProbeClip, DataAsset);

public:
    float length = 0.0f;
};
void ProbeClip::Describe(TypeBuilder<ProbeClip>& type) { type.Field("length", &ProbeClip::length); }
GARAGE_REGISTER_ASSET(ProbeClip)

class DataProbe : public SceneComponent {
    GARAGE_COMPONENT(DataProbe, SceneComponent);

public:
    int count = 3;
    float speed = 0.5f;
    bool flag = false;
    std::string label = "default";
    Vec3 offset{0.0f, 0.0f, 0.0f};
    std::vector<std::string> tips;
    Ref<SceneObject> target;
    Ref<Recorder> recorder;
    Ref<SceneObject> prefab;
    // Pointer to const, so an asset shared by several components can't be changed through one of
    // them.
    std::shared_ptr<const ProbeClip> clip;
    ProbeSettings settings;

    // Scene-bound operations, for bindings of UI events.
    std::vector<std::string> calls;
    void Select(int index) { calls.push_back("Select " + std::to_string(index)); }
    void SetLevel(float level) { calls.push_back("SetLevel " + std::to_string(level)); }
};
// The strings here are the names used in the data files and in error messages. Renaming one breaks
// the JSON texts and the expected lines below, even if the member itself keeps its name.
void DataProbe::Describe(TypeBuilder<DataProbe>& type) {
    type.Field("count", &DataProbe::count)
        .Field("speed", &DataProbe::speed)
        .Field("flag", &DataProbe::flag)
        .Field("label", &DataProbe::label)
        .Field("offset", &DataProbe::offset)
        .Field("tips", &DataProbe::tips)
        .Field("target", &DataProbe::target)
        .Field("recorder", &DataProbe::recorder)
        .Field("prefab", &DataProbe::prefab)
        .Field("clip", &DataProbe::clip)
        .Field("settings", &DataProbe::settings)
        .Operation("Select", &DataProbe::Select)
        .Operation("SetLevel", &DataProbe::SetLevel);
}
GARAGE_REGISTER_COMPONENT(DataProbe)

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scene order in this list decides the build index, so "Other" is 1. The layer table maps
        // the name "Creation" to number 9, which the main scene uses by name.
        folder.Write("scenes.json", R"({"scenes": ["Main", "Other"], "layers": {"9": "Creation"}})");
        folder.Write("assets/Sounds/Horn.json", R"({"type": "ProbeClip", "length": 1.25})");
        // The references are written as paths from the template's own root, "Car/Wheel". They must
        // still resolve when the scene instances this template under the name "Parked".
        folder.Write("templates/Car.json", R"({
            "name": "Car",
            "components": [{"type": "DataProbe", "target": "Car/Wheel", "recorder": "Car/Wheel"}],
            "children": [{"name": "Wheel", "position": [1, 0, 2], "components": [{"type": "Recorder"}]}]
        })");
        folder.Write("scenes/Other.json", R"({"objects": [{"name": "Only"}]})");
        WriteMain(kGoodMain);
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // folder that did not open.
        ASSERT_TRUE(data().Open(folder.Path(), error)) << error;
    }

    void WriteMain(const std::string& text) { folder.Write("scenes/Main.json", text); }
    GameData& data() { return runtime.Service<GameData>(); }

    // Covers the reference forms in one scene: paths to an object and to a component on it, a
    // template by name, and an asset by name. "Probe" stands before "Panel", so its references
    // point forward to an object that comes later in the file. The button's parent is inactive and
    // its Recorder disabled, so resolving must not depend on either being on.
    static constexpr const char* kGoodMain = R"({"objects": [
        {"name": "Probe", "layer": "Creation", "position": [1, 2, 3], "rotation": [0, 90, 0], "components": [
            {"type": "DataProbe", "count": 7, "speed": 2, "flag": true, "label": "Загрузка",
             "offset": [0.5, 0, -1], "tips": ["a", "b"], "target": "Panel/Button", "recorder": "Panel/Button",
             "prefab": {"template": "Car"}, "clip": "Sounds/Horn", "settings": {"gain": 0.25, "steps": [1, 2]}}
        ]},
        {"name": "Panel", "active": false, "children": [
            {"name": "Button", "components": [{"type": "Recorder", "enabled": false}]}
        ]},
        {"template": "Car", "name": "Parked", "position": [10, 0, 0]}
    ]})";

    // Declared before the runtime, so it is destroyed after it: members are torn down in reverse
    // order, and the folder object outlives the services that read from it.
    TempFolder folder;
    Runtime runtime;
};

TEST_F(GameDataTest, PreparedSceneRunsWithEveryFieldAndReference) {
    std::vector<SceneObject*> roots;
    std::string error;
    ASSERT_TRUE(data().PrepareScene("Main", roots, error)) << error;
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_TRUE(roots[0]->IsTemplate());
    EXPECT_EQ(FindFirstInScene<DataProbe>(true), nullptr); // prepared, not running

    // All roots go in together because references cross between them: the probe in root 0 points
    // into root 1. The result keeps the order of the roots, which the indexes below rely on.
    const std::vector<SceneObject*> live = runtime.Objects().InstantiateRoots(roots);
    SceneObject& probeObject = *live[0];
    auto* probe = probeObject.FindComponent<DataProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probeObject.layer, 9);
    EXPECT_EQ(probeObject.Node().localPosition, Vec3(1.0f, 2.0f, 3.0f));
    // Angles are compared with a tolerance, as converting a rotation to and from Euler angles can
    // round.
    EXPECT_NEAR(probeObject.Node().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(probe->count, 7);
    EXPECT_FLOAT_EQ(probe->speed, 2.0f);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->label, "Загрузка");
    EXPECT_EQ(probe->offset, Vec3(0.5f, 0.0f, -1.0f));
    EXPECT_EQ(probe->tips, (std::vector<std::string>{"a", "b"}));
    // References into the scene point at the running copies, not the prepared ones.
    SceneObject* button = &live[1]->Node().FindChild("Button")->Object();
    EXPECT_EQ(probe->target.Get(), button);
    EXPECT_EQ(probe->recorder.Get(), button->FindComponent<Recorder>());
    EXPECT_FALSE(button->FindComponent<Recorder>()->enabled());
    EXPECT_FALSE(live[1]->activeSelf());
    // Unlike target and recorder, this one names a template outside the scene, so instantiating
    // leaves it pointing at the template instead of a running copy.
    ASSERT_NE(probe->prefab.Get(), nullptr);
    EXPECT_TRUE(probe->prefab->IsTemplate());
    ASSERT_NE(probe->clip, nullptr);
    EXPECT_FLOAT_EQ(probe->clip->length, 1.25f);
    // shared_ptr equality compares addresses, so this proves one shared object and not just two
    // with equal contents.
    EXPECT_EQ(probe->clip, LoadResource<ProbeClip>("Sounds/Horn")); // shared, loaded once
    EXPECT_FLOAT_EQ(probe->settings.gain, 0.25f);
    EXPECT_EQ(probe->settings.steps, (std::vector<int>{1, 2}));
    // A template instance keeps its internal references and takes the instance's name and pose.
    EXPECT_EQ(live[2]->name, "Parked");
    auto* parkedProbe = live[2]->FindComponent<DataProbe>();
    ASSERT_NE(parkedProbe, nullptr);
    // Compares with the wheel below this very instance; a reference still aimed at the cached
    // template's wheel would fail here.
    EXPECT_EQ(parkedProbe->target.Get(), &live[2]->Node().FindChild("Wheel")->Object());
    EXPECT_EQ(parkedProbe->count, 3); // default from the field initialiser
}

TEST_F(GameDataTest, TemplateRoundTripThroughCloneKeepsEveryField) {
    std::string error;
    SceneObject* car = data().LoadTemplate("Car", error);
    ASSERT_NE(car, nullptr) << error;
    SceneObject& copy = CloneObject(*car);
    auto* original = car->FindComponent<DataProbe>();
    auto* copied = copy.FindComponent<DataProbe>();
    // Walks the registered fields, so a field added to Describe is covered without touching this
    // test. Comparing the JSON of both sides lets one loop handle every field type.
    for (const FieldInfo* field : DataProbe::StaticType().AllFields()) {
        if (field->name == "target" || field->name == "recorder") {
            continue; // remapped into the copy, compared below
        }
        // In() gets an untyped pointer, from which the compiler can no longer adjust to a base
        // class. The cast to SceneComponent* must therefore come first, so that the address handed
        // over is that of the base part.
        EXPECT_EQ(field->ops->ToJson(field->In(static_cast<const void*>(static_cast<SceneComponent*>(original)))),
                  field->ops->ToJson(field->In(static_cast<const void*>(static_cast<SceneComponent*>(copied)))))
            << field->name;
    }
    EXPECT_EQ(copied->target.Get(), &copy.Node().FindChild("Wheel")->Object());
    EXPECT_EQ(data().LoadTemplate("Car", error), car); // loaded once
}

TEST_F(GameDataTest, BrokenFilesAreRefusedWithOneLineAndLeaveNothingBehind) {
    struct Case {
        const char* what;
        std::string text;
        std::string expected; // the error line after the folder prefix; "$/" stands for the folder
    };
    // Positions are line:column, counted from 1, and for a bad member they point at its value, not
    // its key. In "unknown field" the 73 characters up to and including the space after "cuont":
    // put the value 1 at column 74. An error deeper inside a field keeps the position of the whole
    // field value and names the inner place in words: "settings: steps: item 1" is reported at
    // 2:48, where the settings object opens. An object without a name goes by its template's name,
    // hence object "Truck".
    const Case cases[] = {
        {"broken JSON", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}", "scenes/Main.json:2:16: invalid JSON"},
        {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})",
         "scenes/Main.json:1:52: object \"A\": unknown component type \"NoSuchThing\""},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "cuont": 1}]}]})",
         "scenes/Main.json:1:74: object \"A\": DataProbe has no field \"cuont\""},
        {"wrong type", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [
             {"type": "DataProbe", "flag": "yes"}]}]}]})",
         "scenes/Main.json:2:44: object \"A/B\": DataProbe.flag: expected true or false, found string"},
        {"fraction for an int", R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "count": 1.5}]}]})",
         "scenes/Main.json:1:74: object \"A\": DataProbe.count: expected a whole number, found a fraction"},
        {"dangling reference", R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "target": "Nope"}]}]})",
         "scenes/Main.json:1:75: object \"A\": DataProbe.target: no object \"Nope\" in this file"},
        {"component missing on target", R"({"objects": [{"name": "A", "components": [
             {"type": "DataProbe", "recorder": "A"}]}]})",
         "scenes/Main.json:2:48: object \"A\": DataProbe.recorder: object \"A\" has no Recorder"},
        {"missing asset", R"({"objects": [{"name": "A", "components": [{"type": "DataProbe", "clip": "Nope"}]}]})",
         "scenes/Main.json:1:73: object \"A\": DataProbe.clip: $/assets/Nope.json: cannot be read"},
        {"unknown template", R"({"objects": [{"template": "Truck"}]})",
         "scenes/Main.json:1:27: object \"Truck\": $/templates/Truck.json: cannot be read"},
        {"path outside the folder", R"({"objects": [{"template": "../secret"}]})",
         "scenes/Main.json:1:27: object \"../secret\": invalid resource name \"../secret\""},
        {"nested record member", R"({"objects": [{"name": "A", "components": [
             {"type": "DataProbe", "settings": {"steps": [1, "x"]}}]}]})",
         "scenes/Main.json:2:48: object \"A\": DataProbe.settings: steps: item 1: expected a whole number, found string"},
        {"a position of two numbers", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         "scenes/Main.json:1:40: object \"A\": \"position\" must be [x, y, z]"},
        {"a rotation with a word", R"({"objects": [{"name": "A", "rotation": [0, "x", 0]}]})",
         "scenes/Main.json:1:40: object \"A\": \"rotation\" must be Euler angles [x, y, z] in degrees"},
        {"unknown object member", R"({"objects": [{"name": "A", "colour": 1}]})",
         "scenes/Main.json:1:38: object \"A\": unknown member \"colour\""},
        {"binding to an unknown operation", R"({"objects": [{"name": "A", "components": [{"type": "DataProbe"},
             {"type": "PushButton", "onClick": [{"target": "A", "component": "DataProbe", "operation": "Selcet"}]}]}]})",
         "scenes/Main.json:2:48: object \"A\": PushButton.onClick: item 0: DataProbe has no scene-bound operation \"Selcet\""},
        {"binding argument of the wrong type", R"({"objects": [{"name": "A", "components": [{"type": "DataProbe"},
             {"type": "PushButton", "onClick": [
                 {"target": "A", "component": "DataProbe", "operation": "Select", "arguments": ["one"]}]}]}]})",
         "scenes/Main.json:2:48: object \"A\": PushButton.onClick: item 0: arguments: item 0: expected a whole number, "
         "found string"},
        {"binding without its argument", R"({"objects": [{"name": "A", "components": [{"type": "DataProbe"},
             {"type": "PushButton", "onClick": [{"target": "A", "component": "DataProbe", "operation": "Select"}]}]}]})",
         "scenes/Main.json:2:48: object \"A\": PushButton.onClick: item 0: arguments: DataProbe.Select(int) needs 1 "
         "fixed argument(s), the binding gives 0"},
        {"click has no argument to pass on", R"({"objects": [{"name": "A", "components": [{"type": "DataProbe"},
             {"type": "PushButton", "onClick": [{"target": "A", "component": "DataProbe", "operation": "Select",
                                                 "passEventArgument": true}]}]}]})",
         "scenes/Main.json:2:48: object \"A\": PushButton.onClick: item 0: passEventArgument: this event has no "
         "argument to pass on"},
        {"binding to a missing component", R"({"objects": [{"name": "A", "components": [
             {"type": "PushButton", "onClick": [
                 {"target": "A", "component": "DataProbe", "operation": "Select", "arguments": [1]}]}]}]})",
         "scenes/Main.json:2:48: object \"A\": PushButton.onClick: item 0: target: object \"A\" has no DataProbe"},
    };
    for (const Case& c : cases) {
        WriteMain(c.text);
        // Read anew for each case, so the check below measures only what this one load added.
        const std::size_t templatesBefore = runtime.Objects().TemplateRoots().size();
        std::vector<SceneObject*> roots;
        std::string error;
        EXPECT_FALSE(data().PrepareScene("Main", roots, error)) << c.what;
        // Joining an empty path adds the trailing separator, and generic_string writes it with
        // forward slashes. The rest of the line then starts directly at "scenes/Main.json".
        const std::string prefix = (folder.Path() / "").generic_string();
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test. It must be fatal: substr(prefix.size()) below would throw on a shorter
        // error.
        ASSERT_EQ(error.rfind(prefix, 0), 0u) << c.what << ": " << error;
        std::string expected = c.expected;
        // Some errors name a second file by its full path, so "$/assets/Nope.json" becomes the
        // folder path followed by "assets/Nope.json".
        for (std::size_t at = expected.find("$/"); at != std::string::npos; at = expected.find("$/")) {
            expected.replace(at, 2, prefix);
        }
        // Only the beginning has to match, cut to the expected length, so a line may go on with
        // further detail, such as the parser's own words after "invalid JSON".
        EXPECT_EQ(error.substr(prefix.size()).substr(0, expected.size()), expected) << c.what;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
        EXPECT_TRUE(roots.empty()) << c.what;
        runtime.Step(0.02f); // discarded objects are removed at the end of the frame
        EXPECT_LE(runtime.Objects().TemplateRoots().size(), templatesBefore + 1) << c.what; // at most the cached template
        EXPECT_EQ(FindAllInScene<DataProbe>(true).size(), 0u) << c.what;
    }
}

// Follows UI bindings from the file to the call. One binding has a fixed argument, one passes on
// the slider's new value, and a third puts a fixed 2 on the same event, where the int in the JSON
// must serve for a float parameter.
TEST_F(GameDataTest, UiEventsCallTheOperationsTheirBindingsName) {
    WriteMain(R"({"objects": [
        {"name": "Menu", "components": [{"type": "DataProbe"}]},
        {"name": "Canvas", "children": [
            {"name": "Car2", "components": [{"type": "PushButton", "onClick": [
                {"target": "Menu", "component": "DataProbe", "operation": "Select", "arguments": [1]}]}]},
            {"name": "Volume", "components": [{"type": "SliderControl", "value": 0.25, "onValueChanged": [
                {"target": "Menu", "component": "DataProbe", "operation": "SetLevel", "passEventArgument": true},
                {"target": "Menu", "component": "DataProbe", "operation": "SetLevel", "arguments": [2]}]}]}
        ]}
    ]})");
    std::vector<SceneObject*> roots;
    std::string error;
    // The slider's initial 0.25 must not count as a change: the exact list of calls checked below
    // has no entry for it.
    ASSERT_TRUE(data().PrepareScene("Main", roots, error)) << error;
    const std::vector<SceneObject*> live = runtime.Objects().InstantiateRoots(roots);
    auto* menu = live[0]->FindComponent<DataProbe>();
    auto* button = live[1]->Node().FindChild("Car2")->Object().FindComponent<PushButton>();
    auto* slider = live[1]->Node().FindChild("Volume")->Object().FindComponent<SliderControl>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(slider, nullptr);

    button->clicked.Invoke();
    slider->SetValue(0.75f);
    slider->SetValue(0.75f); // no change, no call
    // Traced: the click gives "Select 1"; the first SetValue runs both slider bindings in file
    // order, one with the event's 0.75 and one with the fixed 2; the second SetValue adds nothing.
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"Select 1", "SetLevel 0.750000", "SetLevel 2.000000"}));
    // The bindings point at the running copy of the menu, not at the prepared one.
    EXPECT_EQ(button->clicked.bindings.at(0).target.Get(), menu);
}

TEST_F(GameDataTest, CheckAllRefusesABrokenAssetAnywhere) {
    std::string error;
    EXPECT_TRUE(data().CheckAll(error)) << error;
    // No scene or template mentions this asset, and it appears only after the folder was opened
    // and had passed a check. CheckAll must therefore look through the folder itself again, not
    // just follow references from the scenes.
    folder.Write("assets/Bad.json", R"({"type": "ProbeClip", "length": "long"})");
    EXPECT_FALSE(data().CheckAll(error));
    // With no scene object involved, the line goes straight from the position to the asset's type
    // and field.
    EXPECT_NE(error.find("assets/Bad.json:1:33: ProbeClip.length: expected a number"), std::string::npos) << error;
}

TEST_F(GameDataTest, SceneListAndResourcesByName) {
    EXPECT_EQ(data().SceneNames(), (std::vector<std::string>{"Main", "Other"}));
    EXPECT_EQ(data().BuildIndexOf("Other"), 1);
    EXPECT_EQ(data().BuildIndexOf("Nope"), -1);
    // Must exist before the failing load to catch its message. A missing resource gives null and
    // exactly one log entry.
    LogCapture log;
    EXPECT_EQ(LoadResource<ProbeClip>("Missing"), nullptr);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(LoadTemplateResource("Car"), nullptr);
}

} // namespace

namespace {

TEST_F(GameDataTest, ReferencesAmongRepeatedNamesResolveAsTheSceneLooksPathsUp) {
    // The first "A" has no "B/C" along its first "B"; the look-up goes on to the second "A".
    WriteMain(R"({"objects": [
        {"name": "A", "children": [{"name": "B"}, {"name": "B", "children": [{"name": "C", "layer": 1}]}]},
        {"name": "A", "children": [{"name": "B", "children": [{"name": "C", "layer": 2}]}]},
        {"name": "Probe", "components": [{"type": "DataProbe", "target": "A/B/C", "prefab": "A/B"}]}
    ]})");
    std::vector<SceneObject*> roots;
    std::string error;
    ASSERT_TRUE(data().PrepareScene("Main", roots, error)) << error;
    runtime.Objects().InstantiateRoots(roots);
    auto* probe = FindFirstInScene<DataProbe>();
    ASSERT_NE(probe, nullptr);
    // Asks the running scene for the same path, which ties the loader to the scene's own rule: if
    // either one changes how it picks among equal names, this fails.
    EXPECT_EQ(probe->target.Get(), runtime.Objects().FindObjectByPath("A/B/C"));
    EXPECT_EQ(probe->target->layer, 2);
    EXPECT_EQ(probe->prefab.Get(), runtime.Objects().FindObjectByPath("A/B"));
}

// Repeated keys are rare and legal: the last value counts, as in any JSON reader, whichever way
// the loader reads the file.
TEST_F(GameDataTest, RepeatedKeysKeepTheirLastValue) {
    // The first target, "Nowhere", names no object, so a loader that resolved each occurrence as
    // it met it would refuse the scene. Only the last value of a key may be acted on.
    WriteMain(R"({"objects": [
        {"name": "Target"},
        {"name": "Probe", "layer": 1, "layer": 2,
         "components": [{"type": "DataProbe", "count": 1, "target": "Nowhere", "count": 5, "target": "Target"}]}
    ]})");
    std::vector<SceneObject*> roots;
    std::string error;
    ASSERT_TRUE(data().PrepareScene("Main", roots, error)) << error;
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1]->layer, 2);
    auto* probe = roots[1]->FindComponent<DataProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 5);
    // The scene is not instantiated here, so the reference must still point at the prepared root.
    EXPECT_EQ(probe->target.Get(), roots[0]);
}

} // namespace
