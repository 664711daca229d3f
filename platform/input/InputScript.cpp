/*
 * Parses the text of an input script into commands with start times; nothing is played here. Parse
 * goes line by line: SplitWords cuts the words, `at` and `wait` move a running clock, and
 * ParseCommand passes the rest to the parser of its command, which reads it through Arguments. The
 * helpers report a problem by throwing ParseError, which Parse catches and turns into a message
 * with script name and line number, so a caller gets a complete script or none. Load reads a file
 * and hands its text to Parse.
 */
#include "platform/input/InputScript.h"

#include "platform/data/ComponentRegistry.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <span>
#include <sstream>
#include <system_error>

namespace {

// One word of a line. The flag tells a quoted "within" or "12" from a keyword or number; paths and
// texts are taken in either form.
struct Word {
    std::string text;
    bool quoted = false;
};

// A parse problem, with the message that goes after "name:line: ".
struct ParseError {
    std::string message;
};

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string FormatNumber(double value) {
    // Stream formatting drops trailing zeros: 1.5 reads "1.5", where std::to_string would give
    // "1.500000".
    std::ostringstream out;
    out << value;
    return out.str();
}

// Splits a line into words, dropping its comment; `text` receives the line without the comment.
std::vector<Word> SplitWords(std::string_view line, std::string& text) {
    std::vector<Word> words;
    std::size_t i = 0;
    std::size_t end = 0; // end of the last word, for the comment-free text
    while (i < line.size()) {
        const char c = line[i];
        // A carriage return counts as a blank, so lines ending in CR LF give the same words.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // The inner loop below also stops at '#', so a comment may follow a word directly: `tap
        // A#b` gives `tap` and `A`. A path holding '#' has to be quoted.
        if (c == '#') {
            break;
        }
        Word word;
        if (c == '"') {
            // The word is kept even if nothing stands between the quotes, which is how an empty
            // text is written.
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                // Only a quote or another backslash can be escaped. Before any other character the
                // backslash stays: \n inside quotes gives a backslash and an n, not a line break.
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word.text += line[i++];
                } else {
                    word.text += q;
                }
            }
            if (!closed) {
                throw ParseError{"a quoted text is not closed"};
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '#') {
                if (line[i] == '"') {
                    throw ParseError{"a quote inside a word; quote the whole word"};
                }
                word.text += line[i++];
            }
        }
        // One past the word, its closing quote included.
        end = i;
        words.push_back(std::move(word));
    }
    // With at least one word, a non-blank character exists and `begin` is valid. The line `  tap A
    // # go` gives the text `tap A`. Without words `text` is left as it was.
    if (!words.empty()) {
        const std::size_t begin = line.find_first_not_of(" \t\r");
        text = std::string(line.substr(begin, end - begin));
    }
    return words;
}

