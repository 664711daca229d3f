/*
 * Parses input scripts from text and from files, and checks the resulting lines, their times and
 * their commands, or the error that is given in their place. Parsing yields either a whole script
 * or nothing plus one message of the form name:line: reason. Valid scripts are unpacked by taking
 * the expected command type out of each line's variant. A registered probe component gives field
 * expectations real types to be checked against, since type, field and member names are verified
 * while parsing and not when the script runs.
 */
#include "game/InputScript.h"

#include "platform/core/SceneComponent.h"
#include "platform/core/TypeBuilder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// A registered component for the field expectations to name.
class ScriptParseProbe : public SceneComponent {
    GARAGE_COMPONENT(ScriptParseProbe, SceneComponent);

public:
    // A plain number, a 2-vector and a rotation, so the error cases can ask for a member of
    // something that has none, and for wrong members of two different records.
    float suspensionDistance = 0.3f;
    Vec2 grip{1.0f, 0.5f};
    Rotation heading = IdentityRotation();
};

void ScriptParseProbe::Describe(TypeBuilder<ScriptParseProbe>& type) {
    // The parser knows only the names given here; "speed" is not among them and is therefore
    // refused for this type.
    type.Field("suspensionDistance", &ScriptParseProbe::suspensionDistance).Field("grip", &ScriptParseProbe::grip)
        .Field("heading", &ScriptParseProbe::heading);
}
// Without the registration, lines that name ScriptParseProbe would be refused with the message for
// an unknown component type.
GARAGE_REGISTER_COMPONENT(ScriptParseProbe)

InputScript ParseOk(const std::string& text) {
    // The error text is read by the EXPECT before value_or, whose argument is evaluated even when
    // a script was parsed and which passes the same string to the second parse.
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(text, "ok.txt", error);
    EXPECT_TRUE(script.has_value()) << error;
    return script.value_or(*InputScript::Parse("", "empty", error));
}

TEST(InputScriptTest, LinesKeepTheirNumbersTextAndTimes) {
    // Comments and blank lines count towards line numbers but produce no entry, and neither does a
    // wait. The tap is at 0.5, the wait of 0.25 moves the hold to 0.75, and "at 2" sets an
    // absolute time that the line after it inherits.
    const InputScript script = ParseOk("# driving off\n"
                                       "key press W   # at the start\n"
                                       "\n"
                                       "at 0.5 tap Canvas/Play\n"
                                       "  wait 0.25\n"
                                       "hold \"Canvas/Raise Front\" for 1\n"
                                       "at 2 expect store float Volume 0.5 within 0.01\n"
                                       "expect log contains \"a \\\"quoted\\\" # word\"\n"
                                       "wait 1");
    const auto& lines = script.Lines();
    // Stops the test on a wrong size, because the checks below index up to lines[4].
    ASSERT_EQ(lines.size(), 5u);
    std::vector<int> numbers;
    std::vector<double> times;
    for (const auto& line : lines) {
        numbers.push_back(line.number);
        times.push_back(line.time);
    }
    EXPECT_EQ(numbers, (std::vector<int>{2, 4, 6, 7, 8}));
    // Compared exactly, which works because 0.5, 0.25 and their sum have exact binary forms; a
    // value such as 0.1 would call for a tolerance.
    EXPECT_EQ(times, (std::vector<double>{0.0, 0.5, 0.75, 2.0, 2.0}));
    // The stored text drops the trailing comment and the spaces before it, but keeps the "at"
    // prefix. A # inside quotes is part of the text, as the last line shows.
    EXPECT_EQ(lines[0].text, "key press W");
    EXPECT_EQ(lines[1].text, "at 0.5 tap Canvas/Play");
    EXPECT_EQ(lines[4].text, "expect log contains \"a \\\"quoted\\\" # word\"");
    // The last line is at 2 and the closing wait adds 1, although no line follows it.
    EXPECT_EQ(script.EndTime(), 3.0) << "a final wait lengthens the script";

    // std::get throws when the variant holds another type, so each of these also checks which
    // command was parsed.
    EXPECT_EQ(std::get<InputScript::Key>(lines[0].command).key, KeyId::W);
    EXPECT_EQ(std::get<InputScript::Tap>(lines[1].command).path, "Canvas/Play");
    const auto& hold = std::get<InputScript::Hold>(lines[2].command);
    EXPECT_EQ(hold.path, "Canvas/Raise Front");
    // The hold starts at 0.75 and lasts 1 s.
    EXPECT_EQ(lines[2].EndTime(), 1.75);
    const auto& store = std::get<InputScript::ExpectStore>(lines[3].command);
    EXPECT_EQ(store.kind, InputScript::StoreKind::Float);
    EXPECT_EQ(store.tolerance, 0.01);
    const auto& log = std::get<InputScript::ExpectLog>(lines[4].command);
    EXPECT_TRUE(log.substring);
    // The escaped quotes come back as plain quotes, whereas the line's text above keeps the
    // backslashes as written.
    EXPECT_EQ(log.text, "a \"quoted\" # word");
    EXPECT_TRUE(lines[4].IsExpectation());
    EXPECT_FALSE(lines[2].IsExpectation());
}

