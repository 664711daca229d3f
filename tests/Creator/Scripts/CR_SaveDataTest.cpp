/*
 * Checks the text form of CR_SaveData in both directions: ToText must give one exact layout, and
 * FromText must accept equivalent JSON or refuse with a reason. A record holds parallel lists in
 * which one index describes one object, so they must have equal lengths. OneObject supplies the
 * shared sample, and the refusal cases are made by damaging its text. On refusal FromText returns
 * no value and puts the explanation in its second argument.
 */
#include "Creator/Scripts/CR_SaveData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One entry in each list, the smallest record that uses every member. Rotation takes w first,
// while the text writes x, y, z, w; the equal components here hide a mix-up, but the identity
// offset rotation, written with w as 1.0 at the end, exposes it.
CR_SaveData OneObject() {
    CR_SaveData record;
    record.creationObjects = {"CR_Cube"};
    record.sceneName = "GameScene";
    record.positions = {Vec3(0.1f, 2.0f, -3.25f)};
    record.rotations = {Rotation(0.5f, 0.5f, 0.5f, 0.5f)}; // w, x, y, z
    record.offsetpositions = {Vec3(0.0f, 1.5f, 0.0f)};
    record.offsetrotations = {IdentityRotation()};
    return record;
}

TEST(CR_SaveDataTest, TheRecordIsWrittenInItsFixedCompactLayout) {
    EXPECT_EQ(OneObject().ToText(),
              R"({"creationObjects":["CR_Cube"],"sceneName":"GameScene","positions":[{"x":0.1,"y":2.0,"z":-3.25}],)"
              R"("rotations":[{"x":0.5,"y":0.5,"z":0.5,"w":0.5}],"offsetpositions":[{"x":0.0,"y":1.5,"z":0.0}],)"
              R"("offsetrotations":[{"x":0.0,"y":0.0,"z":0.0,"w":1.0}]})");
    CR_SaveData empty;
    empty.sceneName = "GameScene";
    EXPECT_EQ(empty.ToText(), R"({"creationObjects":[],"sceneName":"GameScene","positions":[],"rotations":[],)"
                              R"("offsetpositions":[],"offsetrotations":[]})");
}

TEST(CR_SaveDataTest, EveryFloatReadsBackToTheSameValue) {
    CR_SaveData record = OneObject();
    // One third has no finite binary or decimal form, 3.4028235e38 is the largest finite float,
    // and -1e-7 needs a sign and a negative exponent. The comparison below is exact, so losing a
    // digit fails.
    record.positions[0] = Vec3(1.0f / 3.0f, 3.4028235e38f, -1e-7f);
    std::string problem;
    const auto back = CR_SaveData::FromText(record.ToText(), problem);
    ASSERT_TRUE(back.has_value()) << problem;
    EXPECT_EQ(back->positions[0], record.positions[0]);
    EXPECT_EQ(back->rotations[0], record.rotations[0]);
}

TEST(CR_SaveDataTest, ARecordWrittenByAnotherProgramLoads) {
    // Differs from ToText in member order, spacing and number spelling, has an extra member, and
    // gives one rotation as a bare array read in x, y, z, w order. It must still yield the values
    // of OneObject.
    const std::string text = R"( {
        "offsetrotations": [[0, 0, 0, 1]], "sceneName": "GameScene",
        "rotations": [{"w": 0.5, "z": 5e-1, "y": 0.50, "x": 0.5}],
        "creationObjects": ["CR_Cube"], "positions": [{"z": -3.25, "x": 1e-1, "y": 2}],
        "offsetpositions": [{"x": 0, "y": 1.5E0, "z": -0}], "comment": "ignored" } )";
    std::string problem;
    const auto back = CR_SaveData::FromText(text, problem);
    ASSERT_TRUE(back.has_value()) << problem;
    const CR_SaveData expected = OneObject();
    EXPECT_EQ(back->creationObjects, expected.creationObjects);
    EXPECT_EQ(back->positions, expected.positions);
    EXPECT_EQ(back->rotations, expected.rotations);
    EXPECT_EQ(back->offsetpositions, expected.offsetpositions);
    EXPECT_EQ(back->offsetrotations, expected.offsetrotations);
}

TEST(CR_SaveDataTest, TextThatSaveNeverWritesIsRefusedWithAReason) {
    const std::string good = OneObject().ToText();
    // Cuts from the member's opening quote through the "]," that ends its list, leaving valid
    // JSON. It works only for a list that is not the last member. The quote in the search keeps
    // "rotations" from matching inside "offsetrotations".
    const auto without = [&](const std::string& member) {
        std::string text = good;
        const std::size_t at = text.find("\"" + member + "\"");
        const std::size_t end = text.find("],", at);
        return text.erase(at, end + 2 - at);
    };
    // Changes the first occurrence only. The searched text must be present, because
    // std::string::replace throws when given npos as its position.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        return text.replace(text.find(from), from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // The two range cases fail at different stages: 1e39 fits a double but exceeds the float
    // maximum of about 3.4e38, while 1e999 exceeds even a double. The reasons are fragments
    // searched for in the message, so the wording around them may change.
    const Case cases[] = {
        {"malformed JSON", good.substr(0, good.size() / 2), "invalid JSON"},
        {"not an object", "[1, 2]", "expected an object"},
        {"a missing member", without("rotations"), "missing member \"rotations\""},
        {"a member of the wrong type", replaced("\"GameScene\"", "7"), "sceneName"},
        {"a vector missing a component", replaced("\"z\":-3.25", "\"w\":-3.25"), "positions"},
        {"lists of different lengths", replaced("[\"CR_Cube\"]", "[\"CR_Cube\",\"CR_Ramp\"]"), "different lengths"},
        {"a number beyond the float range", replaced("-3.25", "1e39"), "positions"},
        {"a number beyond any range", replaced("-3.25", "1e999"), "out of the range of a double"},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "nest deeper than 512 levels"},
        {"deep nesting in a member", replaced("\"GameScene\"", std::string(100000, '[') + std::string(100000, ']')),
         "nest deeper than 512 levels"},
        {"a huge text", std::string(CR_SaveData::kLongestText + 1, ' '), "more than a record can be"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(CR_SaveData::FromText(c.text, problem).has_value()) << c.what;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.what << ": " << problem;
    }
}

} // namespace
