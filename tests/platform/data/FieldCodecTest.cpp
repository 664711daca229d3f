/*
 * Checks how FieldCodec turns JSON into colours, response curves and gradients and back again.
 * Good input goes through FromJson, then through ToJson and a second FromJson, and both results
 * must agree. Bad input must be refused with a reason in the context's error, and the colour and
 * curve tests also check that the target keeps its old contents.
 */
#include "platform/data/FieldCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Parses the text before the codec sees it, so the texts passed here must be well-formed JSON;
// what is refused is their content. Each call gets a new context, so a reason from an earlier read
// can't show up in a later one.
template <class T>
bool Read(const char* text, T& value, std::string* error = nullptr) {
    FieldReadContext context;
    const bool ok = FieldCodec<T>::FromJson(Json::parse(text), value, context);
    if (error != nullptr) {
        *error = context.error;
    }
    return ok;
}

TEST(FieldCodecTest, ColoursReadFromArraysOrObjectsWithAlphaDefaultingToOne) {
    Colour c;
    ASSERT_TRUE(Read("[0.5, 0.25, 1]", c));
    // Exact comparison works because 0.5, 0.25 and 1 have exact binary float forms.
    EXPECT_EQ(c, Colour(0.5f, 0.25f, 1.0f, 1.0f));
    ASSERT_TRUE(Read(R"({"b": 0, "r": 1, "g": 0.5, "a": 0.25})", c));
    EXPECT_EQ(c, Colour(1.0f, 0.5f, 0.0f, 0.25f));

    Colour back;
    FieldReadContext context;
    ASSERT_TRUE(FieldCodec<Colour>::FromJson(FieldCodec<Colour>::ToJson(c), back, context));
    EXPECT_EQ(back, c);
}

TEST(FieldCodecTest, BadColoursAndCurvesAreRefusedWithAReasonAndLeaveTheValue) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case colours[] = {
        {"[1, 2]", "expected an array of 3 or 4 numbers, found 2 items"},
        {R"({"r": 1, "g": 1})", "missing member \"b\""},
        {R"({"r": 1, "g": 1, "b": 1, "x": 0})", "unexpected member \"x\""},
        {R"("red")", "expected an object with members"},
    };
    for (const Case& c : colours) {
        Colour value = Colour::White();
        std::string error;
        EXPECT_FALSE(Read(c.text, value, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
        EXPECT_EQ(value, Colour::White());
    }
    const Case curves[] = {
        {"[]", "expected an object with a list \"keys\""},
        {R"({"keys": [[0]]})", "keys: item 0: expected [time, value]"},
        {R"({"keys": [{"time": 0}]})", "keys: item 0: missing member \"value\""},
        {R"({"keys": [], "extra": 1})", "a curve has only the member \"keys\""},
    };
    for (const Case& c : curves) {
        // Starts with two keys, while the cases list none or one. A codec that filled the curve
        // before finding the error would change the count.
        ResponseCurve value = ResponseCurve::Linear(0, 0, 1, 1);
        std::string error;
        EXPECT_FALSE(Read(c.text, value, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
        EXPECT_EQ(value.keys.size(), 2u);
    }
}

TEST(FieldCodecTest, CurvesTakeShortOrLongKeysAndSortThem) {
    ResponseCurve curve;
    // The keys are listed with time 1 before time 0, one short and one long, so index 0 below must
    // be the long key.
    ASSERT_TRUE(Read(R"({"keys": [[1, 10], {"time": 0, "value": 0, "outTangent": 10}]})", curve));
    ASSERT_EQ(curve.keys.size(), 2u);
    EXPECT_EQ(curve.keys[0].time, 0.0f);
    EXPECT_EQ(curve.keys[0].outTangent, 10.0f);
    EXPECT_EQ(curve.keys[1].value, 10.0f);

    ResponseCurve back;
    FieldReadContext context;
    ASSERT_TRUE(FieldCodec<ResponseCurve>::FromJson(FieldCodec<ResponseCurve>::ToJson(curve), back, context));
    EXPECT_EQ(back.Evaluate(0.5f), curve.Evaluate(0.5f));
}

TEST(FieldCodecTest, GradientsRoundTripAndSortTheirKeys) {
    ColourGradient gradient;
    ASSERT_TRUE(Read(R"({"mode": "Fixed",
                         "colourKeys": [{"colour": [0, 0, 1], "time": 1}, {"colour": [1, 0, 0], "time": 0}],
                         "alphaKeys": [{"alpha": 0.5, "time": 0}]})",
                     gradient));
    EXPECT_EQ(gradient.mode, GradientMode::Fixed);
    ASSERT_EQ(gradient.colourKeys.size(), 2u);
    // The blue key at time 1 came first in the text, so red at index 0 proves the sort; its alpha
    // of 1 comes from the three-number colour form.
    EXPECT_EQ(gradient.colourKeys[0].colour, Colour(1, 0, 0, 1));

    ColourGradient back;
    FieldReadContext context;
    ASSERT_TRUE(FieldCodec<ColourGradient>::FromJson(FieldCodec<ColourGradient>::ToJson(gradient), back, context));
    EXPECT_EQ(back.Evaluate(0.5f), gradient.Evaluate(0.5f));

    std::string error;
    EXPECT_FALSE(Read(R"({"mode": "Smooth"})", gradient, &error));
    // Compares the whole text, so the member name must lead the reason.
    EXPECT_EQ(error, "mode: expected \"Blend\" or \"Fixed\"");
}

} // namespace