std::optional<double> ToNumber(const Word& word) {
    if (word.quoted || word.text.empty()) {
        return std::nullopt;
    }
    double value = 0.0;
    const char* first = word.text.data();
    const char* last = first + word.text.size();
    // std::from_chars accepts a leading minus but no plus, so the plus is skipped by hand. A lone
    // "+" leaves an empty range, which fails.
    if (*first == '+') {
        ++first;
    }
    const auto [end, status] = std::from_chars(first, last, value);
    // The whole word must be used up, so "3s" is refused. The finite test is needed because
    // from_chars also reads "inf" and "nan".
    if (status != std::errc() || end != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Reads the words of one command line after its command word.
class Arguments {
public:
    // Holds a view of the words, not a copy: the vector they come from must outlive this object.
    Arguments(std::span<const Word> words, std::string usage) : words_(words), usage_(std::move(usage)) {}

    std::size_t Count() const { return words_.size(); }
    // Does not check the index. Callers make sure of the count first, mostly through Expect.
    const Word& operator[](std::size_t i) const { return words_[i]; }

    /// Fails unless exactly `count` words are left.
    void Expect(std::size_t count) const {
        if (words_.size() != count) {
            throw ParseError{(words_.size() < count ? "too few words; write " : "too many words; write ") +
                             usage_};
        }
    }
    /// Fails unless word i is the given keyword.
    void Keyword(std::size_t i, std::string_view keyword) const {
        if (words_[i].quoted || words_[i].text != keyword) {
            throw ParseError{"expected \"" + std::string(keyword) + "\" in place of " +
                             Quote(words_[i].text) + "; write " + usage_};
        }
    }
    double Number(std::size_t i, std::string_view what) const {
        const std::optional<double> value = ToNumber(words_[i]);
        if (!value) {
            throw ParseError{Quote(words_[i].text) + " is not a number (" + std::string(what) + ")"};
        }
        return *value;
    }
    float Float(std::size_t i, std::string_view what) const { return static_cast<float>(Number(i, what)); }
    double Seconds(std::size_t i) const {
        const double seconds = Number(i, "seconds");
        // Zero is refused as well, unlike for `wait`, which accepts it.
        if (seconds <= 0.0) {
            throw ParseError{"a duration is more than 0 seconds, not " + words_[i].text};
        }
        return seconds;
    }
    int Integer(std::size_t i, std::string_view what) const {
        const double value = Number(i, what);
        // The upper limit keeps the cast to int in range. "3.0" passes as 3, while "2.5" and "-1"
        // are refused.
        if (value != std::floor(value) || value < 0.0 || value > 1e6) {
            throw ParseError{Quote(words_[i].text) + " is not a whole number 0 or more (" +
                             std::string(what) + ")"};
        }
        return static_cast<int>(value);
    }
    /// Removes a trailing `within TOL` and returns the tolerance (the default without one).
    double TakeTolerance() {
        // The size test keeps size() - 2 from wrapping around. A quoted "within" is an ordinary
        // value and ends up in the word count.
        if (words_.size() >= 2 && !words_[words_.size() - 2].quoted &&
            words_[words_.size() - 2].text == "within") {
            const double tolerance = Number(words_.size() - 1, "tolerance");
            if (tolerance < 0.0) {
                throw ParseError{"a tolerance is 0 or more, not " + words_.back().text};
            }
            // Shortens the view, so this has to run before Expect: `P 1 2 3 within 0.5` goes from
            // six words to the four that `expect position` asks for.
            words_ = words_.first(words_.size() - 2);
            return tolerance;
        }
        return InputScript::kDefaultTolerance;
    }

private:
    std::span<const Word> words_;
    std::string usage_;
};

// The word following a command word that picks its form ("key press", "touch up"...).
template <class Action>
Action PickAction(const Word& word, std::initializer_list<std::pair<std::string_view, Action>> actions,
                  std::string_view command) {
    // Gathers the names passed over. It is complete only when none matched, and then lists the
    // choices in the message, such as "press, release, tap, hold".
    std::string choices;
    for (const auto& [name, action] : actions) {
        if (!word.quoted && word.text == name) {
            return action;
        }
        choices += (choices.empty() ? "" : ", ") + std::string(name);
    }
    throw ParseError{Quote(word.text) + " is not a form of \"" + std::string(command) + "\" (" + choices +
                     ")"};
}

KeyId ToKey(const Word& word) {
    KeyId key = KeyId::A;
    if (word.quoted || !KeyIdFromName(word.text, key)) {
        throw ParseError{"unknown key " + Quote(word.text) +
                         " (keys are named as in KeyId: W, Space, Alpha1, UpArrow, LeftShift, Mouse0...)"};
    }
    return key;
}

InputScript::Value ToValue(const Word& word) {
    // Tested first, so that quotes force a text: "5" and "true" in quotes stay strings, while bare
    // 5 becomes a double and bare true a bool.
    if (word.quoted) {
        return word.text;
    }
    if (word.text == "true" || word.text == "false") {
        return word.text == "true";
    }
    if (const std::optional<double> number = ToNumber(word)) {
        return *number;
    }
    throw ParseError{Quote(word.text) + " is not a number, true, false or a quoted text"};
}

InputScript::Command ParseKey(std::span<const Word> rest) {
    using Action = InputScript::KeyAction;
    if (rest.empty()) {
        throw ParseError{"too few words; write key press|release|tap KEY, or key hold KEY for SECONDS"};
    }
    // The form is picked before the words are counted, so the usage shown can be that of the form:
    // `key tap` alone is told to write `key tap KEY`.
    const Action action = PickAction<Action>(rest[0],
                                             {{"press", Action::Press},
                                              {"release", Action::Release},
                                              {"tap", Action::Tap},
                                              {"hold", Action::Hold}},
                                             "key");
    InputScript::Key key;
    key.action = action;
    // A hold needs the three words `KEY for SECONDS`; the other forms take the key alone and leave
    // `seconds` at its default.
    if (action == Action::Hold) {
        const Arguments args(rest.subspan(1), "key hold KEY for SECONDS");
        args.Expect(3);
        key.key = ToKey(args[0]);
        args.Keyword(1, "for");
        key.seconds = args.Seconds(2);
    } else {
        const Arguments args(rest.subspan(1), "key " + rest[0].text + " KEY");
        args.Expect(1);
        key.key = ToKey(args[0]);
    }
    return key;
}

InputScript::Command ParseTouch(std::span<const Word> rest) {
    using Action = InputScript::TouchAction;
    if (rest.empty()) {
        throw ParseError{"too few words; write touch down|move ID X Y, or touch up|cancel ID"};
    }
    InputScript::Touch touch;
    touch.action = PickAction<Action>(
        rest[0],
        {{"down", Action::Down}, {"move", Action::Move}, {"up", Action::Up}, {"cancel", Action::Cancel}},
        "touch");
    // Down and move carry a position and need three words after the form; up and cancel need just
    // the finger id and leave the position at its default.
    const bool placed = touch.action == Action::Down || touch.action == Action::Move;
    const Arguments args(rest.subspan(1), "touch " + rest[0].text + (placed ? " ID X Y" : " ID"));
    args.Expect(placed ? 3 : 1);
    touch.fingerId = args.Integer(0, "finger id");
    if (placed) {
        touch.position = Vec2(args.Float(1, "pixels"), args.Float(2, "pixels"));
    }
    return touch;
}

InputScript::Command ParseTilt(std::span<const Word> rest) {
    InputScript::Tilt tilt;
    // `none` is expressed by returning the Tilt with its acceleration never set. Any other single
    // word goes on to the count of three and fails there.
    if (rest.size() == 1 && !rest[0].quoted && rest[0].text == "none") {
        return tilt;
    }
    const Arguments args(rest, "tilt X Y Z, or tilt none");
    args.Expect(3);
    tilt.acceleration = Vec3(args.Float(0, "g"), args.Float(1, "g"), args.Float(2, "g"));
    return tilt;
}

InputScript::Command ParseExpectStore(std::span<const Word> rest) {
    using Kind = InputScript::StoreKind;
    if (rest.empty()) {
        throw ParseError{
            "too few words; write expect store int|float|string KEY VALUE, or expect store absent KEY"};
    }
    InputScript::ExpectStore expect;
    expect.kind = PickAction<Kind>(
        rest[0],
        {{"int", Kind::Int}, {"float", Kind::Float}, {"string", Kind::String}, {"absent", Kind::Absent}},
        "expect store");
    const std::string form = "expect store " + rest[0].text;
    Arguments args(rest.subspan(1), form + (expect.kind == Kind::Absent ? " KEY" : " KEY VALUE"));
    // Only a float is compared with a tolerance. For the other kinds `within 0.1` stays in the
    // list as two words too many and fails the count.
    if (expect.kind == Kind::Float) {
        expect.tolerance = args.TakeTolerance();
    }
    args.Expect(expect.kind == Kind::Absent ? 1 : 2);
    expect.key = args[0].text;
    switch (expect.kind) {
    case Kind::Int: {
        const double value = args.Number(1, "an integer");
        // Keeps the number whole and within plus or minus 2147483647. It is stored as a double,
        // which holds integers of that size exactly.
        if (value != std::floor(value) || std::fabs(value) > 2147483647.0) {
            throw ParseError{Quote(args[1].text) + " is not an integer"};
        }
        expect.value = value;
        break;
    }
    case Kind::Float:
        expect.value = args.Number(1, "a float");
        break;
    case Kind::String:
        // Takes the characters as written, quoted or not: the value 12 is compared as the text
        // "12".
        expect.value = args[1].text;
        break;
    case Kind::Absent:
        break;
    }
    return expect;
}

// Takes its own copy of the arguments, because TakeTolerance shortens the list.
InputScript::Command ParseExpectField(Arguments args) {
    InputScript::ExpectField expect;
    expect.tolerance = args.TakeTolerance();
    args.Expect(3);
    expect.path = args[0].text;
    const std::string& member = args[1].text;
    // Registered type names may hold dots of their own (a namespace); field names never do.
    const std::size_t dot = member.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == member.size()) {
        throw ParseError{Quote(member) + " is not Type.field (a component type and one of its fields)"};
    }
    expect.typeName = member.substr(0, dot);
    expect.fieldName = member.substr(dot + 1);
    // Type and field are looked up while parsing, so the component types must be registered before
    // the script is parsed. A misspelt name then fails with its line number instead of at play
    // time.
    const TypeInfo* type = ComponentRegistry::Instance().Find(expect.typeName);
    if (type == nullptr || !type->isComponent) {
        throw ParseError{"no component type " + Quote(expect.typeName) + " is registered"};
    }
    if (type->FindField(expect.fieldName) == nullptr) {
        throw ParseError{"the component type " + Quote(expect.typeName) + " has no field " +
                         Quote(expect.fieldName)};
    }
    expect.value = ToValue(args[2]);
    return expect;
}

InputScript::Command ParseExpect(std::span<const Word> rest) {
    if (rest.empty()) {
        throw ParseError{"too few words; write expect text|active|missing|store|log|position|field ..."};
    }
    const Word& kind = rest[0];
    const std::span<const Word> tail = rest.subspan(1);
    if (kind.quoted) {
        throw ParseError{"unknown expectation " + Quote(kind.text)};
    }
    if (kind.text == "text") {
        const Arguments args(tail, "expect text PATH \"TEXT\"");
        args.Expect(2);
        return InputScript::ExpectText{args[0].text, args[1].text};
    }
    if (kind.text == "active") {
        const Arguments args(tail, "expect active PATH true|false");
        args.Expect(2);
        // The words must be bare; a quoted "true" is refused here, as ToValue would treat it as
        // text.
        if (args[1].quoted || (args[1].text != "true" && args[1].text != "false")) {
            throw ParseError{"expect active takes true or false, not " + Quote(args[1].text)};
        }
        return InputScript::ExpectActive{args[0].text, args[1].text == "true"};
    }
    if (kind.text == "missing") {
        const Arguments args(tail, "expect missing PATH");
        args.Expect(1);
        return InputScript::ExpectMissing{args[0].text};
    }
    if (kind.text == "store") {
        return ParseExpectStore(tail);
    }
    if (kind.text == "log") {
        // Only a bare `contains` asks for a substring. In quotes it is itself the text to look
        // for, compared as a whole.
        const bool substring = !tail.empty() && !tail[0].quoted && tail[0].text == "contains";
        const Arguments args(substring ? tail.subspan(1) : tail,
                             substring ? "expect log contains \"TEXT\"" : "expect log \"TEXT\"");
        args.Expect(1);
        return InputScript::ExpectLog{args[0].text, substring};
    }
    if (kind.text == "position") {
        Arguments args(tail, "expect position PATH X Y Z [within TOLERANCE]");
        InputScript::ExpectPosition expect;
        // Has to come before the count, since an optional `within TOLERANCE` would make six words
        // of four.
        expect.tolerance = args.TakeTolerance();
        args.Expect(4);
        expect.path = args[0].text;
        expect.position = Vec3(args.Float(1, "x"), args.Float(2, "y"), args.Float(3, "z"));
        return expect;
    }
    if (kind.text == "field") {
        return ParseExpectField(Arguments(tail, "expect field PATH Type.field VALUE [within TOLERANCE]"));
    }
    throw ParseError{"unknown expectation " + Quote(kind.text) +
                     " (text, active, missing, store, log, position or field)"};
}

InputScript::Command ParseCommand(std::span<const Word> words) {
    // Needs at least one word. Parse ensures it by skipping blank lines and by requiring a command
    // after `at`. `at` and `wait` are handled there too, since they move the clock.
    const Word& command = words[0];
    const std::span<const Word> rest = words.subspan(1);
    if (!command.quoted) {
        if (command.text == "tap") {
            const Arguments args(rest, "tap PATH");
            args.Expect(1);
            return InputScript::Tap{args[0].text};
        }
        if (command.text == "hold") {
            const Arguments args(rest, "hold PATH for SECONDS");
            args.Expect(3);
            args.Keyword(1, "for");
            return InputScript::Hold{args[0].text, args.Seconds(2)};
        }
        if (command.text == "drag") {
            const Arguments args(rest, "drag PATH by DX DY over SECONDS");
            args.Expect(6);
            // The fixed words sit between the values: in `PATH by DX DY over SECONDS`, `by` is
            // word 1 and `over` word 4, which puts the numbers at 2, 3 and 5.
            args.Keyword(1, "by");
            args.Keyword(4, "over");
            return InputScript::Drag{args[0].text, Vec2(args.Float(2, "pixels"), args.Float(3, "pixels")),
                                     args.Seconds(5)};
        }
        if (command.text == "key") {
            return ParseKey(rest);
        }
        if (command.text == "touch") {
            return ParseTouch(rest);
        }
        if (command.text == "tilt") {
            return ParseTilt(rest);
        }
        if (command.text == "expect") {
            return ParseExpect(rest);
        }
    }
    throw ParseError{"unknown command " + Quote(command.text) +
                     " (at, wait, tap, hold, drag, key, touch, tilt or expect)"};
}

} // namespace

