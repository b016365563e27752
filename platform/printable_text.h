// Text from files made safe to print: what a message quotes from a file reaches a terminal.
#pragma once

#include <string>
#include <string_view>

// `text` as it may be printed: valid UTF-8 stays as it is, except control characters (below
// 0x20, 0x7f and U+0080 to U+009F); those and every byte that is not part of valid UTF-8 are
// written as \x and two lower-case hex digits ("\x1b" for an escape byte).
std::string printableText(std::string_view text);

// A value from the command line as a message may quote it: printable as above, and cut after
// `printableValueLength` bytes of printable text, at a character, with "..." after it.
constexpr std::size_t printableValueLength = 60;
std::string printableValue(std::string_view text);
