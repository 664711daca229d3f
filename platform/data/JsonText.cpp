/*
 * Parses JSON text into a Json document and reports faults by line and column. ParseJsonText feeds
 * nlohmann's SAX parser into DocumentBuilder, which builds the tree and stops at nesting that is
 * too deep or a number too large; PlaceOf then turns the byte offset of the fault into a place.
 * For a value found wrong after parsing, OffsetOfValue works out its path in the tree by address
 * and lets ValueLocator follow the same text again to where that path leads. This works only while
 * the text and the document still match.
 */
#include "platform/data/JsonText.h"

#include "platform/services/MessageText.h"

#include <cstring>
#include <utility>
#include <variant>
#include <vector>

namespace {

// One step of the way from the top of a document to a value: a member's key or a list's index.
using PathStep = std::variant<std::string, std::size_t>;

// Joins the steps with slashes, so the key "positions", the index 2 and the key "z" give
// "positions/2/z". An empty path stands for the document itself and gets words instead of an empty
// string.
std::string PathText(const std::vector<PathStep>& path) {
    std::string text;
    for (const PathStep& step : path) {
        if (!text.empty()) {
            text += '/';
        }
        if (const auto* key = std::get_if<std::string>(&step)) {
            text += *key;
        } else {
            text += std::to_string(std::get<std::size_t>(step));
        }
    }
    return text.empty() ? std::string("the top level") : PrintableText(text);
}

// Keeps nlohmann's description of a syntax error and drops its prefix ("[json.exception.
// parse_error.101] parse error at line 1, column 6: "), since the place is given separately.
std::string SyntaxErrorText(std::string_view what) {
    // Each part of the prefix is cut only where its mark is found, so a message of another shape
    // passes through whole.
    if (const std::size_t close = what.find("] "); close != std::string_view::npos) {
        what.remove_prefix(close + 2);
    }
    if (what.starts_with("parse error")) {
        if (const std::size_t colon = what.find(": "); colon != std::string_view::npos) {
            what.remove_prefix(colon + 2);
        }
    }
    return PrintableText(what);
}

// Byte offset of the bracket that opens nesting level `depth` (1 = the top level's bracket) in a
// text whose first part is valid JSON up to there.
std::size_t OffsetOfDepth(std::string_view text, std::size_t depth) {
    // Needed because the parser's callbacks for opening brackets carry no offset. For depth 3 in
    // {"a[":[[ the bracket inside the string is passed over, the levels are reached at offsets 0,
    // 6 and 7, and 7 is returned.
    std::size_t level = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++level == depth) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            // Cannot drop below zero, since the brackets are balanced as far as the text is valid.
            --level;
        }
    }
    return text.size();
}

// Builds the document as nlohmann's own parser does, refusing what the game cannot take on the way.
class DocumentBuilder final : public Json::json_sax_t {
public:
    explicit DocumentBuilder(Json& root) : root_(root) {}

    // Add never returns null, so the value callbacks always let parsing go on; only Open and
    // parse_error stop it by returning false.
    bool null() override { return Add(nullptr) != nullptr; }
    bool boolean(bool value) override { return Add(value) != nullptr; }
    bool number_integer(number_integer_t value) override { return Add(value) != nullptr; }
    bool number_unsigned(number_unsigned_t value) override { return Add(value) != nullptr; }
    bool number_float(number_float_t value, const string_t&) override { return Add(value) != nullptr; }
    bool string(string_t& value) override { return Add(std::move(value)) != nullptr; }
    bool binary(binary_t& value) override { return Add(std::move(value)) != nullptr; }
    bool start_object(std::size_t) override { return Open(Json::value_t::object); }
    bool key(string_t& key) override {
        // Creates the member as null, or finds the existing one for a repeated key, whose value is
        // then overwritten: the last duplicate wins. Add stores the value that follows through
        // this pointer.
        member_ = &stack_.back()->operator[](std::move(key));
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::value_t::array); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& exception) override {
        // The parser counts the characters read, so position 6 means the fault is at offset 5. The
        // check keeps a position of 0 from wrapping round.
        errorOffset_ = position > 0 ? position - 1 : 0;
        if (exception.id == 406) { // a number beyond the range of a double: shown where it starts
            // Here the position is the end of the number, so its length is taken off: in [1e999]
            // the position is 6 and the token has 5 characters, which gives offset 1.
            errorOffset_ = position >= token.size() ? position - token.size() : 0;
            errorMessage_ = "a number out of the range of a double at " + PathText(CurrentPath()) + ": " +
                            PrintableText(token, 40);
        } else {
            errorMessage_ = SyntaxErrorText(exception.what());
        }
        return false;
    }

    bool TooDeep() const { return tooDeep_; }
    std::size_t ErrorOffset() const { return errorOffset_; }
    const std::string& ErrorMessage() const { return errorMessage_; }

