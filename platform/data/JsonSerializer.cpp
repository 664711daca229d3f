/*
 * Turns a record into JSON text and reads such text back, led by the fields its TypeInfo lists.
 * For writing, ToJson runs a Writer that walks the fields and appends to a single string; lists of
 * plain elements go straight from memory, while other fields become a Json value first and are
 * then walked. A path of names and indexes is kept in step with the walk, so that the first bad
 * number or text can be named in a warning once the record is done. For reading, ReadInto parses
 * the whole text with ParseJsonText before it touches the record, then hands each member to the
 * codec of the field with that name.
 */
#include "platform/data/JsonSerializer.h"
#include "platform/data/FieldCodec.h"

#include "platform/core/DiagnosticLog.h"
#include "platform/data/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// nlohmann's own dump cannot be used for the text: it prints the double a float field is held in
// (0.1f becomes 0.10000000149011612), and a stored record must read back bit for bit. So the
// writer walks the value itself and borrows nlohmann only for escaping unusual strings.
class Writer {
public:
    explicit Writer(bool pretty) : pretty_(pretty) {}

    // The record's braces stand at depth 0 and its members at depth 1. A record without fields
    // gives "{}" in both the compact and the indented form.
    void Record(const TypeInfo& type, const void* instance) {
        const std::vector<const FieldInfo*> fields = type.AllFields();
        if (fields.empty()) {
            out_ += "{}";
            return;
        }
        out_ += '{';
        for (std::size_t i = 0; i < fields.size(); ++i) {
            MemberKey(i, fields[i]->name, 1);
            // The step points at the field's name instead of copying it, and it must be pushed
            // before the value is written, because Note reads the path while the value is going
            // out.
            path_.push_back({&fields[i]->name, 0});
            // PlainList decides before it writes anything, so when it returns false the output is
            // untouched and Value can write the field from the start.
            if (!PlainList(*fields[i]->ops, fields[i]->In(instance), 1)) {
                Value(fields[i]->ops->ToJson(fields[i]->In(instance)), 1);
            }
            path_.pop_back();
        }
        Close('}', 0);
    }

    // Warns once per kind of trouble, naming the first place it was met, so that a record full
    // of NaNs gives one line rather than thousands.
    void Report(const TypeInfo& type) const {
        Warn(type, nonFinite_, "not a finite number, written as 0.0");
        Warn(type, invalidUtf8_,
             "text that is not valid UTF-8, written with U+FFFD in place of the bad bytes");
    }

    // Moves the text out, so it is the last call on a Writer that is still to be used for its
    // text.
    std::string Take() { return std::move(out_); }

private:
    // One level of the way to the value being written. The key is borrowed: the string it points
    // to must stay in place until the step is popped.
    struct PathStep {
        const std::string* key = nullptr; // null for a list item
        std::size_t index = 0;
    };

    // Counts one kind of bad value. The path is kept for the first one only, so further ones cost
    // no more than the count.
    struct Trouble {
        std::size_t count = 0;
        std::string firstPath;
    };

