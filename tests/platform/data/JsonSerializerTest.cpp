/*
 * Pins down how records become JSON text and come back, using small sample structs that list their
 * fields in Describe. Writing is compared with exact strings or with the dump of a FieldCodec
 * tree, so member order, float form, escaping and indentation are all fixed. Reading is checked
 * through the overload that fills an existing record and the one that returns an optional; a
 * refused read must leave the record as it was and give an error with a text position or a member
 * path. The Known builders supply the same value on each call, so a test can build a second copy
 * to compare against after a read.
 */
#include "platform/data/FieldCodec.h"
#include "platform/data/JsonSerializer.h"

#include "platform/core/TypeBuilder.h"
#include "platform/core/DiagnosticLog.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Shaped like the object creator's save record.
struct SampleSave {
    // The macro declares what the struct itself does not spell out, such as Describe, defined
    // below, and StaticType, which the type-erased write uses.
    GARAGE_RECORD(SampleSave);
    std::vector<std::string> creationObjects;
    std::string sceneName;
    std::vector<Vec3> positions;
    std::vector<Rotation> rotations;

    // Compares member by member with ordinary float equality, so 0.0 equals -0.0 and NaN equals
    // nothing. Tests that care about the sign of zero have to check it separately with signbit.
    bool operator==(const SampleSave&) const = default;
};

// The order of the Field calls is the order of members in the written text, and the quoted names
// are both the JSON keys and the path parts in error messages. Reordering or renaming here breaks
// the expected strings below.
void SampleSave::Describe(TypeBuilder<SampleSave>& type) {
    type.Field("creationObjects", &SampleSave::creationObjects)
        .Field("sceneName", &SampleSave::sceneName)
        .Field("positions", &SampleSave::positions)
        .Field("rotations", &SampleSave::rotations);
}
GARAGE_REGISTER_RECORD(SampleSave)

struct SampleWheel {
    GARAGE_RECORD(SampleWheel);
    std::string name;
    float grip = 1.0f;
    // Wheels are built with braces such as {"a", 1.0f, {0.0f, 0.0f}}, so the declaration order of
    // name, grip and offset matters to the tests as well as the order in Describe.
    Vec2 offset{0.0f, 0.0f};

    bool operator==(const SampleWheel&) const = default;
};

void SampleWheel::Describe(TypeBuilder<SampleWheel>& type) {
    type.Field("name", &SampleWheel::name)
        .Field("grip", &SampleWheel::grip)
        .Field("offset", &SampleWheel::offset);
}
GARAGE_REGISTER_RECORD(SampleWheel)

struct SampleTuning {
    GARAGE_RECORD(SampleTuning);
    // The defaults of level, boost and the wheel's grip are not zero, so a test can tell a member
    // that kept its default from one that was merely cleared.
    int level = 3;
    bool unlocked = false;
    float boost = 0.5f;
    // One record as a direct member and, below, a list of the same record cover both ways of
    // nesting, and give error paths such as "spares: item 1: grip".
    SampleWheel front;
    std::vector<SampleWheel> spares;
    std::vector<int> gears;

    bool operator==(const SampleTuning&) const = default;
};

void SampleTuning::Describe(TypeBuilder<SampleTuning>& type) {
    type.Field("level", &SampleTuning::level)
        .Field("unlocked", &SampleTuning::unlocked)
        .Field("boost", &SampleTuning::boost)
        .Field("front", &SampleTuning::front)
        .Field("spares", &SampleTuning::spares)
        .Field("gears", &SampleTuning::gears);
}
GARAGE_REGISTER_RECORD(SampleTuning)

struct SampleFloat {
    // Has no equality operator because the float test compares bit patterns instead, which also
    // separates 0.0 from -0.0.
    GARAGE_RECORD(SampleFloat);
    float value = 0.0f;
};

void SampleFloat::Describe(TypeBuilder<SampleFloat>& type) {
    type.Field("value", &SampleFloat::value);
}
GARAGE_REGISTER_RECORD(SampleFloat)

