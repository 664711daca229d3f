#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

using Json = nlohmann::ordered_json;

/// Deepest nesting of lists and objects a JSON text may have (a scene object takes two levels:
/// its "children" list and itself); real data stays far below it.
inline constexpr std::size_t kMaxJsonDepth = 512;

/// Where and why a JSON text was refused: a 1-based line and column (in characters) and what is
/// wrong, on one line.
struct JsonTextError {
    std::size_t line = 0;
    std::size_t column = 0;
    std::string message;

    /// "<label>:<line>:<column>: <message>", or without the label and its colon when it is empty.
    std::string Format(std::string_view label) const;
};

/// Parses a JSON text into `out`. Refuses, with the place and one line: syntax errors, NUL bytes
/// (nlohmann would stop reading at one), nesting deeper than kMaxJsonDepth and numbers outside
/// the range of a double (naming the member path of the number, "objects/0/position/0"). Never
/// throws for any input text.
bool ParseJsonText(std::string_view text, Json& out, JsonTextError& error);

/// The 1-based line and column (in characters) of a byte offset of the text.
JsonTextError PlaceOf(std::string_view text, std::size_t offset);

/// The byte offset at which `value` starts in the text that `root` was parsed from (by
/// ParseJsonText), or empty when `value` is not inside `root`. It walks the text again, so it is
/// meant for error messages.
std::optional<std::size_t> OffsetOfValue(std::string_view text, const Json& root, const Json& value);
