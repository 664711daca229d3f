/*
 * Checks the flat outline read from a scene or template text: objects, components and members sit
 * in three vectors and refer to each other by index and count. The flag passed to
 * ReadObjectOutline chooses between a list under "objects" and a single object at the top. One
 * test follows the indexes through a nested scene, another covers the template form, and the last
 * runs through shapes that must be refused, where the answer is only false, without a reason.
 */
#include "platform/data/ObjectOutline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A component owns a run of the shared members vector, starting at firstMember and memberCount
// long. The keys come back in the order in which they are stored, so callers can check order as
// well as presence.
std::vector<std::string> KeysOf(const ObjectOutline& outline, const ObjectOutline::Component& component) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < component.memberCount; ++i) {
        keys.push_back(outline.members[component.firstMember + i].first);
    }
    return keys;
}

TEST(ObjectOutlineTest, SceneObjectsComeInStartOrderWithParentsDepthsAndComponentMembers) {
    // Car's children stand before its name on purpose. Car must still get index 0, ahead of Wheel,
    // so its place is taken when its brace opens and its name is filled in later.
    const std::string text = R"({"objects": [
        {"children": [
            {"name": "Wheel", "position": [1, 2, 3], "components": [{"type": "Spin"}],
             "children": [{"name": "Nut", "rotation": [0, "x", 0]}]},
            {"template": "Light"}
         ],
         "name": "Car", "position": {"x": 1, "y": 2, "z": 3},
         "components": [{"target": "Car/Wheel", "type": "Drive", "curve": [{"a": [1, 2]}, {"b": null}]},
                        {"type": "Horn", "enabled": false}]},
        {"name": "Road", "active": false, "layer": "Ground"}
    ]})";
    ObjectOutline outline;
    ASSERT_TRUE(ReadObjectOutline(text, true, outline));

    ASSERT_EQ(outline.objects.size(), 5u);
    const std::vector<std::string> names = {"Car", "Wheel", "Nut", "", "Road"};
    // Parents are indexes into the objects vector: Nut points to 1, which is Wheel, and the
    // unnamed instance points to 0, which is Car. A parent thus always comes before its children,
    // and top-level objects have kNoParent and depth 1.
    const std::vector<std::size_t> parents = {ObjectOutline::kNoParent, 0, 1, 0, ObjectOutline::kNoParent};
    const std::vector<std::size_t> depths = {1, 2, 3, 2, 1};
    for (std::size_t i = 0; i < outline.objects.size(); ++i) {
        SCOPED_TRACE(i);
        const ObjectOutline::Object& object = outline.objects[i];
        EXPECT_EQ(object.name, names[i]);
        EXPECT_EQ(object.parent, parents[i]);
        EXPECT_EQ(object.depth, depths[i]);
    }
    // Members the object does not have stay absent, so the loader tells them from a null.
    const ObjectOutline::Object& light = outline.objects[3];
    EXPECT_EQ(light.templateName, "Light");
    EXPECT_EQ(PresentMember(light.active), nullptr);
    // Three numbers are read on the way; any other position or rotation is kept for the loader.
    EXPECT_EQ(PresentMember(outline.objects[1].position), nullptr);
    EXPECT_EQ(outline.objects[1].positionRead, Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(outline.objects[2].rotation, Json::parse(R"([0, "x", 0])"));
    EXPECT_FALSE(outline.objects[2].rotationRead.has_value());
    EXPECT_EQ(outline.objects[0].position, Json::parse(R"({"x": 1, "y": 2, "z": 3})"));
    EXPECT_FALSE(outline.objects[0].positionRead.has_value());
    EXPECT_EQ(outline.objects[4].active, false);
    EXPECT_EQ(outline.objects[4].layer, "Ground");

    const ObjectOutline::Object& car = outline.objects[0];
    ASSERT_EQ(car.componentCount, 2u);
    // Goes through firstComponent because components of different objects share one vector, and
    // Wheel's Spin stands before Car's Drive in the text.
    const ObjectOutline::Component& drive = outline.components[car.firstComponent];
    EXPECT_EQ(drive.typeName, "Drive");
    // The type goes to typeName and is left out of the members, although it stands between
    // "target" and "curve" in the text. The other keys keep their order.
    EXPECT_EQ(KeysOf(outline, drive), (std::vector<std::string>{"target", "curve"}));
    // The member after "target" is the curve, held as one whole Json value with its nested list
    // and null intact.
    EXPECT_EQ(outline.members[drive.firstMember + 1].second, Json::parse(R"([{"a": [1, 2]}, {"b": null}])"));
    EXPECT_EQ(KeysOf(outline, outline.components[car.firstComponent + 1]),
              (std::vector<std::string>{"enabled"}));
    const ObjectOutline::Object& wheel = outline.objects[1];
    ASSERT_EQ(wheel.componentCount, 1u);
    EXPECT_EQ(outline.components[wheel.firstComponent].typeName, "Spin");
}