// No floats, so nlohmann's own dump of the same value must give the very same text.
struct SampleText {
    GARAGE_RECORD(SampleText);
    std::string text;
    std::vector<std::string> lines;
    std::vector<int> counts;
    bool on = true;
    // Left at its defaults, this nested record adds empty lists and an empty string to the
    // comparison, which matters most in the indented form, where an empty list must stay "[]" on
    // one line.
    SampleSave empty;
};

void SampleText::Describe(TypeBuilder<SampleText>& type) {
    type.Field("text", &SampleText::text)
        .Field("lines", &SampleText::lines)
        .Field("counts", &SampleText::counts)
        .Field("on", &SampleText::on)
        .Field("empty", &SampleText::empty);
}
GARAGE_REGISTER_RECORD(SampleText)

SampleSave KnownSave() {
    SampleSave save;
    save.creationObjects = {"Cone", "Ramp"};
    save.sceneName = "GameScene";
    // The last component is negative zero on purpose: it must be written as "-0.0" and keep its
    // sign when read back.
    save.positions = {{1.5f, 0.0f, -2.0f}, {0.1f, 100.0f, -0.0f}};
    // The constructor takes w first while the text puts it last, so Rotation(0.5, -0.5, 0.25,
    // 0.125) must come out as x -0.5, y 0.25, z 0.125, w 0.5. Four different values make any
    // mix-up of components visible.
    save.rotations = {Rotation(1.0f, 0.0f, 0.0f, 0.0f), Rotation(0.5f, -0.5f, 0.25f, 0.125f)};
    return save;
}

SampleTuning KnownTuning() {
    SampleTuning tuning;
    // Each scalar differs from its default (3, false and 0.5), so a member skipped by the reader
    // shows up as an inequality after a round trip.
    tuning.level = -7;
    tuning.unlocked = true;
    tuning.boost = 2.0f;
    tuning.front = {"front", 0.75f, {0.5f, -1.0f}};
    tuning.spares = {{"a", 1.0f, {0.0f, 0.0f}}, {"b", 0.25f, {3.0f, 4.0f}}};
    tuning.gears = {1, 2, 3};
    return tuning;
}

TEST(JsonSerializerTest, WritesTheSavedLayoutCompactly) {
    struct Case {
        const char* name;
        SampleSave save;
        const char* expected;
    };
    const Case cases[] = {
        {"known", KnownSave(),
         R"({"creationObjects":["Cone","Ramp"],"sceneName":"GameScene",)"
         R"("positions":[{"x":1.5,"y":0.0,"z":-2.0},{"x":0.1,"y":100.0,"z":-0.0}],)"
         R"("rotations":[{"x":0.0,"y":0.0,"z":0.0,"w":1.0},{"x":-0.5,"y":0.25,"z":0.125,"w":0.5}]})"},
        {"empty", SampleSave{}, R"({"creationObjects":[],"sceneName":"","positions":[],"rotations":[]})"},
    };
    for (const Case& c : cases) {
        // Members follow the order of Describe, without spaces, and whole floats keep a ".0", so
        // 100 is written as 100.0.
        EXPECT_EQ(JsonSerializer::ToJson(c.save), c.expected) << c.name;
        // The type-erased entry point is the same writer.
        EXPECT_EQ(JsonSerializer::ToJson(SampleSave::StaticType(), &c.save, false), c.expected) << c.name;
    }
}

TEST(JsonSerializerTest, WritesNestedRecordsAsNestedObjects) {
    EXPECT_EQ(
        JsonSerializer::ToJson(KnownTuning()),
        R"({"level":-7,"unlocked":true,"boost":2.0,"front":{"name":"front","grip":0.75,"offset":{"x":0.5,"y":-1.0}},)"
        R"("spares":[{"name":"a","grip":1.0,"offset":{"x":0.0,"y":0.0}},{"name":"b","grip":0.25,"offset":{"x":3.0,"y":4.0}}],)"
        R"("gears":[1,2,3]})");
    // The optional-returning overload fills a fresh record, so equality here shows that each field
    // of KnownTuning came from the text and not from a previous value.
    const std::optional<SampleTuning> back =
        JsonSerializer::FromJson<SampleTuning>(JsonSerializer::ToJson(KnownTuning()));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, KnownTuning());
}

