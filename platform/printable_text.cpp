// Escaping control bytes and invalid UTF-8, so that a crafted or binary file cannot send
// control sequences to the terminal through a message that quotes it.
#include "platform/printable_text.h"

#include <algorithm>
#include <cstdint>

// The length of the valid UTF-8 sequence of a printable character at the start of `text`, or 0
// when its first byte must be escaped.
static std::size_t printableSequenceLength(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t first = byte(0);
    if (first < 0x80)
        return first >= 0x20 && first != 0x7f ? 1 : 0;
    // Lead byte, length, and the range of the second byte that rules out overlong forms,
    // surrogates and code points above U+10FFFF.
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xbf;
    if (first >= 0xc2 && first <= 0xdf) {
        length = 2;
        if (first == 0xc2)
            low = 0xa0;  // U+0080 to U+009F are the C1 control characters
    } else if (first >= 0xe0 && first <= 0xef) {
        length = 3;
        if (first == 0xe0)
            low = 0xa0;
        if (first == 0xed)
            high = 0x9f;
    } else if (first >= 0xf0 && first <= 0xf4) {
        length = 4;
        if (first == 0xf0)
            low = 0x90;
        if (first == 0xf4)
            high = 0x8f;
    }
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xbf)
            return 0;
    return length;
}

// Escapes `text` until the printable text reaches `limit` bytes; a longer text ends in "...".
static std::string printablePrefix(std::string_view text, std::size_t limit) {
    static const char digits[] = "0123456789abcdef";
    std::string printable;
    printable.reserve(std::min(text.size(), limit));
    while (!text.empty()) {
        if (printable.size() >= limit)
            return printable + "...";
        std::size_t length = printableSequenceLength(text);
        if (length > 0) {
            printable.append(text.substr(0, length));
        } else {
            const auto byte = static_cast<std::uint8_t>(text[0]);
            printable += "\\x";
            printable += digits[byte >> 4];
            printable += digits[byte & 0xf];
            length = 1;
        }
        text.remove_prefix(length);
    }
    return printable;
}

std::string printableText(std::string_view text) {
    return printablePrefix(text, std::string_view::npos);
}

std::string printableValue(std::string_view text) {
    return printablePrefix(text, printableValueLength);
}