private:
    template <class Value>
    Json* Add(Value&& value) {
        // With no container open, the value is the whole document.
        if (stack_.empty()) {
            root_ = Json(std::forward<Value>(value));
            return &root_;
        }
        Json& top = *stack_.back();
        if (top.is_array()) {
            auto& items = top.get_ref<Json::array_t&>();
            items.emplace_back(std::forward<Value>(value));
            // The pointer holds until the array grows again, which cannot happen while a container
            // just added to it is still open.
            return &items.back();
        }
        *member_ = Json(std::forward<Value>(value));
        return member_;
    }

    bool Open(Json::value_t type) {
        // Tested before the container is added, so kMaxJsonDepth levels are allowed and the next
        // bracket is refused. The limit also bounds the recursion of FindPath over documents built
        // here.
        if (stack_.size() >= kMaxJsonDepth) {
            tooDeep_ = true;
            errorMessage_ = "lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        // Passing a type to Add makes an empty list or object in its place in the parent. Its
        // address goes on the stack, and later values are added there.
        stack_.push_back(Add(type));
        return true;
    }

    bool Close() {
        stack_.pop_back();
        return true;
    }

    // The path to the value being read when reading stopped.
    std::vector<PathStep> CurrentPath() const {
        std::vector<PathStep> path;
        for (std::size_t i = 0; i < stack_.size(); ++i) {
            const Json& level = *stack_[i];
            const bool innermost = i + 1 == stack_.size();
            if (level.is_array()) {
                const std::size_t size = level.size();
                // The innermost list does not hold the value being read yet, so its size is that
                // value's index; an outer list already holds the open container as its last item.
                // Stopping at the number in {"a":[[1,1e999 gives a/0/1.
                path.emplace_back(innermost ? size : size - 1);
            } else if (!level.empty()) {
                path.emplace_back(level.get_ref<const Json::object_t&>().back().first);
            }
        }
        return path;
    }

    Json& root_;
    // Containers still open, outermost first. Only the last one grows, so the addresses of the
    // ones below it stay valid.
    std::vector<Json*> stack_;
    Json* member_ = nullptr;
    bool tooDeep_ = false;
    // Set by parse_error only; when the nesting is too deep, the offset comes from OffsetOfDepth
    // instead.
    std::size_t errorOffset_ = 0;
    std::string errorMessage_;
};

// The path from `root` to `target`, found by address.
bool FindPath(const Json& root, const Json& target, std::vector<PathStep>& path) {
    // Compares addresses, not contents: the target must be a node inside this tree, and an equal
    // value elsewhere or a copy does not match. On failure the path is left as it was passed in,
    // since each step tried is taken off again.
    if (&root == &target) {
        return true;
    }
    if (root.is_object()) {
        for (const auto& [key, member] : root.get_ref<const Json::object_t&>()) {
            path.emplace_back(key);
            if (FindPath(member, target, path)) {
                return true;
            }
            path.pop_back();
        }
    } else if (root.is_array()) {
        const auto& items = root.get_ref<const Json::array_t&>();
        for (std::size_t i = 0; i < items.size(); ++i) {
            path.emplace_back(i);
            if (FindPath(items[i], target, path)) {
                return true;
            }
            path.pop_back();
        }
    }
    return false;
}

// Reads the text again with nlohmann and follows it token by token, to find where the value at a
// path starts. The text is known to be valid JSON, so the tokens only need to be skipped.
class ValueLocator final : public Json::json_sax_t {
public:
    // Keeps a view of the text and a reference to the path, so both must outlive the locator. The
    // callbacks give no offsets, so cursor_ is moved by hand past every token the parser reports;
    // a callback that failed to move it would put all later offsets out of step.
    ValueLocator(std::string_view text, const std::vector<PathStep>& target) : text_(text), target_(target) {
        if (text_.starts_with("\xEF\xBB\xBF")) {
            // The parser skips a UTF-8 byte order mark without a callback, so the cursor has to
            // start behind its three bytes.
            cursor_ = 3;
        }
    }

