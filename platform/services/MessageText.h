#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// The longest text a message shows whole; longer ones are cut, with their length.
inline constexpr std::size_t kLongestShownText = 200;

/// A text as one line of a message shows it: valid UTF-8 kept, control characters escaped (`\n`,
/// `\t`, `\x00`), bytes that are not UTF-8 as `\xHH`, and a text
/// longer than `longest` bytes cut at a character with "... (N bytes)" after it.
std::string PrintableText(std::string_view text, std::size_t longest = kLongestShownText);

/// A name or text as messages show it: printable (see PrintableText) inside double quotes, so
/// blanks at its ends stay visible and the message stays on one line.
std::string Quoted(std::string_view text);
