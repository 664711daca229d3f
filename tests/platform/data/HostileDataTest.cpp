// Data folders built to break the reader: each must be refused with exactly one line, never by a
// crash, a stack overflow or a run without end.
#include "platform/data/GameData.h"
#include "platform/data/JsonText.h"
#include "platform/time/Runtime.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

// Brackets are balanced, Nested(3) being "[[[]]]", so depth is the only thing wrong with the text.
std::string Nested(std::size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

// A template whose root holds a chain of `depth` objects, the last one instancing `next`.
std::string DeepTemplate(const std::string& name, int depth, const std::string& next) {
    // Built from the inside out: the innermost object is made first and each pass wraps it in one
    // more parent. With depth 2 and next "B" the result is the root, two objects "L", then an
    // instance of "B". Each wrap adds two JSON levels, a list and an object, so a depth of 300
    // passes the 512-level JSON limit while 150 stays below it.
    std::string object = next.empty() ? R"({"name": "End"})" : R"({"template": ")" + next + R"("})";
    for (int i = 0; i < depth; ++i) {
        object = R"({"name": "L", "children": [)" + object + "]}";
    }
    return R"({"name": ")" + name + R"(", "children": [)" + object + "]}";
}

// One way to spoil a folder and the error it must cause. The writer is a function and not just a
// text, because some cases need several files or put a folder where a file belongs.
struct HostileCase {
    const char* what;
    // Writes the hostile files over a good folder.
    std::function<void(const TempFolder&)> write;
    const char* line; // regular expression for the whole error line, after the folder
};

void WriteText(const TempFolder& folder, const std::string& file, const std::string& text) {
    folder.Write(file, text);
}

std::vector<HostileCase> Cases() {
    using F = const TempFolder&;
    // Captures the text by value, since the returned function runs only after Cases() has ended
    // and its temporary strings are gone.
    const auto scene = [](std::string text) { return [text](F f) { WriteText(f, "scenes/Main.json", text); }; };
    // The expected lines are regular expressions in raw strings, so dots and brackets of the
    // message need a backslash. Where a closing bracket is followed by a quote, the quote is
    // written ["], because a bracket and quote side by side would end the raw string. The layer
    // case uses 4294967301, which is 2^32 + 5: cut to 32 bits it would pass as layer 5. Long names
    // are cut to 200 bytes in the message, with the full size after them.
    std::vector<HostileCase> cases = {
        {"a number beyond a double in a position", scene(R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})"),
         R"(scenes/Main\.json:1:41: invalid JSON \(a number out of the range of a double at objects/0/position/0: 1e400\))"},
        {"a negative one", scene(R"({"objects": [{"name": "A", "position": [0, -1e400, 0]}]})"),
         R"(scenes/Main\.json:1:44: invalid JSON \(a number out of the range of a double at objects/0/position/1: -1e400\))"},
        {"a huge exponent in a member nothing reads",
         [](F f) { WriteText(f, "templates/T.json", R"({"name": "T", "x": 123123e100000})"); },
         R"(templates/T\.json:1:20: invalid JSON \(a number out of the range of a double at x: 123123e100000\))"},
        {"a 100 000-digit number in an asset",
         [](F f) {
             // The message must quote only the first 40 digits and then the size, so a huge number
             // can't make a huge error line.
             WriteText(f, "assets/Clip.json", R"({"type": "SoundClip", "length": )" + std::string(100000, '9') + "}");
         },
         R"(assets/Clip\.json:1:33: invalid JSON \(a number out of the range of a double at length: 9{40}\.\.\. \(100000 bytes\)\))"},
        {"a number beyond a double in the scene list",
         [](F f) { WriteText(f, "scenes.json", R"({"scenes": ["Main"], "layers": {"8": 1e999}})"); },
         R"(scenes\.json:1:38: invalid JSON \(a number out of the range of a double at layers/8: 1e999\))"},
        {"text after a NUL byte", scene(std::string(R"({"objects": []})") + '\0' + " not JSON {{{"),
         R"(scenes/Main\.json:1:16: invalid JSON \(a NUL byte\))"},
        {"bytes that are not UTF-8 in a name", scene("{\"objects\": [{\"name\": \"\xff\xfe\"}]}"),
         R"(scenes/Main\.json:1:24: invalid JSON \(syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '"\\xff'\))"},
        {"a name holding a line break", scene(R"({"objects": [{"name": "A\nB", "colour": 1}]})"),
         R"(scenes/Main\.json:1:41: object "A\\nB": unknown member "colour")"},
        {"a key holding a line break", scene(R"({"objects": [{"name": "A", "a\nb": 1}]})"),
         R"(scenes/Main\.json:1:36: object "A": unknown member "a\\nb")"},
        {"a name holding a NUL character", scene(R"({"objects": [{"name": "A\u0000B", "colour": 1}]})"),
         R"(scenes/Main\.json:1:45: object "A\\x00B": unknown member "colour")"},
        {"a long name", scene(R"({"objects": [{"name": ")" + std::string(5000, 'n') + R"(", "colour": 1}]})"),
         R"(scenes/Main\.json:1:5037: object "n{200}\.\.\. \(5000 bytes\)["]: unknown member "colour")"},
        {"a layer number that would wrap into the range", scene(R"({"objects": [{"name": "A", "layer": 4294967301}]})"),
         R"(scenes/Main\.json:1:37: object "A": "layer" must be a layer name or a number 0\.\.31)"},
        {"the scene file is a folder",
         [](F f) {
             // The good scene file must go first, as a directory can't be created where a file
             // already exists.
             std::filesystem::remove(f.Path() / "scenes/Main.json");
             std::filesystem::create_directory(f.Path() / "scenes/Main.json");
         },
         R"(scenes/Main\.json: is a folder, not a file)"},
        {"objects nesting past the JSON limit", scene(R"({"objects": [)" + DeepTemplate("A", 300, "").substr(0) + "]}"),
         R"(scenes/Main\.json:1:\d+: invalid JSON \(lists and objects nest deeper than 512 levels\))"},
        {"objects nesting past the hierarchy limit through templates",
         [](F f) {
             // Either file alone is within both limits; only together do they pass 200 levels, so
             // depth has to be counted across template borders. The 311 bytes are the full path of
             // the instancing object: "Outer" is 5, 150 times "/L" is 300, and "/Inner" is 6.
             WriteText(f, "templates/Outer.json", DeepTemplate("Outer", 150, "Inner"));
             WriteText(f, "templates/Inner.json", DeepTemplate("Inner", 100, ""));
         },
         R"(templates/Outer\.json:1:\d+: object "Outer(/L)+/\.\.\. \(311 bytes\)["]: objects nest deeper than 200 levels \(templates' objects included\))"},
        {"a template instancing itself",
         [](F f) { WriteText(f, "templates/A.json", R"({"name": "A", "children": [{"template": "A"}]})"); },
         R"(templates/A\.json:1:41: object "A/A": .*templates/A\.json: refers to itself: "A" -> "A")"},
        {"two templates instancing each other",
         [](F f) {
             WriteText(f, "templates/A.json", R"({"name": "A", "children": [{"template": "B"}]})");
             WriteText(f, "templates/B.json", R"({"name": "B", "children": [{"template": "A"}]})");
         },
         R"(templates/A\.json:1:41: object "A/B": .*templates/A\.json: refers to itself: "A" -> "B" -> "A")"},
        {"a chain of templates past the limit",
         [](F f) {
             // Forty files, C100 to C139, each instancing the next and the last one instancing
             // nothing, so there is no cycle to find. With 32 files allowed, the 33rd, C132, is
             // where the chain must stop.
             for (int i = 0; i < 40; ++i) {
                 WriteText(f, "templates/C" + std::to_string(100 + i) + ".json",
                           DeepTemplate("C" + std::to_string(100 + i), 0, i < 39 ? "C" + std::to_string(101 + i) : ""));
             }
         },
         R"(templates/C100\.json:.*templates and assets nest deeper than 32 files: "C100" -> "C101" -> .* -> "C132")"},
        {"templates that double at each level",
         [](F f) {
             // Every file but the last instances the next one twice, so 20 small files describe
             // 2^20 - 1 = 1048575 objects. The chain stays under the 32-file limit and the
             // hierarchy is shallow, which leaves the object count as the only limit that can stop
             // it.
             for (int i = 0; i < 20; ++i) {
                 const std::string next = "D" + std::to_string(101 + i);
                 WriteText(f, "templates/D" + std::to_string(100 + i) + ".json",
                           i < 19 ? R"({"name": "D", "children": [{"template": ")" + next + R"(", "name": "a"}, {"template": ")" +
                                        next + R"(", "name": "b"}]})"
                                  : R"({"name": "D"})");
             }
         },
         R"(templates/D100\.json:.*: the file builds more than 250000 objects \(templates' objects included\))"},
    };
    // Nesting far past the limit, for every kind of data file.
    for (const std::size_t levels : {std::size_t{100000}, std::size_t{1000000}}) {
        // Deep enough to exhaust the stack of a reader that recurses once per level without a
        // limit. The columns follow from the limit of 512: a bare template fails at its 513th
        // bracket, while in a scene the outer object is already level 1, so the 512th bracket
        // fails, at column 12 + 512 = 524. In the scene list the text before the brackets is one
        // character shorter, hence 523.
        const std::string deep = Nested(levels);
        cases.push_back({"deep lists in a scene", scene(R"({"objects": )" + deep + "}"),
                         R"(scenes/Main\.json:1:524: invalid JSON \(lists and objects nest deeper than 512 levels\))"});
        cases.push_back({"deep lists in a template", [deep](F f) { WriteText(f, "templates/T.json", deep); },
                         R"(templates/T\.json:1:513: invalid JSON \(lists and objects nest deeper than 512 levels\))"});
        cases.push_back({"deep lists in an asset",
                         [deep](F f) { WriteText(f, "assets/A.json", R"({"type": "SoundClip", "x": )" + deep + "}"); },
                         R"(assets/A\.json:1:\d+: invalid JSON \(lists and objects nest deeper than 512 levels\))"});
        cases.push_back({"deep lists in the scene list",
                         [deep](F f) { WriteText(f, "scenes.json", R"({"scenes": )" + deep + "}"); },
                         R"(scenes\.json:1:523: invalid JSON \(lists and objects nest deeper than 512 levels\))"});
    }
    return cases;
}