    std::optional<std::size_t> Found() const { return found_; }

    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t) override { return Scalar(); }
    bool number_unsigned(number_unsigned_t) override { return Scalar(); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool string(string_t&) override { return Scalar(); }
    bool binary(binary_t&) override { return Scalar(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& key) override {
        SkipString(SkipSeparators());
        // The key arrives with its escapes decoded, as it is in the document, so it can be
        // compared with the path even where the text spells it with escapes.
        frames_.back().key = std::move(key);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // An open container: a list uses the index of its current item, an object the key of its
    // current member.
    struct Frame {
        bool isArray = false;
        std::size_t index = 0;
        std::string key;
    };

    std::size_t SkipSeparators() {
        // Commas and colons can be skipped like blanks because the text is known to be valid. The
        // NUL test is needed since std::strchr also finds the terminator of its own string.
        while (cursor_ < text_.size() && std::strchr(" \t\r\n,:", text_[cursor_]) != nullptr && text_[cursor_] != '\0') {
            ++cursor_;
        }
        return cursor_;
    }

    void SkipString(std::size_t start) {
        std::size_t i = start + 1;
        while (i < text_.size() && text_[i] != '"') {
            i += text_[i] == '\\' ? 2 : 1;
        }
        cursor_ = i + 1;
    }

    // Notes where a value starts when it is the one looked for. Duplicate keys keep the last
    // value, as the parser does.
    void Start(std::size_t offset) {
        // The open containers number as many as the steps to the value, so other depths are ruled
        // out at once. For the path a, 1 in {"a":[5,7]} the 7 is met with key a and index 1 open,
        // and offset 8 is noted. An empty path matches the top-level value.
        if (frames_.size() != target_.size()) {
            return;
        }
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& frame = frames_[i];
            const PathStep& step = target_[i];
            const bool same = frame.isArray ? std::holds_alternative<std::size_t>(step) &&
                                                  std::get<std::size_t>(step) == frame.index
                                            : std::holds_alternative<std::string>(step) &&
                                                  std::get<std::string>(step) == frame.key;
            if (!same) {
                return;
            }
        }
        found_ = offset;
    }

    // Must run once after every complete value, nested containers included, or the indexes of the
    // items after it would be wrong.
    void Next() {
        if (!frames_.empty() && frames_.back().isArray) {
            ++frames_.back().index;
        }
    }

    bool Scalar() {
        const std::size_t start = SkipSeparators();
        Start(start);
        if (text_[start] == '"') {
            SkipString(start);
        } else {
            // These are the characters that numbers, true, false and null are made of, so the run
            // ends at a separator, a closing bracket or the end of the text.
            while (cursor_ < text_.size() && std::strchr("+-.eE0123456789truefalsn", text_[cursor_]) != nullptr &&
                   text_[cursor_] != '\0') {
                ++cursor_;
            }
        }
        Next();
        return true;
    }

    bool Open(bool isArray) {
        const std::size_t start = SkipSeparators();
        // Noted before the new frame is pushed, because the container itself is a value of its
        // parent.
        Start(start);
        cursor_ = start + 1;
        frames_.push_back({isArray, 0, {}});
        return true;
    }

    bool Close() {
        cursor_ = SkipSeparators() + 1;
        // The frame goes first, so that Next advances the list that holds this container and not
        // the container just closed.
        frames_.pop_back();
        Next();
        return true;
    }

    std::string_view text_;
    const std::vector<PathStep>& target_;
    std::vector<Frame> frames_;
    std::size_t cursor_ = 0;
    std::optional<std::size_t> found_;
};

} // namespace

std::string JsonTextError::Format(std::string_view label) const {
    std::string text(label);
    // Without a label the text begins with the line number, as in "1:14: ...".
    if (!text.empty()) {
        text += ':';
    }
    text += std::to_string(line) + ":" + std::to_string(column) + ": " + message;
    return text;
}

JsonTextError PlaceOf(std::string_view text, std::size_t offset) {
    JsonTextError place;
    place.line = 1;
    place.column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++place.column; // continuation bytes of a UTF-8 character are not columns of their own
        }
    }
    return place;
}

bool ParseJsonText(std::string_view text, Json& out, JsonTextError& error) {
    // Refused before parsing because nlohmann's scanner takes a NUL for the end of the input, so
    // whatever follows it could go unnoticed.
    if (const void* nul = std::memchr(text.data(), '\0', text.size()); nul != nullptr) {
        const auto offset = static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
        error = PlaceOf(text, offset);
        error.message = "invalid JSON (a NUL byte)";
        return false;
    }
    // Built in a local document, so that out is unchanged when parsing fails.
    Json document;
    DocumentBuilder builder(document);
    if (!Json::sax_parse(text, &builder)) {
        // The builder knows no offset when it refuses a level, so the first bracket beyond the
        // limit is looked up in the text.
        const std::size_t offset =
            builder.TooDeep() ? OffsetOfDepth(text, kMaxJsonDepth + 1) : builder.ErrorOffset();
        error = PlaceOf(text, offset);
        error.message = "invalid JSON (" + builder.ErrorMessage() + ")";
        return false;
    }
    out = std::move(document);
    return true;
}

// The root must be the document parsed from exactly this text, and the value a node in it; a value
// that is not in the tree gives an empty result.
std::optional<std::size_t> OffsetOfValue(std::string_view text, const Json& root, const Json& value) {
    std::vector<PathStep> path;
    if (!FindPath(root, value, path)) {
        return std::nullopt;
    }
    ValueLocator locator(text, path);
    // The result is not needed, as the locator keeps what it found. Parsing runs on to the end of
    // the text, so with duplicate keys the later value's offset replaces the earlier one.
    Json::sax_parse(text, &locator);
    return locator.Found();
}