TEST(JsonSerializerTest, FloatsAreWrittenShortestAndReadBackBitForBit) {
    struct Case {
        float value;
        const char* text;
    };
    // Each text is the shortest decimal that still reads back to the same float. For example, 1/3
    // needs eight digits, 0.33333334, while the smallest denormal, about 1.4e-45, is already
    // identified by 1e-45. Very large and very small values switch to an exponent, and other whole
    // values keep ".0".
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {1.0f, "1.0"},
        {-0.0f, "-0.0"},
        {0.0f, "0.0"},
        {-2.5f, "-2.5"},
        {1e-05f, "1e-05"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::lowest(), "-3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {16777217.0f, "16777216.0"}, // the nearest float; whole values beyond 2^24 are spaced out
        {123456789.0f, "123456792.0"},
        {1e10f, "1e+10"},
    };
    for (const Case& c : cases) {
        SampleFloat record;
        record.value = c.value;
        const std::string text = JsonSerializer::ToJson(record);
        EXPECT_EQ(text, std::string(R"({"value":)") + c.text + "}") << c.text;

        SampleFloat back;
        // A starting value that no case uses shows that the read really stored something. With the
        // default of 0.0, the 0.0 case would pass even if the member were skipped.
        back.value = 42.0f;
        std::string error;
        ASSERT_TRUE(JsonSerializer::FromJson(text, back, &error)) << c.text << ": " << error;
        // Comparing bits is stricter than comparing floats: -0.0 read back as 0.0 would pass an
        // ordinary equality check but fails here.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.value), std::bit_cast<std::uint32_t>(c.value)) << c.text;
    }
}

TEST(JsonSerializerTest, NonFiniteFloatsAreWrittenAsZeroWithOneWarning) {
    // Captures the log from here on, so the texts compared below are those logged by the writes in
    // this test.
    LogCapture log;
    SampleSave save;
    save.positions = {
        {1.0f, 2.0f, 3.0f},
        {0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {std::numeric_limits<float>::infinity(), 0.0f, -std::numeric_limits<float>::infinity()}};
    EXPECT_EQ(
        JsonSerializer::ToJson(save),
        R"({"creationObjects":[],"sceneName":"",)"
        R"("positions":[{"x":1.0,"y":2.0,"z":3.0},{"x":0.0,"y":0.0,"z":0.0},{"x":0.0,"y":0.0,"z":0.0}],"rotations":[]})");
    // The warning is given once per write, not once per value. It names the first bad value in
    // writing order, y of item 1, and counts the NaN and the two infinities of item 2, which makes
    // 3.
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"JsonSerializer: SampleSave: positions: item 1: y: not a finite "
                                       "number, written as 0.0 (3 such values in all)"});
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);

    // Emptied so that the next comparison sees only the second write. With a single bad value the
    // message carries no count.
    log.Clear();
    SampleFloat single;
    single.value = -std::numeric_limits<float>::infinity();
    EXPECT_EQ(JsonSerializer::ToJson(single), R"({"value":0.0})");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{
                               "JsonSerializer: SampleFloat: value: not a finite number, written as 0.0"});
}

