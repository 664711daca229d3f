/*
 * Drives listener events directly, with no canvas or pointer input. Code listeners are lambdas
 * held through a Listener handle, while bindings name a component operation by string and are
 * looked up when the event is invoked. BindingTarget supplies such operations and writes down each
 * call as text, so one list shows both which calls arrived and in what order. The first two tests
 * change the listener list from inside a running Invoke; the last mixes bindings with a listener
 * and then feeds in bindings that cannot run.
 */
#include "platform/ui/ListenerEvent.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

class BindingTarget : public SceneComponent {
    GARAGE_COMPONENT(BindingTarget, SceneComponent);

public:
    std::vector<std::string> calls;
    void Select(int index) { calls.push_back("Select " + std::to_string(index)); }
    void SetLevel(std::string channel, float level) {
        // std::to_string prints a float with six decimals, so a level of 0.5 is logged as
        // "0.500000", which the expected strings must match exactly.
        calls.push_back("SetLevel " + channel + " " + std::to_string(level));
    }
    void Look(Vec2 delta) { calls.push_back("Look " + std::to_string(delta.x) + " " + std::to_string(delta.y)); }
};
// The names registered here are the strings a binding carries, so renaming one breaks the bindings
// that use it even though the C++ still compiles.
void BindingTarget::Describe(TypeBuilder<BindingTarget>& type) {
    type.Operation("Select", &BindingTarget::Select)
        .Operation("SetLevel", &BindingTarget::SetLevel)
        .Operation("Look", &BindingTarget::Look);
}
GARAGE_REGISTER_COMPONENT(BindingTarget)

TEST(ListenerEventTest, ListenersAddedOrRemovedDuringAnInvokeTakeEffectAsDocumented) {
    ListenerEvent event;
    std::vector<std::string> log;
    // Both handles are declared before the lambdas that capture them by reference. They are
    // assigned before Invoke, so the callbacks read the final handles.
    Listener second;
    Listener third;
    event.AddListener([&] {
        log.push_back("first");
        event.RemoveListener(second);                             // removed before it runs: skipped
        event.AddListener([&] { log.push_back("added late"); }); // waits for the next invoke
    });
    second = event.AddListener([&] { log.push_back("second"); });
    third = event.AddListener([&] {
        log.push_back("third");
        event.RemoveListener(third); // removing itself while running is safe
    });
    event.Invoke();
    EXPECT_THAT(log, ElementsAre("first", "third"));
    // Three were added, second and third were removed, and one joined late: 3 - 2 + 1 = 2.
    EXPECT_EQ(event.ListenerCount(), 2u); // first and the late one

    log.clear();
    event.Invoke();
    EXPECT_THAT(log, ElementsAre("first", "added late")); // the one added now waits again
    // The first listener removes the already removed second again, which leaves the count alone,
    // and adds another late one: 2 + 1 = 3.
    EXPECT_EQ(event.ListenerCount(), 3u);

    event.RemoveAllListeners();
    log.clear();
    event.Invoke();
    EXPECT_TRUE(log.empty());
    event.RemoveListener(Listener{}); // an unset listener is ignored
}

TEST(ListenerEventTest, RemoveAllDuringAnInvokeStopsTheRest) {
    ListenerEventOf<float> event;
    std::vector<float> heard;
    event.AddListener([&](float v) {
        heard.push_back(v);
        event.RemoveAllListeners();
    });
    // Had this one run, heard would also hold -2. The second Invoke finds an empty list, so 3 is
    // missing too.
    event.AddListener([&](float v) { heard.push_back(-v); });
    event.Invoke(2.0f);
    event.Invoke(3.0f);
    EXPECT_EQ(heard, std::vector<float>{2.0f});
}

TEST(ListenerEventTest, BindingsRunBeforeListenersWithFixedAndEventArguments) {
    Runtime runtime;
    BindingTarget& target = CreateSceneObject("Target").AttachComponent<BindingTarget>();

    ListenerEventOf<float> slider;
    // The braces hold the target, the operation name, the fixed arguments and whether the event's
    // own value is appended after them. Here "music" and then 0.5 fill SetLevel's two parameters.
    slider.bindings.push_back({Ref<SceneComponent>(&target), "SetLevel", {std::string("music")}, true});
    // With the flag false the slider's value is dropped, and Select receives just the fixed 4.
    slider.bindings.push_back({Ref<SceneComponent>(&target), "Select", {4}, false});
    slider.AddListener([&](float) { target.calls.push_back("listener"); });
    slider.Invoke(0.5f);
    EXPECT_THAT(target.calls, ElementsAre("SetLevel music 0.500000", "Select 4", "listener"));

    ListenerEventOf<Vec2> drag;
    // No fixed arguments and the flag set: the Vec2 from the event is the whole argument list.
    drag.bindings.push_back({Ref<SceneComponent>(&target), "Look", {}, true});
    target.calls.clear();
    drag.Invoke(Vec2(1.5f, -2.0f));
    EXPECT_THAT(target.calls, ElementsAre("Look 1.500000 -2.000000"));

    // A binding made in code that does not fit is reported, not crashed on; a dead target is skipped.
    LogCapture log;
    ListenerEvent click;
    click.bindings.push_back({Ref<SceneComponent>(&target), "Select", {}, false});
    // The argument count fits Select here, so the empty target is the sole reason to skip it. It
    // logs nothing, which is why one entry is expected for two bindings that did not run.
    click.bindings.push_back({Ref<SceneComponent>(), "Select", {1}, false});
    click.Invoke();
    // ASSERT rather than EXPECT, because the next line indexes the first entry.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Texts()[0], "UI binding BindingTarget.Select failed: expects 1 argument(s), got 0");
}

} // namespace