// Lists the expectation types one by one, so a new one has to be added here or its lines count as
// input.
bool InputScript::Line::IsExpectation() const {
    return std::holds_alternative<ExpectText>(command) || std::holds_alternative<ExpectActive>(command) ||
           std::holds_alternative<ExpectMissing>(command) || std::holds_alternative<ExpectStore>(command) ||
           std::holds_alternative<ExpectLog>(command) || std::holds_alternative<ExpectPosition>(command) ||
           std::holds_alternative<ExpectField>(command);
}

// Only commands with a duration end later than they start: a hold at 2 for 1.5 seconds ends at
// 3.5. The rest, a key press or touch down included, end at their own time.
double InputScript::Line::EndTime() const {
    if (const auto* hold = std::get_if<Hold>(&command)) {
        return time + hold->seconds;
    }
    if (const auto* drag = std::get_if<Drag>(&command)) {
        return time + drag->seconds;
    }
    if (const auto* key = std::get_if<Key>(&command); key != nullptr && key->action == KeyAction::Hold) {
        return time + key->seconds;
    }
    return time;
}

// Stops at the first problem. `error` is written only then, so it means something only when
// nothing is returned.
std::optional<InputScript> InputScript::Parse(std::string_view text, std::string name, std::string& error) {
    InputScript script;
    script.name_ = std::move(name);
    // The clock shared by the lines: `at 1 tap A`, `wait 0.5`, `tap B` places the second tap at
    // 1.5.
    double now = 0.0;
    int number = 0;
    std::size_t start = 0;
    // Includes start == size, so empty text and the piece after a final newline are read as one
    // blank line. Setting start to size + 1 after the last piece ends the loop.
    while (start <= text.size()) {
        const std::size_t newline = text.find('\n', start);
        const std::string_view raw =
            text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        start = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the text.
        ++number;
        try {
            std::string lineText;
            const std::vector<Word> words = SplitWords(raw, lineText);
            if (words.empty()) {
                continue;
            }
            // A view into `words`, narrowed below; the parsed command must copy what it keeps, as
            // the words go at the end of this pass.
            std::span<const Word> command(words);
            const auto isWord = [](const Word& word, std::string_view keyword) {
                return !word.quoted && word.text == keyword;
            };
            if (isWord(command[0], "wait")) {
                const Arguments args(command.subspan(1), "wait SECONDS");
                args.Expect(1);
                const double seconds = args.Number(0, "seconds");
                if (seconds < 0.0) {
                    throw ParseError{"wait cannot go back in time (" + args[0].text + " seconds)"};
                }
                now += seconds;
                // A closing `wait 2` adds no line, but still makes the script last those two
                // seconds.
                script.endTime_ = std::max(script.endTime_, now);
                continue;
            }
            if (isWord(command[0], "at")) {
                if (command.size() < 2) {
                    throw ParseError{"\"at\" needs a time in seconds and a command"};
                }
                // Passes on just the time word, so that it is index 0 whatever follows it.
                const double time =
                    Arguments(command.subspan(1, 1), "at SECONDS COMMAND").Number(0, "seconds");
                // An equal time is allowed. Together with `wait` refusing negative values, this
                // keeps the lines sorted by time, with those of the same time in written order.
                if (time < now) {
                    throw ParseError{"at " + command[1].text + " is earlier than the line before (at " +
                                     FormatNumber(now) + "); lines go forward in time"};
                }
                if (command.size() < 3) {
                    throw ParseError{"\"at " + command[1].text + "\" needs a command after it"};
                }
                if (isWord(command[2], "at") || isWord(command[2], "wait")) {
                    throw ParseError{"\"" + command[2].text + "\" cannot follow \"at\""};
                }
                // Also moves the clock for the lines below, so a following line without `at`
                // starts at the same moment.
                now = time;
                command = command.subspan(2);
            }
            Line line;
            line.number = number;
            line.text = std::move(lineText);
            line.time = now;
            line.command = ParseCommand(command);
            // Takes the maximum, since an early command can outlast later ones: a hold at 1 for 5
            // seconds ends at 6 even if the last line is at 3.
            script.endTime_ = std::max(script.endTime_, line.EndTime());
            script.lines_.push_back(std::move(line));
        } catch (const ParseError& problem) {
            error = script.name_ + ":" + std::to_string(number) + ": " + problem.message;
            return std::nullopt;
        }
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    // Binary mode leaves line ends as they are; SplitWords treats the carriage returns as blanks.
    std::ifstream in(file, std::ios::binary);
    std::error_code ignored;
    // On some platforms opening a directory as a stream succeeds, so it is tested for separately.
    // The error_code overload keeps that test from throwing.
    if (!in || std::filesystem::is_directory(file, ignored)) {
        error = file.string() + ": cannot be read (" +
                std::error_code(errno, std::generic_category()).message() + ")";
        return std::nullopt;
    }
    std::ostringstream content;
    // An empty file inserts nothing and sets the fail bit of `content`, not of `in`. The text is
    // then empty and parses as a script without lines.
    content << in.rdbuf();
    if (in.bad()) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    // The path serves as script name, so parse errors read "path:line: message". The temporary
    // text lives until Parse returns, which is long enough because the script keeps its own
    // strings.
    return Parse(content.str(), file.string(), error);
}