TEST(JsonSerializerTest, StringsAreEscapedAsNlohmannEscapesThem) {
    const std::string texts[] = {
        "plain",
        "",
        "quote \" and backslash \\",
        "slash / stays",
        "tab\tnewline\nreturn\rback\bfeed\f",
        std::string("nul \0 and \x01 and \x1f", 17),
        "delete \x7f stays",
        "UTF-8 \xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x9a\x97",
    };
    for (const std::string& text : texts) {
        SampleText record;
        record.text = text;
        record.lines = {text, "x"};
        // The expected text comes from a second route, a Json tree built by the codec and dumped
        // by the library. The two agree only if the tree keeps the order of Describe; sorted keys
        // would put "counts" before "text".
        const Json tree = FieldCodec<SampleText>::ToJson(record);
        EXPECT_EQ(JsonSerializer::ToJson(record), tree.dump()) << text;
        EXPECT_EQ(JsonSerializer::ToJson(record, true), tree.dump(4)) << text;

        const std::optional<SampleText> back =
            JsonSerializer::FromJson<SampleText>(JsonSerializer::ToJson(record));
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(back->text, text);
        EXPECT_EQ(back->lines, record.lines);
    }
}

TEST(JsonSerializerTest, InvalidUtf8IsReplacedAndWarnedAbout) {
    LogCapture log;
    SampleText record;
    // The byte 0xff can't occur in valid UTF-8. It is replaced by the three bytes ef bf bd, the
    // encoding of U+FFFD, so the write still gives valid JSON but the original byte is lost, as
    // the read at the end shows.
    record.text = "bad \xff byte";
    const std::string text = JsonSerializer::ToJson(record);
    EXPECT_NE(text.find("\"bad \xef\xbf\xbd byte\""), std::string::npos) << text;
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "JsonSerializer: SampleText: text: text that is not valid UTF-8, "
                             "written with U+FFFD in place of the bad bytes"));
    const std::optional<SampleText> back = JsonSerializer::FromJson<SampleText>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->text, "bad \xef\xbf\xbd byte");
}

TEST(JsonSerializerTest, PrettyFormIsIndentedAndReadsBackEqual) {
    const SampleSave save = KnownSave();
    const std::string pretty = JsonSerializer::ToJson(save, true);
    // The 47 characters are 2 for the brace and its line break, 25 for the key line, 16 for the
    // "Cone" line and the first 4 spaces of the next line. The comparison thus fixes both the step
    // of four spaces and the single space after the colon.
    EXPECT_EQ(pretty.substr(0, 47), "{\n    \"creationObjects\": [\n        \"Cone\",\n    ");
    EXPECT_NE(pretty.find("\"positions\": [\n        {\n            \"x\": 1.5,\n"), std::string::npos)
        << pretty;
    EXPECT_EQ(pretty.back(), '}');
    SampleSave back;
    ASSERT_TRUE(JsonSerializer::FromJson(pretty, back));
    EXPECT_EQ(back, save);
    // The equality above treats -0.0 and 0.0 as the same, so the sign of the last component needs
    // its own check.
    EXPECT_TRUE(std::signbit(back.positions[1].z));

    const std::optional<SampleTuning> tuning =
        JsonSerializer::FromJson<SampleTuning>(JsonSerializer::ToJson(KnownTuning(), true));
    ASSERT_TRUE(tuning.has_value());
    EXPECT_EQ(*tuning, KnownTuning());
    EXPECT_EQ(JsonSerializer::ToJson(SampleSave{}, true),
              "{\n    \"creationObjects\": [],\n    \"sceneName\": \"\",\n    \"positions\": [],\n    "
              "\"rotations\": []\n}");
}

