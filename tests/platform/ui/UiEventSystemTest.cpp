/*
 * Checks how the event system turns touches and the mouse into pointer events and picks the object
 * that receives them. PointerProbe and DownOnly append each event they get to a shared log, so the
 * tests compare the exact sequence across objects. Input set before a Frame is delivered during
 * it: a press is bound to the element under it, and later drags and the release go there wherever
 * the pointer moves. HitTest is also called directly, to check which graphic is on top without
 * sending any event.
 */
#include "platform/ui/UiEventSystem.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiGroup.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/Recorder.h"

#include <gmock/gmock.h>

#include <string>

namespace {

/// Logs every pointer event as "<object>.<Event>(<pointer>)"; drags add their delta.
class PointerProbe : public SceneComponent,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public DragHandler,
                     public EndDragHandler {
    GARAGE_COMPONENT(PointerProbe, SceneComponent);

public:
    void OnPointerDown(const PointerEventInfo& info) override { Log("Down", info); }
    void OnPointerUp(const PointerEventInfo& info) override { Log("Up", info); }
    void OnPointerClick(const PointerEventInfo& info) override { Log("Click", info); }
    void OnDrag(const PointerEventInfo& info) override {
        // Deltas are cut to whole pixels to keep the expected strings short, so tests should move
        // pointers by whole pixels.
        Log("Drag", info, " " + std::to_string(static_cast<int>(info.delta.x)) + "," +
                              std::to_string(static_cast<int>(info.delta.y)));
    }
    void OnEndDrag(const PointerEventInfo& info) override { Log("EndDrag", info); }

private:
    // The object's name is read at the time of the event, so the log tells apart several probes of
    // the same type.
    void Log(const char* what, const PointerEventInfo& info, const std::string& extra = "") const {
        CallLog().push_back(Object().name + "." + what + "(" + std::to_string(info.pointerId) + ")" + extra);
    }
};
// There is nothing to register, but the class still needs this definition: its declaration comes
// from GARAGE_COMPONENT.
void PointerProbe::Describe(TypeBuilder<PointerProbe>&) {}
GARAGE_REGISTER_COMPONENT(PointerProbe)

/// Takes only the pointer-down role, to show roles resolving to different ancestors.
class DownOnly : public SceneComponent, public PointerDownHandler {
    GARAGE_COMPONENT(DownOnly, SceneComponent);

public:
    void OnPointerDown(const PointerEventInfo&) override { CallLog().push_back(Object().name + ".DownOnly"); }
};
void DownOnly::Describe(TypeBuilder<DownOnly>&) {}
GARAGE_REGISTER_COMPONENT(DownOnly)

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Canvas 400 × 200: Left covers x 50..150, Right x 250..350, both y 50..150.
class UiEventSystemTest : public UiFixture {
protected:
    // Left and Right are created before this body runs, although they are declared below it. The
    // log is shared between tests, so each one starts by clearing it.
    UiEventSystemTest() {
        left.AttachComponent<PointerProbe>();
        right.AttachComponent<PointerProbe>();
        CallLog().clear();
    }