TEST(HostileDataTest, EveryDataFileIsRefusedWithOneLine) {
    for (const HostileCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        // A new folder and Runtime for each case keep one case's files and caches away from the
        // next. The folder is declared first, so it is destroyed after the runtime.
        TempFolder folder;
        folder.Write("scenes.json", R"({"scenes": ["Main"]})");
        // Starts from a folder with a plain scene, so the refusal comes from what the case writes
        // over it or adds.
        folder.Write("scenes/Main.json", R"({"objects": [{"name": "Ground"}]})");
        c.write(folder);
        Runtime runtime;
        GameData& data = runtime.Service<GameData>();
        std::string error;
        // Either step may refuse the folder. CheckAll runs only if Open succeeded, so the error
        // text comes from the step that failed.
        EXPECT_FALSE(data.Open(folder.Path(), error) && data.CheckAll(error));
        const std::string prefix = (folder.Path() / "").generic_string();
        // Fatal, because cutting off the prefix below needs an error that really starts with it;
        // the printed text is shortened in case the error is very long.
        ASSERT_EQ(error.rfind(prefix, 0), 0u) << error.substr(0, 400);
        const std::string line = error.substr(prefix.size());
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_LT(line.size(), 4000u);
        // regex_match needs the whole line to fit the pattern, so extra text before or after the
        // expected message fails too.
        EXPECT_TRUE(std::regex_match(line, std::regex(c.line))) << line.substr(0, 600);
    }
}