    // The depth is that of the line the value starts on: contents go one level deeper and the
    // closing bracket returns to it. An object in a field is written at depth 1, so indented
    // output puts its members after 8 spaces and its closing brace after 4.
    void Value(const Json& value, int depth) {
        switch (value.type()) {
        case Json::value_t::object: {
            const auto& members = value.get_ref<const Json::object_t&>();
            if (members.empty()) {
                out_ += "{}";
                return;
            }
            out_ += '{';
            std::size_t i = 0;
            for (const auto& [key, member] : members) {
                MemberKey(i++, key, depth + 1);
                path_.push_back({&key, 0});
                Value(member, depth + 1);
                path_.pop_back();
            }
            Close('}', depth);
            return;
        }
        case Json::value_t::array: {
            const auto& items = value.get_ref<const Json::array_t&>();
            if (items.empty()) {
                out_ += "[]";
                return;
            }
            out_ += '[';
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i > 0) {
                    out_ += ',';
                }
                NewLine(depth + 1);
                path_.push_back({nullptr, i});
                Value(items[i], depth + 1);
                path_.pop_back();
            }
            Close(']', depth);
            return;
        }
        case Json::value_t::string:
            String(value.get_ref<const std::string&>());
            return;
        case Json::value_t::boolean:
            out_ += value.get<bool>() ? "true" : "false";
            return;
        case Json::value_t::number_integer:
            Integer(value.get<std::int64_t>());
            return;
        // Unsigned values are fetched separately because those above the signed range would
        // change: 18446744073709551615 taken as std::int64_t would print as -1.
        case Json::value_t::number_unsigned:
            Integer(value.get<std::uint64_t>());
            return;
        case Json::value_t::number_float:
            Number(value.get<double>());
            return;
        case Json::value_t::null:
        case Json::value_t::binary:    // no field codec makes one
        case Json::value_t::discarded: // nor this
            out_ += "null";
            return;
        }
    }

    // Lists of vectors, rotations, floats and strings are written straight from the field, in the
    // same form as through a Json value: a save of thousands of poses would otherwise build a Json
    // value for every number first. False for any other field.
    bool PlainList(const FieldOps& ops, const void* list, int depth) {
        enum class Kind { Vector3, Rotation4, Float, Text };
        Kind kind = Kind::Float;
        if (ops.element == nullptr) {
            return false;
        } else if (ops.element == FieldTraits<Vec3>::Ops()) {
            kind = Kind::Vector3;
        } else if (ops.element == FieldTraits<Rotation>::Ops()) {
            kind = Kind::Rotation4;
        } else if (ops.element == FieldTraits<float>::Ops()) {
            kind = Kind::Float;
        } else if (ops.element == FieldTraits<std::string>::Ops()) {
            kind = Kind::Text;
        } else {
            return false;
        }
        // The item accessor is called with a non-const list; the items are only read here.
        void* items = const_cast<void*>(list);
        const std::size_t count = ops.size(list);
        if (count == 0) {
            out_ += "[]";
            return true;
        }
        out_ += '[';
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) {
                out_ += ',';
            }
            NewLine(depth + 1);
            path_.push_back({nullptr, i});
            const void* item = ops.item(items, i);
            switch (kind) {
            case Kind::Vector3: {
                const Vec3& v = *static_cast<const Vec3*>(item);
                const float values[3] = {v.x, v.y, v.z};
                // The item's own line is at depth + 1. For a list field of a record, called with
                // depth 1, the item's brace is indented by 8 spaces and its "x" by 12.
                Components(values, 3, depth + 1);
                break;
            }
            case Kind::Rotation4: {
                const Rotation& q = *static_cast<const Rotation*>(item);
                // The order must match the names in Components, which pairs values and names by
                // position.
                const float values[4] = {q.x, q.y, q.z, q.w};
                Components(values, 4, depth + 1);
                break;
            }
            case Kind::Float:
                Number(static_cast<double>(*static_cast<const float*>(item)));
                break;
            case Kind::Text:
                String(*static_cast<const std::string*>(item));
                break;
            }
            path_.pop_back();
        }
        Close(']', depth);
        return true;
    }

    void Components(const float* values, int count, int depth) {
        // The names are static strings because path_ keeps pointers to them and MemberKey takes a
        // std::string; there are four, so count may not exceed 4.
        static const std::string kNames[4] = {"x", "y", "z", "w"};
        out_ += '{';
        for (int i = 0; i < count; ++i) {
            MemberKey(static_cast<std::size_t>(i), kNames[i], depth + 1);
            path_.push_back({&kNames[i], 0});
            Number(static_cast<double>(values[i]));
            path_.pop_back();
        }
        Close('}', depth);
    }

    // The comma goes in front of every member but the first, which leaves none after the last.
    // Keys pass through String, so an unusual name is escaped like any other text.
    void MemberKey(std::size_t index, const std::string& key, int depth) {
        if (index > 0) {
            out_ += ',';
        }
        NewLine(depth);
        String(key);
        out_ += pretty_ ? ": " : ":";
    }

    // Writes nothing in compact form, so callers need not ask which form is in use.
    void NewLine(int depth) {
        if (pretty_) {
            out_ += '\n';
            out_.append(static_cast<std::size_t>(depth) * 4, ' ');
        }
    }

    void Close(char bracket, int depth) {
        NewLine(depth);
        out_ += bracket;
    }

    template <class I>
    void Integer(I value) {
        // The longest 64-bit values, such as -9223372036854775808, take 20 characters, so the
        // conversion always fits and its error code needs no check.
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out_.append(buffer, result.ptr);
    }

    void Number(double value) {
        // This test comes first because std::to_chars would write "inf" or "nan", which no JSON
        // reader accepts. Negative infinity becomes 0.0 as well, so its sign is not kept.
        if (!std::isfinite(value)) {
            Note(nonFinite_);
            out_ += "0.0";
            return;
        }
        char buffer[40];
        char* end = nullptr;
        // Every float field arrives here as the double equal to it; print that float's shortest
        // form. Anything else (no codec makes one today) keeps its own shortest double form.
        const bool isFloat = std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()) &&
                             static_cast<double>(static_cast<float>(value)) == value;
        // The range is tested before the cast to float, since converting a double beyond float's
        // range is undefined. The double 1e300 therefore takes the other branch, as does a value
        // such as the double 0.1, which changes on the way through float.
        if (isFloat) {
            end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value)).ptr;
        } else {
            end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        }
        out_.append(buffer, end);
        // A bare "1" or "-0" would read back as a whole number and "-0" would lose its sign.
        if (std::memchr(buffer, '.', static_cast<std::size_t>(end - buffer)) == nullptr &&
            std::memchr(buffer, 'e', static_cast<std::size_t>(end - buffer)) == nullptr) {
            // For example 5 is printed as "5" and becomes "5.0", while "1e-05" and "0.25" already
            // show that they are not whole numbers and stay as they are.
            out_ += ".0";
        }
    }

    // Most of the work is avoided for printable ASCII without quotes or backslashes: it is copied
    // between quotes, with no Json value built for it.
    void String(const std::string& text) {
        bool plain = true;
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') {
                plain = false;
                break;
            }
        }
        if (plain) {
            out_ += '"';
            out_ += text;
            out_ += '"';
            return;
        }
        // Escapes, and UTF-8 that has to be checked: exactly as nlohmann writes them.
        const Json holder = text;
        // The strict dump throws on malformed UTF-8 before anything is appended, so the output
        // holds no half-written string when the second dump replaces the bad bytes. Both keep
        // valid non-ASCII characters unescaped.
        try {
            out_ += holder.dump(-1, ' ', false, Json::error_handler_t::strict);
        } catch (const Json::type_error&) {
            Note(invalidUtf8_);
            out_ += holder.dump(-1, ' ', false, Json::error_handler_t::replace);
        }
    }

    // Must be called while path_ still leads to the bad value. For the z of the third vector in a
    // list named positions, the path reads "positions: item 2: z".
    void Note(Trouble& trouble) {
        if (trouble.count++ > 0) {
            return;
        }
        for (const PathStep& step : path_) {
            if (!trouble.firstPath.empty()) {
                trouble.firstPath += ": ";
            }
            if (step.key != nullptr) {
                trouble.firstPath += *step.key;
            } else {
                trouble.firstPath += "item ";
                trouble.firstPath += std::to_string(step.index);
            }
        }
    }

    static void Warn(const TypeInfo& type, const Trouble& trouble, std::string_view what) {
        if (trouble.count == 0) {
            return;
        }
        std::string line = "JsonSerializer: ";
        line += type.name;
        line += ": ";
        line += trouble.firstPath;
        line += ": ";
        line += what;
        // The total is added only when it says more than the path does: three NaNs in a record end
        // the line with "(3 such values in all)".
        if (trouble.count > 1) {
            line += " (";
            line += std::to_string(trouble.count);
            line += " such values in all)";
        }
        DiagnosticLog::Warning(line);
    }

    std::string out_;
    bool pretty_ = false;
    std::vector<PathStep> path_;
    Trouble nonFinite_;
    Trouble invalidUtf8_;
};