    DeviceInput& input = Input();
    SceneObject& left = Element("Left", {-100.0f, 0.0f}, {100.0f, 100.0f});
    SceneObject& right = Element("Right", {100.0f, 0.0f}, {100.0f, 100.0f});
};

TEST_F(UiEventSystemTest, TapOnAnElementIsDownUpClick) {
    // The touch id, here 3, is the pointer id that handlers see, and it appears in brackets in the
    // log.
    input.SetTouch(3, {100.0f, 100.0f});
    Frame();
    input.EndTouch(3);
    Frame();
    EXPECT_THAT(CallLog(), ElementsAre("Left.Down(3)", "Left.Up(3)", "Left.Click(3)"));
}

TEST_F(UiEventSystemTest, DragAndUpFollowThePressedElementAndReleaseElsewhereDoesNotClick) {
    input.SetTouch(0, {100.0f, 100.0f});
    Frame();
    input.SetTouch(0, {120.0f, 90.0f});
    Frame();
    Frame(); // no movement: no drag event
    // The delta counts from the position in the last frame, not from the press: (300, 100) - (120,
    // 90) = (180, 10). Right is under the finger but hears nothing, since Left holds the press.
    input.SetTouch(0, {300.0f, 100.0f}); // over Right now
    Frame();
    input.EndTouch(0);
    Frame();
    EXPECT_THAT(CallLog(), ElementsAre("Left.Down(0)", "Left.Drag(0) 20,-10", "Left.Drag(0) 180,10", "Left.Up(0)",
                                       "Left.EndDrag(0)"));
}

TEST_F(UiEventSystemTest, MovingAwayAndBackStillClicksAfterTheEndOfTheDrag) {
    input.SetTouch(0, {100.0f, 100.0f});
    Frame();
    input.SetTouch(0, {300.0f, 100.0f});
    Frame();
    // Back over Left, 110 - 300 = -190. Only the element under the release counts for the click,
    // not the path taken, and the click comes before the end of the drag.
    input.SetTouch(0, {110.0f, 100.0f});
    Frame();
    input.EndTouch(0);
    Frame();
    EXPECT_THAT(CallLog(), ElementsAre("Left.Down(0)", "Left.Drag(0) 200,0", "Left.Drag(0) -190,0", "Left.Up(0)",
                                       "Left.Click(0)", "Left.EndDrag(0)"));
}

TEST_F(UiEventSystemTest, TwoFingersWorkTwoElementsAtOnce) {
    // Each touch keeps its own pressed element and drag state. Within one frame touch 1 is logged
    // before touch 2, but the one released first completes its Up, Click and EndDrag before the
    // other.
    input.SetTouch(1, {100.0f, 100.0f});
    input.SetTouch(2, {300.0f, 100.0f});
    Frame();
    input.SetTouch(1, {90.0f, 100.0f});
    input.SetTouch(2, {310.0f, 100.0f});
    Frame();
    input.EndTouch(2);
    Frame();
    input.EndTouch(1);
    Frame();
    EXPECT_THAT(CallLog(), ElementsAre("Left.Down(1)", "Right.Down(2)", "Left.Drag(1) -10,0", "Right.Drag(2) 10,0",
                                       "Right.Up(2)", "Right.Click(2)", "Right.EndDrag(2)", "Left.Up(1)",
                                       "Left.Click(1)", "Left.EndDrag(1)"));
}

TEST_F(UiEventSystemTest, MouseIsPointerMinusOneWithItsLeftButton) {
    input.SetPointerPosition({300.0f, 100.0f});
    Frame();
    EXPECT_THAT(CallLog(), IsEmpty()); // hovering alone sends nothing
    EXPECT_TRUE(UiEventSystem::Current()->IsPointerOverUI());
    // The hit is tracked for a hovering mouse too, although no handler has been called yet.
    EXPECT_EQ(UiEventSystem::Current()->LastHit().Get(), &right);
    input.SetMouseButton(0, true);
    Frame();
    // Movement and release arrive in the same frame. The drag is sent first, so the handler knows
    // the final position before the Up.
    input.SetPointerPosition({305.0f, 100.0f});
    input.SetMouseButton(0, false);
    Frame();
    EXPECT_THAT(CallLog(), ElementsAre("Right.Down(-1)", "Right.Drag(-1) 5,0", "Right.Up(-1)", "Right.Click(-1)",
                                       "Right.EndDrag(-1)"));
    // Both elements span y 50..150, so at y 10 the mouse is over the bare canvas, which does not
    // count as UI.
    input.SetPointerPosition({200.0f, 10.0f});
    Frame();
    EXPECT_FALSE(UiEventSystem::Current()->IsPointerOverUI());
}

TEST_F(UiEventSystemTest, CancelledTouchComesUpWithoutAClick) {
    input.SetTouch(0, {100.0f, 100.0f});
    Frame();
    // The finger never left Left, so an ordinary end here would have clicked. The Up is still
    // sent, so that a handler can drop its pressed state.
    input.CancelTouch(0);
    Frame();
    EXPECT_THAT(CallLog(), ElementsAre("Left.Down(0)", "Left.Up(0)"));
}

TEST_F(UiEventSystemTest, RolesResolveToTheNearestAncestorThatTakesThem) {
    // A plain image inside Left: the press goes to Left, the down also to the child's own handler.
    SceneObject& icon = Element("Icon", {0.0f, 0.0f}, {20.0f, 20.0f}, &left);
    // Badge has an image but no handler, so it is what the pointer hits, and each role is then
    // looked up from it towards the root.
    SceneObject& badge = Element("Badge", {0.0f, 0.0f}, {10.0f, 10.0f}, &icon);
    icon.AttachComponent<DownOnly>();
    input.SetTouch(0, {100.0f, 100.0f});
    Frame();
    input.EndTouch(0);
    Frame();
    // Down stops at Icon, the nearest object that takes it, so Left gets no Down. Icon does not
    // take Up or Click, so those go on to Left.
    EXPECT_THAT(CallLog(), ElementsAre("Icon.DownOnly", "Left.Up(0)", "Left.Click(0)"));
    EXPECT_EQ(UiEventSystem::HitTest({100.0f, 100.0f}), &badge);
}

TEST_F(UiEventSystemTest, HitTestTakesTheTopMostEligibleGraphic) {
    SceneObject& cover = Element("Cover", {-100.0f, 0.0f}, {100.0f, 100.0f}); // after Left: drawn over it
    // No Frame is run in this test: HitTest works from the current state of the scene, so each
    // change below shows in the very next call.
    EXPECT_EQ(UiEventSystem::HitTest({100.0f, 100.0f}), &cover);
    cover.FindComponent<UiImage>()->raycastTarget = false;
    EXPECT_EQ(UiEventSystem::HitTest({100.0f, 100.0f}), &left);
    cover.FindComponent<UiImage>()->raycastTarget = true;
    // The group turns off hits for the object it sits on, while the image's own raycastTarget is
    // on again.
    cover.AttachComponent<UiGroup>().blocksRaycasts = false;
    EXPECT_EQ(UiEventSystem::HitTest({100.0f, 100.0f}), &left);
    left.SetActive(false);
    // Cover still lets hits through because of its group, so with Left inactive nothing remains at
    // this point.
    EXPECT_EQ(UiEventSystem::HitTest({100.0f, 100.0f}), nullptr);
    left.SetActive(true);
    // The object stays active here; a disabled image alone is enough to take it out of the hit
    // test.
    left.FindComponent<UiImage>()->SetEnabled(false);
    EXPECT_EQ(UiEventSystem::HitTest({100.0f, 100.0f}), nullptr);
    left.FindComponent<UiImage>()->SetEnabled(true);

    // Between canvases the sort order decides before the hierarchy does.
    SceneObject& overlay = CreateSceneObject("Overlay");
    UiCanvas& overlayCanvas = overlay.AttachComponent<UiCanvas>();
    SceneObject& popup = Element("Popup", {-100.0f, 0.0f}, {10.0f, 10.0f}, &overlay);
    EXPECT_EQ(UiEventSystem::HitTest({100.0f, 100.0f}), &popup);
    // With a lower sort order the whole overlay goes behind the first canvas, so Left wins
    // although Popup was created later.
    overlayCanvas.sortOrder = -1;
    EXPECT_EQ(UiEventSystem::HitTest({100.0f, 100.0f}), &left);
    overlayCanvas.sortOrder = 1;
    EXPECT_EQ(UiEventSystem::HitTest({100.0f, 100.0f}), &popup);
    // A disabled canvas takes its elements out of the hit test, even with the higher sort order.
    overlayCanvas.SetEnabled(false);
    EXPECT_EQ(UiEventSystem::HitTest({100.0f, 100.0f}), &left);
}

TEST_F(UiEventSystemTest, WithoutAnEnabledEventSystemTheUiHearsNothing) {
    input.SetTouch(0, {100.0f, 100.0f});
    Frame();
    // Touch 0 is still down at this point, so the system is disabled in the middle of a press.
    FindFirstInScene<UiEventSystem>()->SetEnabled(false);
    Frame(); // the press in flight comes up, without a click
    EXPECT_EQ(UiEventSystem::Current(), nullptr);
    input.EndTouch(0);
    // This new touch lies on Right, which would log a Down if any event system were enabled.
    input.SetTouch(1, {300.0f, 100.0f});
    Frame();
    EXPECT_THAT(CallLog(), ElementsAre("Left.Down(0)", "Left.Up(0)"));
}

TEST_F(UiEventSystemTest, ADisabledHandlerIsSkippedAndADestroyedPressTargetIsHarmless) {
    // Only the probe is disabled. Left's image can still be hit, but the press finds no handler,
    // so touch 0 leaves no trace in the log.
    left.FindComponent<PointerProbe>()->SetEnabled(false);
    input.SetTouch(0, {100.0f, 100.0f});
    input.SetTouch(1, {300.0f, 100.0f});
    Frame();
    // Touch 1 is holding Right when it is destroyed. The move and the release that follow have no
    // receiver, so neither a Drag nor an Up is logged. The reference must not be used after this
    // line.
    DestroyObject(right);
    Frame();
    input.SetTouch(1, {310.0f, 100.0f});
    input.EndTouch(0);
    Frame();
    input.EndTouch(1);
    Frame();
    EXPECT_THAT(CallLog(), ElementsAre("Right.Down(1)"));
}

} // namespace
