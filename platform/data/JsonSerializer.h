#pragma once

#include "platform/core/TypeInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

/// Writes plain records (GARAGE_RECORD) to JSON text and reads them back, field by field as the
/// registry describes them.
///
/// The layout is the one saved records in the preferences store already have, so it must not
/// change: an object whose members are the record's fields in declaration order; vectors as
/// {"x","y"} / {"x","y","z"}, rotations as {"x","y","z","w"}; nested records as nested objects.
///
/// Numbers from float fields are written in the shortest decimal form that reads back to exactly
/// the same float (`0.1`, `1e-05`, `3.4028235e+38`), always with a fraction or an exponent, so
/// whole values read `1.0` and negative zero keeps its sign as `-0.0`. JSON has no infinity or
/// NaN: such a value is written as `0.0` and a warning naming the field goes to DiagnosticLog.
/// Strings are escaped as nlohmann::json escapes them (UTF-8 kept as is); bytes that are not valid
/// UTF-8 are written as U+FFFD, with a warning.
///
/// Reading accepts any valid JSON object: members in any order, any whitespace, `1`, `1.0`,
/// `1e-05` for floats, and vectors as arrays ([x, y, z]) as well as objects. An error text names
/// the member path (`positions: item 2: z: expected a number, found string`) or, for text that
/// is not JSON, the line and column where it went wrong (`1:14: invalid JSON (...)`, as every
/// reader of JSON text reports it; see ParseJsonText).
class JsonSerializer {
public:
    /// Writes the record as JSON text: compact (no whitespace at all) or indented by four spaces.
    template <class R>
    static std::string ToJson(const R& record, bool prettyPrint = false) {
        return ToJson(R::StaticType(), &record, prettyPrint);
    }

    /// Writes the record of the given type at `instance` as JSON text.
    static std::string ToJson(const TypeInfo& type, const void* instance, bool prettyPrint);

    /// Reads members by name into the record; unknown members are ignored and missing ones keep
    /// the record's values; on any error returns false, sets `error` and leaves `record` unchanged.
    template <class R>
    static bool FromJson(std::string_view text, R& record, std::string* error = nullptr) {
        R read = record;
        if (!ReadInto(text, R::StaticType(), &read, error)) {
            return false;
        }
        record = std::move(read);
        return true;
    }

    /// Reads a new record, starting from its defaults; empty when the text does not fit.
    template <class R>
    static std::optional<R> FromJson(std::string_view text, std::string* error = nullptr) {
        std::optional<R> read(std::in_place);
        if (!ReadInto(text, R::StaticType(), &*read, error)) {
            read.reset();
        }
        return read;
    }

    /// As FromJson, and every field of the record must be there as a member: a missing one is
    /// an error naming it (for stored records whose every member was written).
    template <class R>
    static bool FromJsonComplete(std::string_view text, R& record, std::string* error = nullptr) {
        R read = record;
        if (!ReadInto(text, R::StaticType(), &read, error, true)) {
            return false;
        }
        record = std::move(read);
        return true;
    }

private:
    // Reads straight into the instance, which may be left partly read on failure; the public
    // functions read into a copy.
    static bool ReadInto(std::string_view text, const TypeInfo& type, void* instance, std::string* error,
                         bool requireEveryMember = false);
};