TEST(ObjectOutlineTest, ATemplateFileIsOneObject) {
    ObjectOutline outline;
    // With the flag false the top-level object is itself index 0, so its child Wheel has parent 0.
    ASSERT_TRUE(ReadObjectOutline(R"({"name": "Car", "children": [{"name": "Wheel"}]})", false, outline));
    ASSERT_EQ(outline.objects.size(), 2u);
    EXPECT_EQ(outline.objects[1].parent, 0u);
    // A scene file is not a template file, nor the other way round.
    EXPECT_FALSE(ReadObjectOutline(R"({"objects": []})", false, outline));
    EXPECT_FALSE(ReadObjectOutline(R"({"name": "Car"})", true, outline));
}

// Files the outline leaves to the document reader: faults it must explain, and the rare shapes
// whose meaning only the document gives (a repeated key keeps its last value).
TEST(ObjectOutlineTest, RefusesEveryFileThatIsNotPlainlyWellFormed) {
    // The 600 lists sit inside five levels that are already open: the top object, the objects
    // list, the object, its components list and the component.
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    // The second part is a std::string so that the NUL appended to one text stays part of it;
    // without that byte the text would be a valid scene with no objects. Unlike a plain record
    // read, an unknown member is enough for refusal here, and an instance may not carry children
    // or components even when the list is empty.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"broken JSON", R"({"objects": [{"name": "A"})"},
        {"a NUL byte", std::string(R"({"objects": []})") + '\0'},
        {"a number beyond a double", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})"},
        {"nesting past the limit",
         R"({"objects": [{"name": "A", "components": [{"type": "T", "x": )" + deep + "}]}]}"},
        {"no objects", R"({})"},
        {"a member beside the objects", R"({"objects": [], "lights": []})"},
        {"objects twice", R"({"objects": [], "objects": []})"},
        {"objects not a list", R"({"objects": {}})"},
        {"a list at the top", R"([])"},
        {"an object that is not an object", R"({"objects": [1]})"},
        {"an unknown member", R"({"objects": [{"name": "A", "colour": 1}]})"},
        {"a repeated member", R"({"objects": [{"name": "A", "name": "B"}]})"},
        {"no name", R"({"objects": [{"position": [0, 0, 0]}]})"},
        {"an empty name", R"({"objects": [{"name": ""}]})"},
        {"a name that is not a string", R"({"objects": [{"name": 5}]})"},
        {"an instance naming no template", R"({"objects": [{"template": 5}]})"},
        {"an instance with children", R"({"objects": [{"template": "T", "children": []}]})"},
        {"an instance with components", R"({"objects": [{"template": "T", "components": []}]})"},
        {"components not a list", R"({"objects": [{"name": "A", "components": {}}]})"},
        {"children not a list", R"({"objects": [{"name": "A", "children": 1}]})"},
        {"a component that is not an object", R"({"objects": [{"name": "A", "components": ["T"]}]})"},
        {"a component without a type", R"({"objects": [{"name": "A", "components": [{"x": 1}]}]})"},
        {"a type that is not a string", R"({"objects": [{"name": "A", "components": [{"type": 1}]}]})"},
        {"a repeated component member",
         R"({"objects": [{"name": "A", "components": [{"type": "T", "x": 1, "x": 2}]}]})"},
        {"a repeated type", R"({"objects": [{"name": "A", "components": [{"type": "T", "type": "U"}]}]})"},
        {"a type that is a list", R"({"objects": [{"name": "A", "components": [{"type": ["T"]}]}]})"},
        {"a name that is an object", R"({"objects": [{"name": {"text": "A"}}]})"},
    };
    for (const auto& [what, text] : cases) {
        // The texts are refused with a bare false, so the trace is what tells which case failed.
        SCOPED_TRACE(what);
        ObjectOutline outline;
        EXPECT_FALSE(ReadObjectOutline(text, true, outline));
    }
}

} // namespace
