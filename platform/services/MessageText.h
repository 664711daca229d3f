#pragma once

#include <string>
#include <string_view>

/// A name or text as messages show it: inside double quotes, so blanks at its ends stay visible.
inline std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append("\"").append(text).append("\"");
    return quoted;
}