TEST(HostileDataTest, TextErrorsCarryTheLineAndColumnInCharacters) {
    Json json;
    JsonTextError error;
    EXPECT_FALSE(ParseJsonText("{\n  \"ä\": [1,\n   2,, 3]}", json, error));
    EXPECT_EQ(error.line, 3u);
    EXPECT_EQ(error.column, 6u);
    EXPECT_FALSE(ParseJsonText("{\"ä\": 1e400}", json, error));
    // The "ä" takes two bytes in UTF-8 but counts as one column; counted in bytes the number would
    // start at column 8, not 7.
    EXPECT_EQ(error.Format("f.json"), "f.json:1:7: invalid JSON (a number out of the range of a double at ä: 1e400)");
    // A repeated key keeps the last value, and that is the one located.
    const std::string text = "{\"a\": [1, {\"b\": \"x\"}], \"a\": [2, {\"b\": true}]}";
    ASSERT_TRUE(ParseJsonText(text, json, error));
    // The value is passed as the element inside the parsed document itself. The first "a" also has
    // a "b" at index 1, holding "x", so a search that stopped at the first matching path would
    // give the wrong offset.
    EXPECT_EQ(OffsetOfValue(text, json, json["a"][1]["b"]), text.find("true"));
    const Json elsewhere = 1;
    // A value that is not part of the document has no place in the text, so the result is empty
    // and not some offset.
    EXPECT_FALSE(OffsetOfValue(text, json, elsewhere).has_value());
}

} // namespace
