/*
 * Checks the runtime descriptions through which components can be handled by name. A component
 * registered here supplies fields with known defaults and operations with different argument
 * types, while the recorder classes from the test support supply a base and derived types. The
 * tests look up a TypeInfo, then read fields or invoke operations through an untyped pointer to
 * the instance, and confirm the effect on the typed object.
 */
#include "platform/data/FieldCodec.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Runtime.h"
#include "tests/support/Recorder.h"

#include <gtest/gtest.h>

namespace {

class Tuned : public SceneComponent {
    GARAGE_COMPONENT(Tuned, SceneComponent);

public:
    int selected = -1;
    float volume = 0.7f;
    std::string key = "defaultCarKey";
    bool flag = false;
    // Like flag, this is not described as a field; it only records what an operation did, so the
    // field list must not contain it.
    std::string lastText;

    void Select(int index) { selected = index; }
    void SetVolume(float value) { volume = value; }
    void Say(std::string_view text) { lastText = std::string(text); }
    // Needs both arguments to turn the flag on, so a call that lost or swapped one would show.
    void Toggle(bool on, int times) { flag = on && times > 0; }

private:
    float hidden = 0.5f; // configured although private
};

// The order of the Field calls is the order in which AllFields reports them. Being a member, this
// function may also name the private field.
void Tuned::Describe(TypeBuilder<Tuned>& type) {
    type.Field("selected", &Tuned::selected)
        .Field("volume", &Tuned::volume)
        .Field("key", &Tuned::key)
        .Field("hidden", &Tuned::hidden);
    type.Operation("Select", &Tuned::Select)
        .Operation("SetVolume", &Tuned::SetVolume)
        .Operation("Say", &Tuned::Say)
        .Operation("Toggle", &Tuned::Toggle);
}
GARAGE_REGISTER_COMPONENT(Tuned)

TEST(ComponentRegistryTest, DescribesFieldsInDeclarationOrderWithTheirDefaults) {
    const TypeInfo* type = ComponentRegistry::Instance().Find("Tuned");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->isComponent);
    // Types are compared by address, which relies on there being one TypeInfo for each class.
    EXPECT_EQ(type->base, &SceneComponent::StaticType());
    std::vector<std::string> names;
    for (const FieldInfo* field : type->AllFields()) {
        names.push_back(field->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"selected", "volume", "key", "hidden"}));

    auto instance = type->createComponent();
    void* raw = static_cast<void*>(instance.get());
    // Defaults are not stored in the description here: they are read from a freshly created
    // instance, so they come from the member initialisers.
    EXPECT_EQ(type->FindField("volume")->ops->ToJson(type->FindField("volume")->In(raw)), Json(0.7f));
    EXPECT_EQ(type->FindField("key")->ops->ToJson(type->FindField("key")->In(raw)), Json("defaultCarKey"));
    EXPECT_EQ(type->FindField("hidden")->ops->TypeName(), "float");
    EXPECT_EQ(type->FindField("nope"), nullptr);
}

TEST(ComponentRegistryTest, BaseFieldsComeFirstAndExecutionOrderIsInherited) {
    const TypeInfo& late = LateRecorder::StaticType();
    EXPECT_EQ(late.executionOrder, 10);
    EXPECT_EQ(EarlyRecorder::StaticType().executionOrder, -50);
    EXPECT_EQ(Recorder::StaticType().executionOrder, 0);
    // The one field of the derived recorder is the label it takes over from its base.
    ASSERT_EQ(late.AllFields().size(), 1u);
    EXPECT_EQ(late.AllFields()[0]->name, "label");
    EXPECT_TRUE(late.IsA(Recorder::StaticType()));
    // The relation runs one way: a derived type is a Recorder, but a Recorder is not the derived
    // type.
    EXPECT_FALSE(Recorder::StaticType().IsA(late));
    EXPECT_TRUE(late.hasFrameStep);
    EXPECT_FALSE(Tuned::StaticType().hasFrameStep);
}

TEST(ComponentRegistryTest, OperationsAreCalledByNameWithCheckedArguments) {
    Runtime runtime;
    Tuned& tuned = CreateSceneObject("t").AttachComponent<Tuned>();
    // A void pointer forgets its type, so the component is first converted to SceneComponent; code
    // that turns the pointer back must start from that same type.
    void* instance = static_cast<void*>(static_cast<SceneComponent*>(&tuned));
    const TypeInfo& type = Tuned::StaticType();

    struct Case {
        const char* operation;
        std::vector<OperationArg> args;
        bool accepted;
    };
    const Case cases[] = {
        {"Select", {2}, true},
        {"Select", {2.5f}, false},      // a fraction is not an index
        {"Select", {}, false},          // too few
        {"Select", {1, 2}, false},      // too many
        {"SetVolume", {0.25f}, true},
        {"SetVolume", {1}, true},       // whole numbers widen to float
        {"SetVolume", {std::string("x")}, false},
        {"Say", {std::string("Привет")}, true},
        {"Toggle", {true, 3}, true},
        {"Toggle", {3, true}, false},
    };
    // All cases act on one component in order, so the checks after the loop see the last accepted
    // call of each operation: SetVolume with 0.25 and then 1 leaves 1.0.
    for (const Case& c : cases) {
        const OperationInfo* operation = type.FindOperation(c.operation);
        ASSERT_NE(operation, nullptr) << c.operation;
        std::string error;
        EXPECT_EQ(operation->invoke(instance, c.args, error), c.accepted) << c.operation << ": " << error;
        // An error text is given exactly when the call is refused.
        EXPECT_EQ(error.empty(), c.accepted) << c.operation;
    }
    // Still 2, so the refused Select calls changed nothing.
    EXPECT_EQ(tuned.selected, 2);
    EXPECT_FLOAT_EQ(tuned.volume, 1.0f);
    EXPECT_EQ(tuned.lastText, "Привет");
    EXPECT_TRUE(tuned.flag);
    EXPECT_EQ(type.FindOperation("Select")->arguments, (std::vector<OperationArgKind>{OperationArgKind::Int}));
}

} // namespace
