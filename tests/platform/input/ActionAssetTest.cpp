/*
 * Parses JSON text with ActionAsset::FromJson and checks both outcomes: an asset whose maps,
 * actions, bindings and schemes can be looked up, or a null result with the reason left in the
 * error string. The same definition is the good input and, with one substring replaced, the source
 * of a table of bad ones, so its exact wording is part of the tests. Messages number maps, actions
 * and bindings from 1, while the indices that the lookups give count from 0.
 */
#include "platform/input/ActionAsset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A definition in the document's full form: a value action on a 1-D axis, a button on two keys.
constexpr const char* kDefinition = R"({
  "name": "Test", "controlSchemes": [{"name": "Desk", "bindingGroup": "Desk",
                                      "devices": [{"devicePath": "<Keyboard>", "isOptional": false, "isOR": false}]}],
  "maps": [
    {"name": "Drive", "id": "m1",
     "actions": [
       {"name": "Steer", "type": "Value", "id": "a1", "expectedControlType": "Axis", "processors": "",
        "interactions": "", "initialStateCheck": true},
       {"name": "Horn", "type": "Button", "id": "a2", "expectedControlType": "Button", "processors": "",
        "interactions": "", "initialStateCheck": false}],
     "bindings": [
       {"name": "1D Axis", "id": "b1", "path": "1DAxis", "interactions": "", "processors": "", "groups": "",
        "action": "Steer", "isComposite": true, "isPartOfComposite": false},
       {"name": "negative", "id": "b2", "path": "<Keyboard>/a", "interactions": "", "processors": "",
        "groups": "Desk", "action": "Steer", "isComposite": false, "isPartOfComposite": true},
       {"name": "positive", "id": "b3", "path": "<Keyboard>/d", "interactions": "", "processors": "",
        "groups": "Desk", "action": "Steer", "isComposite": false, "isPartOfComposite": true},
       {"name": "", "id": "b4", "path": "<Keyboard>/h", "interactions": "", "processors": "", "groups": "Desk",
        "action": "Horn", "isComposite": false, "isPartOfComposite": false},
       {"name": "", "id": "b5", "path": "<Mouse>/leftButton", "interactions": "", "processors": "",
        "groups": "", "action": "Horn", "isComposite": false, "isPartOfComposite": false}]},
    {"name": "Look", "actions": [{"name": "Orbit", "type": "Value"}],
     "bindings": [{"path": "<Mouse>/delta", "action": "Orbit"}]}]
})";