TEST(JsonSerializerTest, ReadsTextFromAnotherWriter) {
    const char* text = R"(
        {
          "rotations" : [ { "w" : 1 , "z" : 0.0, "y" : -0.0, "x" : 1e-05 }, [0, 0, 0.70710677, 0.70710677] ],
          "futureMember" : { "nested" : [1, 2, {"deep": null}] },
          "positions" : [ [ 1, 2.5, -3 ], { "z": 1.0E2, "x": -0.0, "y": 7, "w": 9 } ],
          "sceneName" : "Garage\u00e9\n"
        }
    )";
    SampleSave save;
    save.creationObjects = {"kept"};
    std::string error;
    ASSERT_TRUE(JsonSerializer::FromJson(text, save, &error)) << error;
    EXPECT_EQ(save.creationObjects, std::vector<std::string>{"kept"}); // missing member keeps its value
    EXPECT_EQ(save.sceneName, "Garage\xc3\xa9\n");
    ASSERT_EQ(save.positions.size(), 2u);
    EXPECT_EQ(save.positions[0], Vec3(1.0f, 2.5f, -3.0f));
    // Members are matched by name, so z given first still lands in z: 1.0E2 becomes 100. The extra
    // "w" of 9 is ignored.
    EXPECT_EQ(save.positions[1], Vec3(0.0f, 7.0f, 100.0f));
    EXPECT_TRUE(std::signbit(save.positions[1].x));
    ASSERT_EQ(save.rotations.size(), 2u);
    EXPECT_EQ(save.rotations[0].x, 1e-05f);
    EXPECT_TRUE(std::signbit(save.rotations[0].y));
    EXPECT_EQ(save.rotations[0].w, 1.0f);
    // Array items are x, y, z, w, so the last 0.70710677 is w and goes first in the constructor.
    EXPECT_EQ(save.rotations[1], Rotation(0.70710677f, 0.0f, 0.0f, 0.70710677f));

    // Unknown members are ignored inside nested records too; an integer fills a float field.
    const std::optional<SampleTuning> tuning = JsonSerializer::FromJson<SampleTuning>(
        R"({"front": {"grip": 2, "colour": "red"}, "boost": -1, "spares": [{"name": "s", "extra": []}]})");
    ASSERT_TRUE(tuning.has_value());
    EXPECT_EQ(tuning->front.grip, 2.0f);
    EXPECT_EQ(tuning->front.name, "");
    EXPECT_EQ(tuning->boost, -1.0f);
    ASSERT_EQ(tuning->spares.size(), 1u);
    EXPECT_EQ(tuning->spares[0].name, "s");
    EXPECT_EQ(tuning->spares[0].grip, 1.0f); // the nested record's default
    EXPECT_EQ(tuning->level, 3);

    // An almost-overflowing value still rounds to the largest float rather than being refused.
    const std::optional<SampleFloat> big =
        JsonSerializer::FromJson<SampleFloat>(R"({"value": 3.40282356e38})");
    ASSERT_TRUE(big.has_value());
    EXPECT_EQ(big->value, std::numeric_limits<float>::max());
}