TEST(InputScriptTest, EveryCommandFormParses) {
    // No line has an "at" or a wait, so they all start at 0 and only durations can move the end of
    // the script.
    const InputScript script =
        ParseOk("drag Canvas/Pad by -40 12.5 over 0.5\n"
                "key hold LeftShift for 2\n"
                "key tap space\n"
                "touch down 3 100 200\n"
                "touch cancel 3\n"
                "tilt 0 -1 0.25\n"
                "tilt none\n"
                "mouse move 320 -12.5\n"
                "mouse scroll -3\n"
                "expect text Canvas/Speed \"Скорость 42\"\n"
                "expect active Canvas/Panel false\n"
                "expect missing Canvas/Popup\n"
                "expect store int SelectedVellVehicle 1\n"
                "expect store string \"Tint_Car (1)\" \"dark\"\n"
                "expect store absent HasLaunchedBefore\n"
                "expect log \"exact line\"\n"
                "expect position Car 0 0.5 -2 within 0.1\n"
                "expect field Car/Wheels/FL ScriptParseProbe.suspensionDistance 0.4 within 0.01\n"
                "expect material Car/Interior 1 _EmissionColor 0.5 0.25 0 1 within 0.01\n"
                "expect keyword Car/Windows 0 _ALPHABLEND_ON false\n");
    // A copy and not a reference, because entries are erased from it below.
    auto lines = script.Lines();
    ASSERT_EQ(lines.size(), 20u);
    const auto& move = std::get<InputScript::Mouse>(lines[7].command);
    EXPECT_EQ(move.action, InputScript::Mouse::Action::Move);
    EXPECT_EQ(move.position, Vec2(320.0f, -12.5f));
    EXPECT_EQ(std::get<InputScript::Mouse>(lines[8].command).scroll, -3.0f);
    // Removes the two mouse lines, so from here on an index of 7 or more is two lower than the
    // line's place in the script: the material line, originally at index 18, is read at 16.
    lines.erase(lines.begin() + 7, lines.begin() + 9);
    const auto& drag = std::get<InputScript::Drag>(lines[0].command);
    EXPECT_EQ(drag.offset, Vec2(-40.0f, 12.5f));
    EXPECT_EQ(drag.seconds, 0.5);
    EXPECT_EQ(std::get<InputScript::Key>(lines[1].command).seconds, 2.0);
    // Written as "space" in the script, so the key is found although the enum spells it with a
    // capital.
    EXPECT_EQ(std::get<InputScript::Key>(lines[2].command).key, KeyId::Space);
    EXPECT_EQ(std::get<InputScript::Touch>(lines[3].command).position, Vec2(100.0f, 200.0f));
    EXPECT_EQ(std::get<InputScript::Touch>(lines[4].command).action, InputScript::TouchAction::Cancel);
    EXPECT_EQ(std::get<InputScript::Tilt>(lines[5].command).acceleration, Vec3(0.0f, -1.0f, 0.25f));
    // "tilt none" is held as an empty optional, which keeps it apart from a reading of zero on
    // each axis.
    EXPECT_FALSE(std::get<InputScript::Tilt>(lines[6].command).acceleration.has_value());
    EXPECT_EQ(std::get<InputScript::ExpectText>(lines[7].command).text, "Скорость 42");
    EXPECT_FALSE(std::get<InputScript::ExpectActive>(lines[8].command).active);
    // Quoting lets a key contain spaces and brackets and still be one word.
    EXPECT_EQ(std::get<InputScript::ExpectStore>(lines[11].command).key, "Tint_Car (1)");
    EXPECT_FALSE(std::get<InputScript::ExpectLog>(lines[13].command).substring);
    EXPECT_EQ(std::get<InputScript::ExpectPosition>(lines[14].command).tolerance, 0.1);
    const auto& field = std::get<InputScript::ExpectField>(lines[15].command);
    // The single word "ScriptParseProbe.suspensionDistance" is split at the dot into type and
    // field.
    EXPECT_EQ(field.typeName, "ScriptParseProbe");
    EXPECT_EQ(field.fieldName, "suspensionDistance");
    // A number is held as a double, so it equals the literal 0.4 exactly; a detour through float
    // would break this comparison.
    EXPECT_EQ(std::get<double>(field.value), 0.4);
    const auto& material = std::get<InputScript::ExpectMaterial>(lines[16].command);
    EXPECT_EQ(material.path, "Car/Interior");
    EXPECT_EQ(material.slot, 1);
    EXPECT_EQ(material.property, "_EmissionColor");
    EXPECT_EQ(material.colour, Colour(0.5f, 0.25f, 0.0f, 1.0f));
    EXPECT_EQ(material.tolerance, 0.01);
    const auto& keyword = std::get<InputScript::ExpectKeyword>(lines[17].command);
    EXPECT_EQ(keyword.keyword, "_ALPHABLEND_ON");
    EXPECT_FALSE(keyword.enabled);
    // The drag ends at 0.5 and the key hold at 2, so the later of the two decides.
    EXPECT_EQ(script.EndTime(), 2.0) << "the key hold is the last input to end";
}