TEST(ActionAssetTest, ReadsMapsActionsBindingsAndSchemes) {
    std::string error;
    const auto asset = ActionAsset::FromJson(kDefinition, error);
    ASSERT_NE(asset, nullptr) << error;
    EXPECT_EQ(asset->name(), "Test");
    ASSERT_EQ(asset->maps().size(), 2u);
    const ActionMap* drive = asset->FindMap("Drive");
    ASSERT_NE(drive, nullptr);
    // The same FindMap call takes a name or an id, and both lead to the same map object.
    EXPECT_EQ(asset->FindMap("m1"), drive) << "maps are found by id too";
    ASSERT_EQ(drive->actions().size(), 2u);
    const ControlAction* steer = drive->FindAction("Steer");
    ASSERT_NE(steer, nullptr);
    EXPECT_EQ(steer->type(), ActionType::Value);
    EXPECT_EQ(steer->expectedControlType(), "Axis");
    EXPECT_TRUE(steer->initialStateCheck());
    // The composite entry and its two parts all name Steer as their action, so all three count as
    // its bindings: positions 0, 1 and 2 in Drive's list.
    EXPECT_EQ(steer->bindingIndices(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(steer->enabled());

    // A qualified "Map/Action" path searches the named map only, while a bare name is looked for
    // in all maps. That is why "Orbit" is found in Look but "Drive/Orbit" gives null.
    EXPECT_EQ(asset->FindAction("Drive/Horn"), drive->FindAction("Horn"));
    EXPECT_EQ(asset->FindAction("Orbit"), asset->FindMap("Look")->FindAction("Orbit"));
    EXPECT_EQ(asset->FindAction("Drive/Orbit"), nullptr);
    EXPECT_EQ(asset->actions().size(), 3u);
    // Five bindings of Drive followed by one of Look. This has to be an ASSERT, because the next
    // lines index into the list.
    ASSERT_EQ(asset->bindings().size(), 6u);
    EXPECT_TRUE(asset->bindings()[0]->isComposite);
    EXPECT_EQ(asset->bindings()[2]->name, "positive");
    ASSERT_EQ(asset->controlSchemes().size(), 1u);
    // A scheme's devices are reduced to their paths; the isOptional and isOR flags do not show up
    // in this list.
    EXPECT_EQ(asset->controlSchemes()[0].devices, (std::vector<std::string>{"<Keyboard>"}));

    ControlAction* found = nullptr;
    // Paths are compared without regard to case. The result 4 is the fifth binding, b5; Drive is
    // the first map, so its position there and in the whole asset are the same. The action that
    // owns the binding comes back through the second argument.
    EXPECT_EQ(asset->FindBinding(BindingMask{std::string("<mouse>/LEFTBUTTON"), {}}, found), 4);
    EXPECT_EQ(found, drive->FindAction("Horn"));
    // A miss returns -1 and also resets the output to null, although it still held Horn from the
    // call before.
    EXPECT_EQ(asset->FindBinding(BindingMask{std::string("<Keyboard>/z"), {}}, found), -1);
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(asset->Contains(*steer));
}

TEST(ActionAssetTest, ADefinitionThatNamesSomethingUnknownIsRefusedWithOneLine) {
    struct Case {
        std::string name;
        std::string from; // replaced once in kDefinition...
        std::string to;   // ...by this
        std::string error;
    };
    // Errors inside the Drive map share this prefix; the cases about the top level and the second
    // map spell out their own.
    const std::string where = "input actions \"Test\", map \"Drive\", ";
    // Only the first occurrence of the searched text is replaced, and that decides the number in
    // the message. "action": "Horn" appears in b4 and b5, so the error names binding 4; "type":
    // "Button" appears first in Horn, hence action 2. "1DAxis" with its quotes matches the path
    // and not the name "1D Axis", which has a space.
    const std::vector<Case> cases = {
        {"path", "<Keyboard>/h", "<Keyboard>/hh", where + "binding 4: unknown control path \"<Keyboard>/hh\""},
        {"device", "<Mouse>/leftButton", "<Gamepad>/buttonSouth",
         where + "binding 5: unknown control path \"<Gamepad>/buttonSouth\""},
        {"composite", "\"1DAxis\"", "\"2DVector\"", where + "binding 1: unknown composite \"2DVector\" (1DAxis)"},
        {"composite settings", "\"1DAxis\"", "\"1DAxis(minValue=-2)\"",
         where + "binding 1: composite \"1DAxis(minValue=-2)\": only the default settings are supported"},
        {"part", "\"name\": \"positive\"", "\"name\": \"up\"",
         where + "binding 3: unknown part \"up\" of a 1DAxis (negative, positive)"},
        {"action of a binding", "\"action\": \"Horn\"", "\"action\": \"Honk\"",
         where + "binding 4: the map has no action \"Honk\""},
        {"action type", "\"type\": \"Button\"", "\"type\": \"Toggle\"",
         where + "action 2: \"Horn\": unknown action type \"Toggle\" (Value or Button)"},
        {"member", "\"initialStateCheck\": true", "\"initialStateCheck\": true, \"colour\": 1",
         where + "action 1: unknown member \"colour\""},
        {"interaction", "\"interactions\": \"\", \"initialStateCheck\": true",
         "\"interactions\": \"Hold\", \"initialStateCheck\": true",
         where + "action 1: \"Steer\": processors and interactions are not supported (they must be \"\")"},
        {"top-level member", "\"name\": \"Test\"", "\"name\": \"Test\", \"version\": 1",
         "input actions: unknown member \"version\""},
        {"map without a name", "{\"name\": \"Look\", ", "{", "input actions \"Test\", map 2: needs \"name\""},
    };
    for (const Case& c : cases) {
        // Each case starts from an unchanged copy, so a text holds exactly one mistake.
        std::string text = kDefinition;
        const std::size_t at = text.find(c.from);
        // Guards against a definition that was reworded without its cases: replace() at npos would
        // throw instead of naming the case.
        ASSERT_NE(at, std::string::npos) << c.name;
        text.replace(at, c.from.size(), c.to);
        std::string error;
        EXPECT_EQ(ActionAsset::FromJson(text, error), nullptr) << c.name;
        // The whole message is compared, so a change of wording in the parser has to be repeated
        // in the table.
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(ActionAssetTest, APartMustFollowItsCompositeAndBrokenTextIsRefused) {
    std::string error;
    // Leaves out ids, groups and most flags, which the parser accepts, so the only thing wrong is
    // a part with no composite entry before it.
    const char* orphan = R"({"name": "T", "maps": [{"name": "M", "actions": [{"name": "X", "type": "Value"}],
        "bindings": [{"name": "negative", "path": "<Keyboard>/a", "action": "X", "isPartOfComposite": true}]}]})";
    EXPECT_EQ(ActionAsset::FromJson(orphan, error), nullptr);
    EXPECT_EQ(error, "input actions \"T\", map \"M\", binding 1: a composite part must follow its composite");

    EXPECT_EQ(ActionAsset::FromJson("{\"maps\": [", error), nullptr);
    // rfind with position 0 tests for a prefix. The detail inside the parentheses is left open;
    // the check after this one only demands that it adds no line break.
    EXPECT_EQ(error.rfind("input actions: invalid JSON (", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

} // namespace
