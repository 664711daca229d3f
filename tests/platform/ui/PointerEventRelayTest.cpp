/*
 * Checks that a relay turns pointer events on its object into calls to the entries listed for that
 * kind of event. Touches go in through the fixture, the event system delivers them during Frame,
 * and the callbacks leave their traces in the shared call log or a counter.
 */
#include "platform/ui/PointerEventRelay.h"

#include "tests/platform/ui/UiFixture.h"
#include "tests/support/Recorder.h"

#include <gmock/gmock.h>

namespace {

using Kind = PointerEventRelay::EventKind;
using ::testing::ElementsAre;

class PointerEventRelayTest : public UiFixture {
protected:
    SceneObject& object = Element("Hold", {0.0f, 0.0f}, {100.0f, 100.0f});
    PointerEventRelay& relay = object.AttachComponent<PointerEventRelay>();
};

TEST_F(PointerEventRelayTest, EntriesOfTheEventKindRunInListOrder) {
    // The log lives outside the fixture, so entries from an earlier test have to be dropped first.
    CallLog().clear();
    relay.AddEntry(Kind::PointerUp, [] { CallLog().push_back("up A"); });
    relay.AddEntry(Kind::PointerDown, [] { CallLog().push_back("down A"); });
    // A callback may take the event info or, like the others here, nothing at all. The position is
    // in screen pixels, so the touch at x 210 is logged as 210.
    relay.AddEntry(Kind::PointerDown, [](const PointerEventInfo& info) {
        CallLog().push_back("down B at " + std::to_string(static_cast<int>(info.position.x)));
    });
    relay.AddEntry(Kind::PointerUp, [] { CallLog().push_back("up B"); });
    relay.AddEntry(Kind::PointerClick, [] { CallLog().push_back("click"); });

    Input().SetTouch(0, {210.0f, 100.0f});
    Frame();
    Input().EndTouch(0);
    Frame();
    EXPECT_THAT(CallLog(), ElementsAre("down A", "down B at 210", "up A", "up B", "click"));
}

TEST_F(PointerEventRelayTest, AnEntryAddedDuringAnEventWaitsForTheNextOne) {
    int late = 0;
    relay.AddEntry(Kind::PointerDown, [&] {
        // This grows the entry list while the relay is working through it for the same event kind.
        relay.AddEntry(Kind::PointerDown, [&late] { ++late; });
    });
    Input().SetTouch(0, {200.0f, 100.0f});
    Frame();
    EXPECT_EQ(late, 0);
    EXPECT_EQ(relay.entries.size(), 2u);
    Input().EndTouch(0);
    Frame();
    Input().SetTouch(0, {200.0f, 100.0f});
    Frame();
    // The second press runs the entry added by the first and adds another, which waits in turn; so
    // the count is 1, not 2.
    EXPECT_EQ(late, 1);
}

} // namespace