TEST(JsonSerializerTest, RefusesBadTextAndLeavesTheRecordUnchanged) {
    struct Case {
        // A view carries its length, so a text with a NUL inside is passed whole. It doesn't own
        // the characters: the strings built below must outlive the list of cases.
        std::string_view text;
        const char* error; // expected error, or its beginning when it ends with "..."
    };
    // Syntax faults give line and column, counted from 1, while faults of type or range give the
    // member path. The two number limits differ: 1e400 doesn't fit a double and is reported at its
    // position in the text, whereas 1e39 parses as a double and fails only when stored in the
    // float x.
    const Case cases[] = {
        {"", "empty text"},
        {"   ", "1:4: invalid JSON (syntax error while parsing value - unexpected end of input; expected '[', "
                "'{', or a literal)"},
        {R"({"sceneName":x})", "1:14: invalid JSON (..."},
        {R"({"sceneName":"Gam)", "1:18: invalid JSON (..."},
        {R"({"sceneName":"a"} x)", "1:19: invalid JSON (..."},
        {R"({"sceneName":"a",})", "1:18: invalid JSON (..."},
        {R"({"positions":[{"x":NaN,"y":0,"z":0}]})",
         "1:20: invalid JSON (syntax error while parsing value - invalid literal; last read: '\"x\":N')"},
        {R"({"positions":[{"x":1e400,"y":0,"z":0}]})",
         "1:20: invalid JSON (a number out of the range of a double at positions/0/x: 1e400)"},
        {"{\"a\":\n  -1e400}", "2:3: invalid JSON (a number out of the range of a double at a: -1e400)"},
        {"garbage", "1:1: invalid JSON (..."},
        {"\xff\xfe{}", "1:1: invalid JSON (..."},
        {"[]", "expected an object at the top level, found array"},
        {"\"text\"", "expected an object at the top level, found string"},
        {"null", "expected an object at the top level, found null"},
        {R"({"sceneName":5})", "sceneName: expected a string, found number"},
        {R"({"creationObjects":"Cone"})", "creationObjects: expected a list, found string"},
        {R"({"creationObjects":["Cone",3]})", "creationObjects: item 1: expected a string, found number"},
        {R"({"positions":[{"x":1,"y":2}]})", "positions: item 0: missing member \"z\""},
        {R"({"positions":[[1,2,3],[1,2,"3"]]})",
         "positions: item 1: item 2: expected a number, found string"},
        {R"({"positions":[[1,2]]})", "positions: item 0: expected an array of 3 numbers, found 2 items"},
        {R"({"positions":[true]})", "positions: item 0: expected an object with members \"x\", \"y\", \"z\" "
                                    "or an array of 3 numbers, found boolean"},
        {R"({"positions":[{"x":1e39,"y":0,"z":0}]})",
         "positions: item 0: x: number out of range for a float"},
        {R"({"rotations":[{"x":0,"y":0,"z":0,"w":null}]})",
         "rotations: item 0: w: expected a number, found null"},
        // A good member before the bad one must not have been applied either.
        {R"({"sceneName":"Other","creationObjects":[],"positions":5})",
         "positions: expected a list, found number"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // What precedes the NUL is a complete object of 17 characters, so a reader that stopped there
    // as at the end of a C string would accept it. The error has to point at column 18.
    const std::string nul = std::string("{\"sceneName\":\"a\"}") + '\0' + "{{{";
    // The object is level 1 and ends its key at column 5, so 511 brackets in columns 6 to 516
    // reach level 512 and the one at column 517 goes too deep. Both lengths must stop at that
    // column, however much text follows.
    const std::string deep5 = "{\"a\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    const std::string deep6 = "{\"a\":" + std::string(1'000'000, '[') + std::string(1'000'000, ']') + "}";
    all.push_back({nul, "1:18: invalid JSON (a NUL byte)"});
    all.push_back({deep5, "1:517: invalid JSON (lists and objects nest deeper than 512 levels)"});
    all.push_back({deep6, "1:517: invalid JSON (lists and objects nest deeper than 512 levels)"});
    for (const Case& c : all) {
        SampleSave save = KnownSave();
        std::string error;
        EXPECT_FALSE(JsonSerializer::FromJson(c.text, save, &error)) << c.text;
        const std::string expected = c.error;
        // For texts ending in "..." only the part before the dots is compared. The length check
        // then demands more than three further characters, so an error that stops right after the
        // opening bracket does not pass.
        if (expected.ends_with("...")) {
            EXPECT_TRUE(error.starts_with(expected.substr(0, expected.size() - 3)))
                << c.text << " gave: " << error;
            EXPECT_GT(error.size(), expected.size()) << c.text << " gave: " << error;
        } else {
            EXPECT_EQ(error, expected) << c.text;
        }
        EXPECT_EQ(save, KnownSave()) << c.text;
        EXPECT_FALSE(JsonSerializer::FromJson<SampleSave>(c.text).has_value()) << c.text;
    }
}

TEST(JsonSerializerTest, WrongTypesInNestedRecordsNameTheWholePath) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The whole number 3000000000 is above 2147483647, the largest 32-bit int. A record may lack
    // members, so the empty first spare is accepted and the fault is item 1; a vector may not, so
    // an offset with only x is refused.
    const Case cases[] = {
        {R"({"level":1.5})", "level: expected a whole number, found a fraction"},
        {R"({"level":3000000000})", "level: whole number out of range"},
        {R"({"unlocked":1})", "unlocked: expected true or false, found number"},
        {R"({"front":[]})", "front: expected an object, found array"},
        {R"({"front":{"offset":{"x":1}}})", "front: offset: missing member \"y\""},
        {R"({"spares":[{},{"grip":"high"}]})", "spares: item 1: grip: expected a number, found string"},
    };
    for (const Case& c : cases) {
        SampleTuning tuning = KnownTuning();
        std::string error;
        EXPECT_FALSE(JsonSerializer::FromJson(c.text, tuning, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(tuning, KnownTuning()) << c.text;
    }
}

TEST(JsonSerializerTest, DamagedTextNeverCrashesNorHalfReads) {
    const SampleTuning original = KnownTuning();
    // Every proper prefix of an object lacks its closing brace, so each one must be refused.
    for (const bool pretty : {false, true}) {
        const std::string text = JsonSerializer::ToJson(original, pretty);
        // Starts at length 0, the empty text, and stops one short of the full text, which is
        // valid.
        for (std::size_t length = 0; length < text.size(); ++length) {
            SampleTuning tuning = original;
            std::string error;
            EXPECT_FALSE(JsonSerializer::FromJson(std::string_view(text).substr(0, length), tuning, &error))
                << length;
            EXPECT_FALSE(error.empty()) << length;
            EXPECT_EQ(tuning, original) << length;
        }
    }
    // A byte overwritten anywhere either still reads or is refused without touching the record.
    const std::string text = JsonSerializer::ToJson(original);
    for (std::size_t at = 0; at < text.size(); ++at) {
        // The replacements can end a string or object early, change a number or break a UTF-8
        // sequence. Some results are still valid JSON, as when a digit becomes 9, so only refused
        // texts are checked: they need an error and an untouched record.
        for (const char replacement : {'\0', '"', '}', '9', '\xc3'}) {
            std::string damaged = text;
            damaged[at] = replacement;
            SampleTuning tuning = original;
            std::string error;
            if (!JsonSerializer::FromJson(damaged, tuning, &error)) {
                EXPECT_FALSE(error.empty()) << damaged;
                EXPECT_EQ(tuning, original) << damaged;
            }
        }
    }
}

TEST(JsonSerializerTest, VectorFieldsAcceptObjectsOrArrays) {
    // Scene files read with unknown members refused; there a fourth member is a mistake.
    struct Case {
        Json json;
        bool ignoreUnknown;
        bool ok;
        const char* error;
    };
    // Ignoring unknown members covers only extra names in an object. An array of four numbers is
    // refused even then, and "Z" counts as unknown because names are case-sensitive, which leaves
    // "z" missing.
    const Case cases[] = {
        {Json::parse(R"({"x":1,"y":2,"z":3})"), false, true, ""},
        {Json::parse(R"({"z":3,"x":1,"y":2})"), false, true, ""},
        {Json::parse(R"([1,2,3])"), false, true, ""},
        {Json::parse(R"({"x":1,"y":2,"z":3,"w":4})"), false, false, "unexpected member \"w\""},
        {Json::parse(R"({"x":1,"y":2,"z":3,"w":4})"), true, true, ""},
        {Json::parse(R"([1,2,3,4])"), true, false, "expected an array of 3 numbers, found 4 items"},
        {Json::parse(R"({"x":1,"y":2,"Z":3})"), true, false, "missing member \"z\""},
        {Json::parse(R"("1,2,3")"), true, false,
         "expected an object with members \"x\", \"y\", \"z\" or an array of 3 numbers, found string"},
    };
    for (const Case& c : cases) {
        // The nines match none of the inputs, so the final comparison with 1, 2, 3 shows that all
        // three components were written.
        Vec3 v{9.0f, 9.0f, 9.0f};
        FieldReadContext context;
        context.ignoreUnknownMembers = c.ignoreUnknown;
        EXPECT_EQ(FieldCodec<Vec3>::FromJson(c.json, v, context), c.ok) << c.json.dump();
        EXPECT_EQ(context.error, c.error) << c.json.dump();
        if (c.ok) {
            EXPECT_EQ(v, Vec3(1.0f, 2.0f, 3.0f)) << c.json.dump();
        }
    }

    // Quaternion members are x, y, z, w whichever way they are written, despite glm's (w, x, y, z).
    Rotation q = IdentityRotation();
    FieldReadContext context;
    ASSERT_TRUE(FieldCodec<Rotation>::FromJson(Json::parse(R"({"w":4,"x":1,"y":2,"z":3})"), q, context));
    EXPECT_EQ(q, Rotation(4.0f, 1.0f, 2.0f, 3.0f));
    ASSERT_TRUE(FieldCodec<Rotation>::FromJson(Json::parse("[5,6,7,8]"), q, context));
    EXPECT_EQ(q, Rotation(8.0f, 5.0f, 6.0f, 7.0f));
    EXPECT_EQ(FieldCodec<Rotation>::ToJson(q).dump(), R"({"x":5.0,"y":6.0,"z":7.0,"w":8.0})");

    Vec2 flat{0.0f, 0.0f};
    ASSERT_TRUE(FieldCodec<Vec2>::FromJson(Json::parse(R"({"y":-1,"x":0.5})"), flat, context));
    EXPECT_EQ(flat, Vec2(0.5f, -1.0f));
    EXPECT_FALSE(FieldCodec<Vec2>::FromJson(Json::parse("[1,2,3]"), flat, context));
    // Still the values of the read before: the array of three numbers must be refused without
    // storing its first two.
    EXPECT_EQ(flat, Vec2(0.5f, -1.0f));
}

TEST(JsonSerializerTest, ACompleteReadNeedsEveryMemberAndLeavesTheRecordOnFailure) {
    SampleWheel wheel{"front", 0.5f, {1.0f, 2.0f}};
    std::string error;
    EXPECT_FALSE(JsonSerializer::FromJsonComplete(R"({"name": "rear", "grip": 0.7})", wheel, &error));
    EXPECT_EQ(error, "missing member \"offset\"");
    // The name and grip in the text were valid, yet neither may be applied when offset is missing.
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(wheel, (SampleWheel{"front", 0.5f, {1.0f, 2.0f}}));
    // Members in any order, and unknown ones, are fine as long as every field is there.
    ASSERT_TRUE(JsonSerializer::FromJsonComplete(R"({"offset": [3, 4], "extra": 1, "grip": 0.7, "name": "rear"})",
                                                 wheel, &error))
        << error;
    EXPECT_EQ(wheel, (SampleWheel{"rear", 0.7f, {3.0f, 4.0f}}));
    // The plain read keeps what is missing.
    ASSERT_TRUE(JsonSerializer::FromJson(R"({"name": "spare"})", wheel, &error)) << error;
    // The grip of 0.7 and the offset come from the complete read above, so these steps depend on
    // running in this order on the same wheel.
    EXPECT_EQ(wheel, (SampleWheel{"spare", 0.7f, {3.0f, 4.0f}}));
}

TEST(JsonSerializerTest, DeeplyNestedTextIsRefusedBeforeParsing) {
    SampleWheel wheel{"front", 0.5f, {1.0f, 2.0f}};
    std::string error;
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(JsonSerializer::FromJson(R"({"name": )" + deep + "}", wheel, &error));
    EXPECT_NE(error.find("nest deeper than 512 levels"), std::string::npos) << error;
    // Brackets inside strings do not count, escaped quotes included.
    ASSERT_TRUE(JsonSerializer::FromJson(R"({"name": "\")" + std::string(1000, '[') + R"("})", wheel, &error)) << error;
    EXPECT_EQ(wheel.name, "\"" + std::string(1000, '['));
}

} // namespace