TEST(InputScriptTest, ABadLineIsNamedWithItsNumberAndWhatIsWrong) {
    struct Case {
        std::string line;
        std::string message;
    };
    // Each row gives a bad line and the complete reason. Too few or too many words answer with the
    // usage of the narrowest form recognised, so "touch down 1 100" gets the usage of "touch
    // down". Words from the script are quoted with unprintable bytes escaped and are cut after 200
    // characters, with the full length added. The row with a zero byte passes its length, 7,
    // because a plain literal would end at that byte. The long runs of quotes read as many empty
    // texts and are refused for their number.
    const std::vector<Case> cases = {
        {"jump Canvas/Play",
         "unknown command \"jump\" (at, wait, tap, hold, drag, key, touch, tilt, mouse, ads or expect)"},
        {"ads loaded", "write ads loaded TYPE... (interstitial, banner, rewarded), or ads loaded none"},
        {"ads shown banner", "write ads loaded TYPE... (interstitial, banner, rewarded), or ads loaded none"},
        {"ads loaded banner video",
         "\"video\" is not a form of \"ads loaded\" (interstitial, banner, rewarded)"},
        {"tap", "too few words; write tap PATH"},
        {"tap Canvas/Play Canvas/Quit", "too many words; write tap PATH"},
        {"hold Canvas/Raise 2", "too few words; write hold PATH for SECONDS"},
        {"hold Canvas/Raise during 2",
         "expected \"for\" in place of \"during\"; write hold PATH for SECONDS"},
        {"hold Canvas/Raise for 0", "a duration is more than 0 seconds, not 0"},
        {"hold Canvas/Raise for soon", "\"soon\" is not a number (seconds)"},
        {"drag Canvas/Pad by 10 over 1", "too few words; write drag PATH by DX DY over SECONDS"},
        {"key press Jump", "unknown key \"Jump\" (keys are named as in KeyId: W, Space, Alpha1, UpArrow, "
                           "LeftShift, Mouse0...)"},
        {"key push W", "\"push\" is not a form of \"key\" (press, release, tap, hold)"},
        {"touch down 1 100", "too few words; write touch down ID X Y"},
        {"touch up -1", "\"-1\" is not a whole number 0 or more (finger id)"},
        {"tilt 0 1", "too few words; write tilt X Y Z, or tilt none"},
        {"mouse move 10", "too few words; write mouse move X Y"},
        {"mouse click", "\"click\" is not a form of \"mouse\" (move, scroll)"},
        {"mouse scroll up", "\"up\" is not a number (scroll)"},
        {"at", "\"at\" needs a time in seconds and a command"},
        {"at 0.5", "\"at 0.5\" needs a command after it"},
        {"at 0.1 tap Canvas/Play",
         "at 0.1 is earlier than the line before (at 0.2); lines go forward in time"},
        {"at 1 wait 2", "\"wait\" cannot follow \"at\""},
        {"at later tap A", "\"later\" is not a number (seconds)"},
        {"wait -1", "wait cannot go back in time (-1 seconds)"},
        {"expect text Canvas/Title \"unclosed", "a quoted text is not closed"},
        {"expect text Canvas/Title two words", "too many words; write expect text PATH \"TEXT\""},
        {"expect active Canvas/Panel yes", "expect active takes true or false, not \"yes\""},
        {"expect colour Canvas/Panel red",
         "unknown expectation \"colour\" (text, active, missing, store, log, "
         "position, field, material or keyword)"},
        {"expect material Car/Body 0 _Color 1 0 0",
         "too few words; write expect material PATH SLOT PROPERTY R G B A [within TOLERANCE]"},
        {"expect material Car/Body -1 _Color 1 0 0 1", "\"-1\" is not a whole number 0 or more (material slot)"},
        {"expect material Car/Body 0 _Color 1 0 red 1", "\"red\" is not a number (blue)"},
        {"expect keyword Car/Body 0 _EMISSION", "too few words; write expect keyword PATH SLOT KEYWORD true|false"},
        {"expect keyword Car/Body 0 _EMISSION on", "expect keyword takes true or false, not \"on\""},
        {"expect store int laps 2.5", "\"2.5\" is not an integer"},
        {"expect store bool laps 1",
         "\"bool\" is not a form of \"expect store\" (int, float, string, absent)"},
        {"expect store float volume 0.5 within -1", "a tolerance is 0 or more, not -1"},
        {"expect position Car 1 2", "too few words; write expect position PATH X Y Z [within TOLERANCE]"},
        {"expect field Car speed 3", "\"speed\" is not Type.field (a component type and one of its fields)"},
        {"expect field Car NoSuchType.speed 3", "no component type \"NoSuchType\" is registered"},
        {"expect field Car ScriptParseProbe.speed 3",
         "the component type \"ScriptParseProbe\" has no field \"speed\""},
        {"expect field Car ScriptParseProbe.suspensionDistance.x 3",
         "\"ScriptParseProbe.suspensionDistance\" is not a record with members"},
        {"expect field Car ScriptParseProbe.grip.z 3",
         "the 2-vector \"ScriptParseProbe.grip\" has the members x, y only"},
        {"expect field Car ScriptParseProbe.heading.v 1",
         "the rotation \"ScriptParseProbe.heading\" has the members x, y, z, w only"},
        {"expect field Car ScriptParseProbe.suspensionDistance high",
         "\"high\" is not a number, true, false or a quoted text"},
        {"tap Canvas/\"Play\"", "a quote inside a word; quote the whole word"},
        // Words from hostile files stay on one line: escaped, and cut with their length.
        {std::string("\x01\xff\0 now", 7),
         "unknown command \"\\x01\\xff\\x00\" (at, wait, tap, hold, drag, key, touch, tilt, mouse, ads or expect)"},
        {"key press " + std::string(10'000'000, 'x'),
         "unknown key \"" + std::string(200, 'x') + "... (10000000 bytes)\" (keys are named as in KeyId: W, Space, "
         "Alpha1, UpArrow, LeftShift, Mouse0...)"},
        {"tap \"A\rB\"\tC", "too many words; write tap PATH"},
        {"expect text " + std::string(100'000, '"'), "too many words; write expect text PATH \"TEXT\""},
        {"expect text " + std::string(1'000'000, '"'), "too many words; write expect text PATH \"TEXT\""},
    };
    for (const Case& c : cases) {
        std::string error;
        // The tested line sits between two valid ones, so its number is 2 in each case. The time
        // of 0.2 before it is what makes "at 0.1" a step backwards.
        const std::optional<InputScript> script =
            InputScript::Parse("at 0.2 key press W\n" + c.line + "\nkey release W\n", "bad.txt", error);
        EXPECT_FALSE(script.has_value()) << c.line;
        // The whole string is compared, so a second message or a different line number would fail
        // the case.
        EXPECT_EQ(error, "bad.txt:2: " + c.message) << c.line;
    }
}

TEST(InputScriptTest, LoadNamesAFileThatCannotBeRead) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(InputScript::Load(folder.Path() / "none.txt", error).has_value());
    EXPECT_EQ(error, (folder.Path() / "none.txt").string() + ":0: cannot be read (No such file or directory)");
    // The folder exists, so it needs a message of its own and not the one for a missing file.
    EXPECT_FALSE(InputScript::Load(folder.Path(), error).has_value());
    EXPECT_EQ(error, folder.Path().string() + ":0: is a folder, not a file");

    const auto file = folder.Path() / "drive.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(file) << "key press W\nkey press Q W\n";
    EXPECT_FALSE(InputScript::Load(file, error).has_value());
    // Errors inside a loaded file use its full path as the name, with line numbers counted from 1
    // as for parsed text.
    EXPECT_EQ(error, file.string() + ":2: too many words; write key press KEY");
}

} // namespace