// Always returns false, so that a caller can set the message and leave in one statement. With a
// null error the text is dropped.
bool Fail(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
    return false;
}

} // namespace

std::string JsonSerializer::ToJson(const TypeInfo& type, const void* instance, bool prettyPrint) {
    Writer writer(prettyPrint);
    writer.Record(type, instance);
    // The report has to follow Record, which fills the counts and paths it reads.
    writer.Report(type);
    return writer.Take();
}

bool JsonSerializer::ReadInto(std::string_view text, const TypeInfo& type, void* instance, std::string* error,
                              bool requireEveryMember) {
    if (text.empty()) {
        return Fail(error, "empty text");
    }
    Json json;
    JsonTextError parseError;
    if (!ParseJsonText(text, json, parseError)) {
        return Fail(error, parseError.Format(""));
    }
    if (!json.is_object()) {
        std::string message = "expected an object at the top level, found ";
        message += json.type_name();
        return Fail(error, std::move(message));
    }
    // Checked for all fields before any is read, so a missing member is reported with the instance
    // still untouched. A member holding null counts as present here; whether it fits is left to
    // the field's codec.
    if (requireEveryMember) {
        for (const FieldInfo* field : type.AllFields()) {
            if (!json.contains(field->name)) {
                return Fail(error, "missing member \"" + field->name + '"');
            }
        }
    }
    // The loop goes over the members of the text, not over the fields, which is why a field
    // without a member keeps its value. Members read before a failing one have already been stored
    // in the instance.
    for (const auto& [key, value] : json.get_ref<const Json::object_t&>()) {
        const FieldInfo* field = type.FindField(key);
        if (field == nullptr) {
            continue; // written by a newer build, or a field since removed
        }
        // A new context for each member keeps one field's error text out of the next one's.
        FieldReadContext context;
        context.ignoreUnknownMembers = true;
        if (!field->ops->FromJson(value, field->In(instance), context)) {
            // The codec's message is prefixed with the member's name, so "item 2: z: expected a
            // number, found string" becomes "positions: item 2: z: expected a number, found
            // string".
            std::string message = key;
            message += ": ";
            message += context.error;
            return Fail(error, std::move(message));
        }
    }
    return true;
}
