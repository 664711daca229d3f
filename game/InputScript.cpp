/*
 * Turns script text into a list of timed commands, or into an error naming the file and line.
 * Parse cuts the text into lines; ParseLine splits each into words, handles wait and at itself,
 * and passes the rest to ParseCommand, which picks a parser by the leading word. The parsers of a
 * line share one Problem, and the line is kept only if that stays empty. Script time and end time
 * carry over from line to line, so lines must be read in order. Field expectations are checked
 * against ComponentRegistry while parsing, so component types have to be registered first.
 */
#include "game/InputScript.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/MessageText.h"
#include "platform/services/TextFile.h"

#include <charconv>
#include <cmath>
#include <span>
#include <sstream>

namespace {

// The quotes are stripped from the text, so the flag is what tells "true" in quotes (a text) from
// a bare true (a bool). Keywords, numbers and key names have to be bare; paths and free texts may
// be written either way.
struct Word {
    std::string text;
    bool quoted = false;
};

// What is wrong with the line being parsed: the message that goes after "name:line: ". The first
// problem found is the one reported; readers go on with harmless values once one is set, and the
// line is dropped at the end.
class Problem {
public:
    void Set(std::string message) {
        if (message_.empty()) {
            message_ = std::move(message);
        }
    }
    // An empty message stands for no problem, so Set needs a non-empty message to have an effect.
    bool Any() const { return !message_.empty(); }
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// Stream output keeps the number short in messages: 2.5 prints as 2.5, where std::to_string would
// give 2.500000.
std::string FormatNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The carriage return counts as a space so that files with Windows line ends parse the same; Parse
// has already cut the text at each newline.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits a line into words, dropping its comment; `text` receives the line without the comment.
std::vector<Word> SplitWords(std::string_view line, std::string& text, Problem& problem) {
    std::vector<Word> words;
    std::size_t i = 0;
    std::size_t end = 0; // end of the last word, for the comment-free text
    while (i < line.size() && !problem.Any()) {
        const char c = line[i];
        if (IsSpace(c)) {
            ++i;
            continue;
        }
        if (c == '#') {
            break;
        }
        // Past this point a word has begun, either quoted or bare. A quoted word ends at its
        // closing quote even with no space after it, so "a"b gives two words.
        Word word;
        if (c == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word.text += line[i++];
                } else {
                    word.text += q;
                }
            }
            if (!closed) {
                problem.Set("a quoted text is not closed");
            }
        } else {
            // A # ends a bare word even without a space before it: Play#note gives the word Play,
            // and the outer loop then stops at the comment.
            while (i < line.size() && !IsSpace(line[i]) && line[i] != '#') {
                if (line[i] == '"') {
                    // The loop still runs to the end of this word, but the outer loop stops after
                    // it because a problem is set.
                    problem.Set("a quote inside a word; quote the whole word");
                }
                word.text += line[i++];
            }
        }
        // Taken before trailing spaces or a comment are skipped, so it ends up just past the last
        // word, closing quote included.
        end = i;
        words.push_back(std::move(word));
    }
    if (!words.empty()) {
        // With at least one word there is a non-space character, so the search cannot fail. For "
        // tap Play  # go" begin is 2 and end is 10, which leaves "tap Play". A line without words
        // leaves the caller's text untouched.
        const std::size_t begin = line.find_first_not_of(" \t\r");
        text = std::string(line.substr(begin, end - begin));
    }
    return words;
}

