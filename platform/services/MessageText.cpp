/*
 * Turns arbitrary bytes into text that stays on one line of a message. PrintableText goes through
 * the input once, copying what is printable, escaping the rest and asking Utf8SequenceLength about
 * each byte from 0x80 up.
 */
#include "platform/services/MessageText.h"

namespace {

// Length of the UTF-8 sequence starting at `at`, or 0 when the bytes there are not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // Leads 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII; a
    // stray continuation byte matches no branch either.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80; // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, and stopping here keeps the loop below
    // from reading past it.
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        // Just the second byte has the narrowed range: E0 80 80 fails because 80 is below A0,
        // while E0 A0 80 passes.
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

void AppendEscapedByte(std::string& out, unsigned char byte) {
    constexpr char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

} // namespace

std::string PrintableText(std::string_view text, std::size_t longest) {
    std::string out;
    out.reserve(text.size() < longest ? text.size() : longest);
    std::size_t i = 0;
    // The limit counts input bytes and is tested only between characters: at 200, a three-byte
    // character starting at 199 is still copied whole.
    while (i < text.size() && i < longest) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                // One byte is escaped and the scan resumes right after it, so E2 followed by "("
                // gives "\xe2(".
                AppendEscapedByte(out, byte);
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (byte) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                AppendEscapedByte(out, byte);
            } else {
                out += static_cast<char>(byte);
            }
            break;
        }
        ++i;
    }
    if (i < text.size()) {
        out += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return out;
}

std::string Quoted(std::string_view text) {
    return "\"" + PrintableText(text) + "\"";
}
