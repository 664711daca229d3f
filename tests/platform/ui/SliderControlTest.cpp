/*
 * Checks how a slider keeps its value inside its range and when it tells its listeners. The
 * fixture's listener collects each notified value in heard, so an empty list means silence and a
 * repeated entry would mean a double notification. Values arrive by three routes: set in code,
 * moved by a change of range, or dragged by a touch along the rect. The tables reuse one slider,
 * so each case first sets its own starting state.
 */
#include "platform/ui/SliderControl.h"

#include "tests/platform/ui/UiFixture.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

class SliderControlTest : public UiFixture {
protected:
    SliderControlTest() {
        slider.valueChanged.AddListener([this](float value) { heard.push_back(value); });
    }

    // 200 pixels wide, x 100..300.
    SceneObject& object = Element("Slider", {0.0f, 0.0f}, {200.0f, 20.0f});
    SliderControl& slider = object.AttachComponent<SliderControl>();
    std::vector<float> heard;
};

TEST_F(SliderControlTest, SettingKeepsTheValueInRangeAndNotifiesOnlyOnAChange) {
    struct Case {
        const char* what;
        float min, max;
        bool wholeNumbers;
        float start, set;
        float expected;
        bool notified;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Two rows need working out. With the range 1 to 0 the ends are taken in order, so 2 is
    // clamped to 1. Between 0.2 and 0.8 there is no whole number: 0.9 is clamped to 0.8, and
    // rounding that to 1 would leave the range, so 0.8 stays.
    const Case cases[] = {
        {"inside", 0, 1, false, 0.2f, 0.7f, 0.7f, true},
        {"same value", 0, 1, false, 0.5f, 0.5f, 0.5f, false},
        {"above the maximum", 0, 1, false, 0.2f, 3.0f, 1.0f, true},
        {"below the minimum", 0, 1, false, 0.2f, -3.0f, 0.0f, true},
        {"clamped onto the value it holds", 0, 1, false, 1.0f, 5.0f, 1.0f, false},
        {"whole numbers round", 0, 10, true, 2.0f, 6.6f, 7.0f, true},
        {"whole numbers rounding to the same", 0, 10, true, 7.0f, 7.2f, 7.0f, false},
        {"range written backwards", 1, 0, false, 0.5f, 2.0f, 1.0f, true},
        {"no whole number in the range", 0.2f, 0.8f, true, 0.5f, 0.9f, 0.8f, true},
        {"NaN is ignored", 0, 1, false, 0.4f, nan, 0.4f, false},
    };
    for (const Case& c : cases) {
        slider.SetMinValue(c.min);
        slider.SetMaxValue(c.max);
        slider.wholeNumbers = c.wholeNumbers;
        slider.SetValueWithoutNotify(c.start);
        // Setting the range can move the value left by the previous case and notify, so heard is
        // emptied only after the setup. For example, a slider still holding 7 is moved when the
        // next case narrows the range.
        heard.clear();
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.what;
        EXPECT_EQ(heard, c.notified ? std::vector<float>{c.expected} : std::vector<float>{}) << c.what;
    }
}

TEST_F(SliderControlTest, ARangeChangeNotifiesOnlyWhenItMovesTheValue) {
    struct Case {
        const char* what;
        float min, max; // the new range, from 0..10 with the value at 8
        float expected;
        bool notified;
    };
    const Case cases[] = {
        {"narrowed below the value", 0, 5, 5.0f, true},   {"narrowed above the value", 9, 10, 9.0f, true},
        {"narrowed around the value", 2, 9, 8.0f, false}, {"widened", -10, 20, 8.0f, false},
        {"the same range", 0, 10, 8.0f, false},
    };
    for (const Case& c : cases) {
        slider.SetMinValue(0.0f);
        slider.SetMaxValue(10.0f);
        slider.SetValueWithoutNotify(8.0f);
        heard.clear();
        // The two ends change one after the other, yet at most one of them moves the value. For
        // 9..10 the new minimum lifts 8 to 9 and the maximum then changes nothing, so a single
        // notification is heard.
        slider.SetMinValue(c.min);
        slider.SetMaxValue(c.max);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.what;
        EXPECT_EQ(heard, c.notified ? std::vector<float>{c.expected} : std::vector<float>{}) << c.what;
    }
}

TEST_F(SliderControlTest, WideningAgainDoesNotBringBackAValueTheRangeMoved) {
    slider.SetMaxValue(10.0f);
    slider.SetValue(8.0f);
    slider.SetMaxValue(5.0f);
    heard.clear();
    // The value was moved from 8 to 5 by the narrower range. The slider keeps the 5 and does not
    // remember the 8 it was once given.
    slider.SetMaxValue(10.0f);
    EXPECT_FLOAT_EQ(slider.value(), 5.0f);
    EXPECT_TRUE(heard.empty());
    slider.SetValue(5.0f); // what it already reads: no change
    EXPECT_TRUE(heard.empty());
}

TEST_F(SliderControlTest, PressAndDragSetTheValueAlongTheRect) {
    slider.SetMaxValue(100.0f);
    // The rect starts at x 100 and is 200 wide, so x 150 is (150 - 100) / 200 = 0.25 of the way,
    // or 25 on a range of 0 to 100.
    Input().SetTouch(0, {150.0f, 100.0f});
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 25.0f);
    // The drag stays with the slider once pressed. The position works out at 1.5 of the width and
    // is clamped to the maximum.
    Input().SetTouch(0, {400.0f, 140.0f}); // beyond the right end, off the slider
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 100.0f);
    EXPECT_EQ(heard, (std::vector<float>{25.0f, 100.0f}));

    // The finger is still down, so this blocks a drag already under way; x 200 would otherwise
    // have set 50.
    slider.interactable = false;
    Input().SetTouch(0, {200.0f, 100.0f});
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 100.0f);
}

} // namespace