// The whole word has to be a finite number: 1.5 and 1e3 pass, while 1.5s is refused because
// parsing stops before the s. A quoted word is a text even if it holds digits.
std::optional<double> ToNumber(const Word& word) {
    if (word.quoted || word.text.empty()) {
        return std::nullopt;
    }
    double value = 0.0;
    const char* first = word.text.data();
    const char* last = first + word.text.size();
    // std::from_chars does not accept a leading plus sign, so it is skipped here; a lone + then
    // leaves nothing to parse and fails.
    if (*first == '+') {
        ++first;
    }
    const auto [end, status] = std::from_chars(first, last, value);
    // from_chars also reads inf and nan, which would break the time and tolerance comparisons made
    // later, so they are turned down here.
    if (status != std::errc() || end != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A quoted word never matches, which lets a script use a text that is spelled like a keyword.
bool IsKeyword(const Word& word, std::string_view keyword) {
    return !word.quoted && word.text == keyword;
}

// Reads the words of one command line after its command word. Readers that find a word wrong set
// the problem and answer 0; only Expect guards the count, so check it before reading words.
class Arguments {
public:
    // Keeps a view of the words and a reference to the problem, so both must outlive this object.
    // The usage text is owned, since callers build it from temporaries.
    Arguments(std::span<const Word> words, std::string usage, Problem& problem)
        : words_(words), usage_(std::move(usage)), problem_(problem) {}

    const Word& operator[](std::size_t i) const { return words_[i]; }

    /// False (with the problem set) unless exactly `count` words are left.
    bool Expect(std::size_t count) const {
        if (words_.size() != count) {
            problem_.Set((words_.size() < count ? "too few words; write " : "too many words; write ") +
                         usage_);
            return false;
        }
        return true;
    }
    // Checks a filler word such as "for" or "by". It only records a mismatch and does not stop the
    // caller, which goes on to read the other words.
    void Keyword(std::size_t i, std::string_view keyword) const {
        if (!IsKeyword(words_[i], keyword)) {
            problem_.Set("expected \"" + std::string(keyword) + "\" in place of " + Quoted(words_[i].text) +
                         "; write " + usage_);
        }
    }
    double Number(std::size_t i, std::string_view what) const {
        const std::optional<double> value = ToNumber(words_[i]);
        if (!value) {
            problem_.Set(Quoted(words_[i].text) + " is not a number (" + std::string(what) + ")");
        }
        return value.value_or(0.0);
    }
    float Float(std::size_t i, std::string_view what) const { return static_cast<float>(Number(i, what)); }
    // An unreadable number arrives as 0 and also fails the range check, but Problem keeps the
    // first message, so "abc" is still reported as not a number.
    double Seconds(std::size_t i) const {
        const double seconds = Number(i, "seconds");
        if (seconds <= 0.0) {
            problem_.Set("a duration is more than 0 seconds, not " + words_[i].text);
        }
        return seconds;
    }
    int Integer(std::size_t i, std::string_view what) const {
        const double value = Number(i, what);
        // The floor test refuses 1.5 and lets 2.0 through as 2. The upper limit of one million
        // keeps the value well inside int, so the cast below cannot overflow.
        if (value != std::floor(value) || value < 0.0 || value > 1e6) {
            problem_.Set(Quoted(words_[i].text) + " is not a whole number 0 or more (" + std::string(what) +
                         ")");
            return 0;
        }
        return static_cast<int>(value);
    }
    /// Removes a trailing `within TOL` and returns the tolerance (the default without one).
    double TakeTolerance() {
        // Looks at the last word but one, so "P 1 2 3 within 0.5" gives 0.5 and leaves four words.
        // If the number after "within" is left out, nothing matches here and the stray word makes
        // the count wrong in Expect.
        if (words_.size() >= 2 && IsKeyword(words_[words_.size() - 2], "within")) {
            const double tolerance = Number(words_.size() - 1, "tolerance");
            if (tolerance < 0.0) {
                problem_.Set("a tolerance is 0 or more, not " + words_.back().text);
            }
            // Shrinks only this object's view, not the line's words. Call this before Expect,
            // which would otherwise count the two tolerance words as well.
            words_ = words_.first(words_.size() - 2);
            return tolerance;
        }
        return InputScript::kDefaultTolerance;
    }

private:
    std::span<const Word> words_;
    std::string usage_;
    Problem& problem_;
};

// The word following a command word that picks its form ("key press", "touch up"...).
template <class Action>
std::optional<Action> PickAction(const Word& word,
                                 std::initializer_list<std::pair<std::string_view, Action>> actions,
                                 std::string_view command, Problem& problem) {
    std::string choices;
    // The names are gathered while searching, so that a failed search can list every choice. For
    // "key push" the list reads press, release, tap, hold.
    for (const auto& [name, action] : actions) {
        if (IsKeyword(word, name)) {
            return action;
        }
        choices += (choices.empty() ? "" : ", ") + std::string(name);
    }
    problem.Set(Quoted(word.text) + " is not a form of \"" + std::string(command) + "\" (" + choices + ")");
    return std::nullopt;
}

// The word must be bare and known to KeyIdFromName. After a failure the returned key means
// nothing, because the problem that was set makes ParseLine drop the line.
KeyId ToKey(const Word& word, Problem& problem) {
    KeyId key = KeyId::A;
    if (word.quoted || !KeyIdFromName(word.text, key)) {
        problem.Set("unknown key " + Quoted(word.text) +
                    " (keys are named as in KeyId: W, Space, Alpha1, UpArrow, LeftShift, Mouse0...)");
    }
    return key;
}

// The form of the word decides the type: quotes give a string, bare true or false a bool, and
// anything else has to be a number. Quotes are tested first, so "12" stays a text while 12 becomes
// a double.
InputScript::Value ToValue(const Word& word, Problem& problem) {
    if (word.quoted) {
        return word.text;
    }
    if (word.text == "true" || word.text == "false") {
        return word.text == "true";
    }
    if (const std::optional<double> number = ToNumber(word)) {
        return *number;
    }
    problem.Set(Quoted(word.text) + " is not a number, true, false or a quoted text");
    // A placeholder only; the problem just set keeps it from reaching the script.
    return false;
}

using Parsed = std::optional<InputScript::Command>;

// Takes the words after "key". The first one picks the action, and the action decides how many
// words must follow.
Parsed ParseKey(std::span<const Word> rest, Problem& problem) {
    using Action = InputScript::KeyAction;
    if (rest.empty()) {
        problem.Set("too few words; write key press|release|tap KEY, or key hold KEY for SECONDS");
        return std::nullopt;
    }
    const std::optional<Action> action = PickAction<Action>(rest[0],
                                                            {{"press", Action::Press},
                                                             {"release", Action::Release},
                                                             {"tap", Action::Tap},
                                                             {"hold", Action::Hold}},
                                                            "key", problem);
    if (!action) {
        return std::nullopt;
    }
    InputScript::Key key;
    key.action = *action;
    if (*action == Action::Hold) {
        // The action word is cut off, so "key hold Space for 0.5" is read as Space at 0, for at 1
        // and 0.5 at 2.
        const Arguments args(rest.subspan(1), "key hold KEY for SECONDS", problem);
        if (!args.Expect(3)) {
            return std::nullopt;
        }
        key.key = ToKey(args[0], problem);
        args.Keyword(1, "for");
        key.seconds = args.Seconds(2);
    } else {
        // The usage text repeats the action the user wrote, so a wrong count after "key tap" is
        // answered with "key tap KEY". The seconds stay 0 for these forms.
        const Arguments args(rest.subspan(1), "key " + rest[0].text + " KEY", problem);
        if (!args.Expect(1)) {
            return std::nullopt;
        }
        key.key = ToKey(args[0], problem);
    }
    return key;
}

// Takes the words after "touch". Down and move need a finger id and two coordinates; up and cancel
// need the id alone and leave the position at its default.
Parsed ParseTouch(std::span<const Word> rest, Problem& problem) {
    using Action = InputScript::TouchAction;
    if (rest.empty()) {
        problem.Set("too few words; write touch down|move ID X Y, or touch up|cancel ID");
        return std::nullopt;
    }
    const std::optional<Action> action = PickAction<Action>(
        rest[0],
        {{"down", Action::Down}, {"move", Action::Move}, {"up", Action::Up}, {"cancel", Action::Cancel}},
        "touch", problem);
    if (!action) {
        return std::nullopt;
    }
    InputScript::Touch touch;
    touch.action = *action;
    const bool placed = touch.action == Action::Down || touch.action == Action::Move;
    const Arguments args(rest.subspan(1), "touch " + rest[0].text + (placed ? " ID X Y" : " ID"), problem);
    // Must come before the reads below, as they index up to word 2 without checking the count.
    if (!args.Expect(placed ? 3 : 1)) {
        return std::nullopt;
    }
    touch.fingerId = args.Integer(0, "finger id");
    if (placed) {
        touch.position = Vec2(args.Float(1, "pixels"), args.Float(2, "pixels"));
    }
    return touch;
}

Parsed ParseTilt(std::span<const Word> rest, Problem& problem) {
    InputScript::Tilt tilt;
    // The returned acceleration is left empty, which stands for no sensor. That differs from "tilt
    // 0 0 0", a sensor that is present and reads zero.
    if (rest.size() == 1 && IsKeyword(rest[0], "none")) {
        return tilt;
    }
    const Arguments args(rest, "tilt X Y Z, or tilt none", problem);
    if (!args.Expect(3)) {
        return std::nullopt;
    }
    tilt.acceleration = Vec3(args.Float(0, "g"), args.Float(1, "g"), args.Float(2, "g"));
    return tilt;
}

// Takes the words after "mouse". Only the member that belongs to the chosen action is filled in;
// the other one keeps its default.
Parsed ParseMouse(std::span<const Word> rest, Problem& problem) {
    using Action = InputScript::Mouse::Action;
    if (rest.empty()) {
        problem.Set("too few words; write mouse move X Y, or mouse scroll DY");
        return std::nullopt;
    }
    const std::optional<Action> action =
        PickAction<Action>(rest[0], {{"move", Action::Move}, {"scroll", Action::Scroll}}, "mouse", problem);
    if (!action) {
        return std::nullopt;
    }
    InputScript::Mouse mouse;
    mouse.action = *action;
    if (mouse.action == Action::Move) {
        const Arguments args(rest.subspan(1), "mouse move X Y", problem);
        if (!args.Expect(2)) {
            return std::nullopt;
        }
        mouse.position = Vec2(args.Float(0, "pixels"), args.Float(1, "pixels"));
    } else {
        const Arguments args(rest.subspan(1), "mouse scroll DY", problem);
        if (!args.Expect(1)) {
            return std::nullopt;
        }
        mouse.scroll = args.Float(0, "scroll");
    }
    return mouse;
}

Parsed ParseAds(std::span<const Word> rest, Problem& problem) {
    constexpr const char* kUsage = "ads loaded TYPE... (interstitial, banner, rewarded), or ads loaded none";
    // At least one word has to follow "loaded", so an empty list is an error and having no ads
    // ready must be spelled out as none.
    if (rest.size() < 2 || !IsKeyword(rest[0], "loaded")) {
        problem.Set(std::string("write ") + kUsage);
        return std::nullopt;
    }
    InputScript::AdsLoaded ads;
    // Accepted only as the sole word. In "ads loaded none banner" the loop below meets none and
    // reports it as an unknown type.
    if (rest.size() == 2 && IsKeyword(rest[1], "none")) {
        return ads;
    }
    for (const Word& word : rest.subspan(1)) {
        const std::optional<int> type = PickAction<int>(
            word, {{"interstitial", AdType::Interstitial}, {"banner", AdType::Banner}, {"rewarded", AdType::RewardedVideo}},
            "ads loaded", problem);
        if (!type) {
            return std::nullopt;
        }
        // The types are flags joined with OR, so their order does not matter and naming one twice
        // changes nothing.
        ads.types |= *type;
    }
    return ads;
}

// Takes the words after "expect store". The kind decides the number of words and how the value is
// read; for "absent" there is no value, and the member keeps its default.
Parsed ParseExpectStore(std::span<const Word> rest, Problem& problem) {
    using Kind = InputScript::StoreKind;
    if (rest.empty()) {
        problem.Set(
            "too few words; write expect store int|float|string KEY VALUE, or expect store absent KEY");
        return std::nullopt;
    }
    const std::optional<Kind> kind = PickAction<Kind>(
        rest[0],
        {{"int", Kind::Int}, {"float", Kind::Float}, {"string", Kind::String}, {"absent", Kind::Absent}},
        "expect store", problem);
    if (!kind) {
        return std::nullopt;
    }
    InputScript::ExpectStore expect;
    expect.kind = *kind;
    const std::string form = "expect store " + rest[0].text;
    Arguments args(rest.subspan(1), form + (expect.kind == Kind::Absent ? " KEY" : " KEY VALUE"), problem);
    // Only floats take a tolerance. After "int" or "string" a trailing "within 1" stays in the
    // word list and fails the count below.
    if (expect.kind == Kind::Float) {
        expect.tolerance = args.TakeTolerance();
    }
    if (!args.Expect(expect.kind == Kind::Absent ? 1 : 2)) {
        return std::nullopt;
    }
    expect.key = args[0].text;
    switch (expect.kind) {
    case Kind::Int: {
        const double value = args.Number(1, "an integer");
        // Integers are read as doubles, so 5.0 passes as 5 while 2.5 differs from its floor and
        // fails. The limit turns away numbers too large for a 32-bit int, such as 3000000000.
        if (value != std::floor(value) || std::fabs(value) > 2147483647.0) {
            problem.Set(Quoted(args[1].text) + " is not an integer");
        }
        expect.value = value;
        break;
    }
    case Kind::Float:
        expect.value = args.Number(1, "a float");
        break;
    case Kind::String:
        // The text is taken with or without quotes, so a bare 12 is compared as the text "12".
        expect.value = args[1].text;
        break;
    case Kind::Absent:
        break;
    }
    return expect;
}

// Splits "Type.field" or "Type.field.member..." and checks that the type, the field and each
// member exist. Registered type names may hold dots of their own (a namespace); field and member
// names never do, so the type is the longest dotted prefix that names a component type.
bool SplitFieldPath(const std::string& text, InputScript::ExpectField& expect, Problem& problem) {
    const std::size_t lastDot = text.rfind('.');
    // There must be something on both sides of the last dot. This also ensures that at least one
    // name follows the type, which names.front() relies on below.
    if (lastDot == std::string::npos || lastDot == 0 || lastDot + 1 == text.size()) {
        problem.Set(Quoted(text) + " is not Type.field (a component type and one of its fields)");
        return false;
    }
    const TypeInfo* type = nullptr;
    std::size_t typeEnd = lastDot;
    // Tries the longest prefix first. For "Game.Car.speed.x" it asks for Game.Car.speed, then
    // Game.Car; if that is a component type, speed is the field and x its member. The test for dot
    // > 0 matters: at 0, dot - 1 would wrap round to npos, the search would begin again at the end
    // of the text, and the loop would not finish.
    for (std::size_t dot = lastDot; dot != std::string::npos && dot > 0; dot = text.rfind('.', dot - 1)) {
        const TypeInfo* candidate = ComponentRegistry::Instance().Find(text.substr(0, dot));
        if (candidate != nullptr && candidate->isComponent) {
            type = candidate;
            typeEnd = dot;
            break;
        }
    }
    if (type == nullptr) {
        problem.Set("no component type " + Quoted(text.substr(0, lastDot)) + " is registered");
        return false;
    }
    expect.typeName = text.substr(0, typeEnd);
    std::vector<std::string> names;
    // Cuts the rest at each dot; setting start past the end of the text finishes the loop after
    // the last name. Two dots in a row produce an empty name, which the member check further down
    // refuses.
    for (std::size_t start = typeEnd + 1; start <= text.size();) {
        const std::size_t dot = text.find('.', start);
        names.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        start = dot == std::string::npos ? text.size() + 1 : dot + 1;
    }
    expect.fieldName = names.front();
    expect.members.assign(names.begin() + 1, names.end());
    const FieldInfo* field = type->FindField(expect.fieldName);
    // State is looked up only when no field has the name and no member follows. "Type.state.x"
    // therefore falls through to the missing-field error.
    if (field == nullptr && expect.members.empty() && type->FindState(expect.fieldName) != nullptr) {
        return true; // read-only state, a plain value
    }
    if (field == nullptr) {
        problem.Set("the component type " + Quoted(expect.typeName) + " has no field " + Quoted(expect.fieldName));
        return false;
    }
    // Each member must be a field of the record that the step before holds, or a component of a
    // vector (x, y and for 3-vectors z) or of a rotation (x, y, z, w), which ends the path.
    std::string owner = expect.typeName + "." + expect.fieldName;
    // Walks down one member per pass, with field moving to the member just found and owner growing
    // along with it for the messages. Without members the loop does not run and the field itself
    // is the target.
    for (std::size_t i = 0; i < expect.members.size(); ++i) {
        const std::string& member = expect.members[i];
        const std::string held = field != nullptr ? field->ops->TypeName() : std::string();
        if (held == "2-vector" || held == "3-vector" || held == "rotation") {
            const bool rotation = held == "rotation";
            const bool component = member == "x" || member == "y" || (held != "2-vector" && member == "z") ||
                                   (rotation && member == "w");
            // A vector component is a plain number, so nothing may follow it: "Type.position.x"
            // passes if position is a vector, and "Type.position.x.y" does not.
            if (!component || i + 1 != expect.members.size()) {
                problem.Set("the " + held + " " + Quoted(owner) + " has the members x, y" +
                            (rotation ? ", z, w" : held == "3-vector" ? ", z" : "") + " only");
                return false;
            }
            break;
        }
        const TypeInfo* record = field != nullptr ? ComponentRegistry::Instance().Find(held) : nullptr;
        // Components and assets are registered types too, but a path may not lead through them,
        // only through plain records that have fields.
        if (record == nullptr || record->isComponent || record->isAsset || record->fields.empty()) {
            problem.Set(Quoted(owner) + " is not a record with members");
            return false;
        }
        field = record->FindField(member);
        if (field == nullptr || member.empty()) {
            problem.Set("the record " + Quoted(owner) + " has no member " + Quoted(member));
            return false;
        }
        owner += "." + member;
    }
    return true;
}

// Takes its Arguments by value because TakeTolerance shortens them. Once the tolerance is off,
// exactly the path, the field path and the value must remain.
Parsed ParseExpectField(Arguments args, Problem& problem) {
    InputScript::ExpectField expect;
    expect.tolerance = args.TakeTolerance();
    if (!args.Expect(3)) {
        return std::nullopt;
    }
    expect.path = args[0].text;
    if (!SplitFieldPath(args[1].text, expect, problem)) {
        return std::nullopt;
    }
    // The value's type comes from how it is written and is not compared here with the type of the
    // field.
    expect.value = ToValue(args[2], problem);
    return expect;
}

// After a wrong word the result is of no use, since the problem set here drops the line.
bool ToBool(const Word& word, std::string_view command, Problem& problem) {
    if (!IsKeyword(word, "true") && !IsKeyword(word, "false")) {
        problem.Set(std::string(command) + " takes true or false, not " + Quoted(word.text));
    }
    return word.text == "true";
}

// Needs no Problem parameter, because all its checks go through args, which already refers to the
// line's problem. The seven words are path, slot, property and four colour channels.
Parsed ParseExpectMaterial(Arguments args) {
    InputScript::ExpectMaterial expect;
    expect.tolerance = args.TakeTolerance();
    if (!args.Expect(7)) {
        return std::nullopt;
    }
    expect.path = args[0].text;
    expect.slot = args.Integer(1, "material slot");
    expect.property = args[2].text;
    expect.colour = Colour(args.Float(3, "red"), args.Float(4, "green"), args.Float(5, "blue"), args.Float(6, "alpha"));
    return expect;
}

Parsed ParseExpectKeyword(const Arguments& args, Problem& problem) {
    if (!args.Expect(4)) {
        return std::nullopt;
    }
    InputScript::ExpectKeyword expect;
    expect.path = args[0].text;
    expect.slot = args.Integer(1, "material slot");
    expect.keyword = args[2].text;
    expect.enabled = ToBool(args[3], "expect keyword", problem);
    return expect;
}

// Takes the words after "expect". The short forms are read in place and the longer ones have a
// parser of their own; each of them checks the word count before it reads a word.
Parsed ParseExpect(std::span<const Word> rest, Problem& problem) {
    if (rest.empty()) {
        problem.Set("too few words; write expect text|active|missing|store|log|position|field|material|keyword ...");
        return std::nullopt;
    }
    const Word& kind = rest[0];
    const std::span<const Word> tail = rest.subspan(1);
    if (IsKeyword(kind, "text")) {
        const Arguments args(tail, "expect text PATH \"TEXT\"", problem);
        // The Parsed wrapper gives both branches of the conditional a common type; a bare
        // ExpectText and nullopt have none, and the line would not compile.
        return args.Expect(2) ? Parsed(InputScript::ExpectText{args[0].text, args[1].text}) : std::nullopt;
    }
    if (IsKeyword(kind, "active")) {
        const Arguments args(tail, "expect active PATH true|false", problem);
        if (!args.Expect(2)) {
            return std::nullopt;
        }
        return InputScript::ExpectActive{args[0].text, ToBool(args[1], "expect active", problem)};
    }
    if (IsKeyword(kind, "missing")) {
        const Arguments args(tail, "expect missing PATH", problem);
        return args.Expect(1) ? Parsed(InputScript::ExpectMissing{args[0].text}) : std::nullopt;
    }
    if (IsKeyword(kind, "store")) {
        return ParseExpectStore(tail, problem);
    }
    if (IsKeyword(kind, "log")) {
        // Only a bare contains selects the substring form. With quotes, expect log "contains"
        // looks for a log line that reads exactly that.
        const bool substring = !tail.empty() && IsKeyword(tail[0], "contains");
        const Arguments args(substring ? tail.subspan(1) : tail,
                             substring ? "expect log contains \"TEXT\"" : "expect log \"TEXT\"", problem);
        return args.Expect(1) ? Parsed(InputScript::ExpectLog{args[0].text, substring}) : std::nullopt;
    }
    if (IsKeyword(kind, "position")) {
        Arguments args(tail, "expect position PATH X Y Z [within TOLERANCE]", problem);
        InputScript::ExpectPosition expect;
        // Taken off before the count, so that a path and three coordinates are left whether or not
        // a tolerance was written.
        expect.tolerance = args.TakeTolerance();
        if (!args.Expect(4)) {
            return std::nullopt;
        }
        expect.path = args[0].text;
        expect.position = Vec3(args.Float(1, "x"), args.Float(2, "y"), args.Float(3, "z"));
        return expect;
    }
    if (IsKeyword(kind, "field")) {
        return ParseExpectField(
            Arguments(tail, "expect field PATH Type.field VALUE [within TOLERANCE]", problem), problem);
    }
    if (IsKeyword(kind, "material")) {
        return ParseExpectMaterial(
            Arguments(tail, "expect material PATH SLOT PROPERTY R G B A [within TOLERANCE]", problem));
    }
    if (IsKeyword(kind, "keyword")) {
        return ParseExpectKeyword(Arguments(tail, "expect keyword PATH SLOT KEYWORD true|false", problem), problem);
    }
    problem.Set("unknown expectation " + Quoted(kind.text) +
                " (text, active, missing, store, log, position, field, material or keyword)");
    return std::nullopt;
}

// Needs at least one word, which ParseLine ensures. A returned command may still hold placeholder
// values, so the caller has to check the problem as well as the result.
Parsed ParseCommand(std::span<const Word> words, Problem& problem) {
    const Word& command = words[0];
    const std::span<const Word> rest = words.subspan(1);
    if (IsKeyword(command, "tap")) {
        const Arguments args(rest, "tap PATH", problem);
        return args.Expect(1) ? Parsed(InputScript::Tap{args[0].text}) : std::nullopt;
    }
    if (IsKeyword(command, "hold")) {
        const Arguments args(rest, "hold PATH for SECONDS", problem);
        if (!args.Expect(3)) {
            return std::nullopt;
        }
        args.Keyword(1, "for");
        // The command copies its strings out of the words, which live only as long as the line is
        // being parsed.
        return InputScript::Hold{args[0].text, args.Seconds(2)};
    }
    if (IsKeyword(command, "drag")) {
        const Arguments args(rest, "drag PATH by DX DY over SECONDS", problem);
        if (!args.Expect(6)) {
            return std::nullopt;
        }
        args.Keyword(1, "by");
        args.Keyword(4, "over");
        return InputScript::Drag{args[0].text, Vec2(args.Float(2, "pixels"), args.Float(3, "pixels")),
                                 args.Seconds(5)};
    }
    if (IsKeyword(command, "key")) {
        return ParseKey(rest, problem);
    }
    if (IsKeyword(command, "touch")) {
        return ParseTouch(rest, problem);
    }
    if (IsKeyword(command, "tilt")) {
        return ParseTilt(rest, problem);
    }
    if (IsKeyword(command, "mouse")) {
        return ParseMouse(rest, problem);
    }
    if (IsKeyword(command, "ads")) {
        return ParseAds(rest, problem);
    }
    if (IsKeyword(command, "expect")) {
        return ParseExpect(rest, problem);
    }
    // The list includes at and wait, although ParseLine handles those two before this function is
    // called, because they are valid at the start of a line.
    problem.Set("unknown command " + Quoted(command.text) +
                " (at, wait, tap, hold, drag, key, touch, tilt, mouse, ads or expect)");
    return std::nullopt;
}

// Reads one line into `lines`: a command at the current time, a wait that moves the time on, or
// nothing (blank or comment). `now` is the script's current time.
void ParseLine(std::string_view raw, int number, double& now, std::vector<InputScript::Line>& lines,
               double& endTime, Problem& problem) {
    std::string lineText;
    const std::vector<Word> words = SplitWords(raw, lineText, problem);
    if (words.empty() || problem.Any()) {
        return;
    }
    // A view into words, so that the "at T" prefix can be cut off below without copying.
    std::span<const Word> command(words);
    if (IsKeyword(command[0], "wait")) {
        const Arguments args(command.subspan(1), "wait SECONDS", problem);
        if (!args.Expect(1)) {
            return;
        }
        const double seconds = args.Number(0, "seconds");
        if (seconds < 0.0) {
            problem.Set("wait cannot go back in time (" + args[0].text + " seconds)");
        }
        // A number that could not be read comes back as 0 and passes the test above, so the
        // problem has to be checked before the time moves on.
        if (!problem.Any()) {
            now += seconds;
            // A wait lengthens the script only when it outlasts input still going on. After a 5
            // second hold at time 0, "wait 1" leaves the end at 5, and a further "wait 10" moves
            // it to 11.
            endTime = std::max(endTime, now);
        }
        return;
    }
    double time = now;
    if (IsKeyword(command[0], "at")) {
        if (command.size() < 2) {
            problem.Set("\"at\" needs a time in seconds and a command");
            return;
        }
        // The view holds just the time word, so it is number 0 here, and the count was checked
        // above.
        time = Arguments(command.subspan(1, 1), "at SECONDS COMMAND", problem).Number(0, "seconds");
        if (problem.Any()) {
            return;
        }
        // An equal time is allowed, so several lines can share one moment. Because now starts at 0
        // and does not go down, this also refuses negative times. The order of the branches
        // matters: command[2] may be read only after the size has been tested.
        if (time < now) {
            problem.Set("at " + command[1].text + " is earlier than the line before (at " +
                        FormatNumber(now) + "); lines go forward in time");
        } else if (command.size() < 3) {
            problem.Set("\"at " + command[1].text + "\" needs a command after it");
        } else if (IsKeyword(command[2], "at") || IsKeyword(command[2], "wait")) {
            problem.Set("\"" + command[2].text + "\" cannot follow \"at\"");
        }
        if (problem.Any()) {
            return;
        }
        command = command.subspan(2);
    }
    Parsed parsed = ParseCommand(command, problem);
    // Both checks are needed: a wrong word count returns nothing, while a bad value returns a
    // command filled with placeholders and sets the problem.
    if (!parsed || problem.Any()) {
        return;
    }
    now = time;
    InputScript::Line line;
    line.number = number;
    line.text = std::move(lineText);
    line.time = time;
    line.command = std::move(*parsed);
    // The largest end so far is kept, since an early hold can outlast the lines after it.
    endTime = std::max(endTime, line.EndTime());
    lines.push_back(std::move(line));
}

} // namespace

// A new kind of expectation has to be added to this list as well as to the Command variant, or its
// lines will count as input.
bool InputScript::Line::IsExpectation() const {
    return std::holds_alternative<ExpectText>(command) || std::holds_alternative<ExpectActive>(command) ||
           std::holds_alternative<ExpectMissing>(command) || std::holds_alternative<ExpectStore>(command) ||
           std::holds_alternative<ExpectLog>(command) || std::holds_alternative<ExpectPosition>(command) ||
           std::holds_alternative<ExpectField>(command) || std::holds_alternative<ExpectMaterial>(command) ||
           std::holds_alternative<ExpectKeyword>(command);
}

// A hold of 0.5 seconds at time 2 ends at 2.5. For keys the action is tested too, as only a key
// hold has a length. Everything else ends at its own time, including a raw touch down, whose lift
// is a line of its own.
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

// Stops at the first bad line and returns nothing, so a caller does not get half a script. The
// error is written only on failure.
std::optional<InputScript> InputScript::Parse(std::string_view text, std::string name, std::string& error) {
    InputScript script;
    script.name_ = std::move(name);
    double now = 0.0;
    int number = 0;
    std::size_t start = 0;
    // The comparison includes the end of the text, so empty text, or text ending in a newline,
    // yields one last empty line, which ParseLine ignores. After a last line without a newline,
    // start is set past the end to leave the loop.
    while (start <= text.size()) {
        const std::size_t newline = text.find('\n', start);
        const std::string_view raw =
            text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        start = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
        ++number;
        // Created anew for each line, as a Problem keeps its first message and cannot be cleared.
        Problem problem;
        ParseLine(raw, number, now, script.lines_, script.endTime_, problem);
        if (problem.Any()) {
            error = PrintableText(script.name_) + ":" + std::to_string(number) + ": " + problem.Message();
            return std::nullopt;
        }
    }
    return script;
}

// The path as given becomes the script's name, so parse errors begin with it in the same way as a
// read error does.
std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    std::string text;
    std::string problem;
    if (!ReadTextFile(file, text, problem)) {
        // Line 0: the file as a whole.
        error = PrintableText(file.string()) + ":0: " + problem;
        return std::nullopt;
    }
    return Parse(text, file.string(), error);
}
