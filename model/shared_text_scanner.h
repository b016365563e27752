// The text scanner of the model and texture pair: tokens, lines, names and numbers read from a
// file in memory. Both readers of the pair use it, the OBJ reader (model/) and the material
// library reader (texture/), so that they read text the same way. Besides the folders' own
// headers (model/model.h, texture/texture.h) it is the one header that one folder of the pair
// takes from the other; nothing outside the pair includes it.
#pragma once

#include "platform/whole_file.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The bytes that are white space as the C library's isspace knows it: ' ' and '\t' to '\r'.
struct SpaceTable {
    bool isSpace[256];
    constexpr SpaceTable() : isSpace() {
        for (int c = '\t'; c <= '\r'; ++c)
            isSpace[c] = true;
        isSpace[int(' ')] = true;
    }
};
inline constexpr SpaceTable spaceTable;

// One look-up, without a branch: the scanners test nearly every byte of a file with it.
inline bool isSpace(char c) {
    return spaceTable.isSpace[static_cast<unsigned char>(c)];
}
inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// Bytes above ' ': every one belongs to a token.
inline bool isAboveSpace(char c) {
    return static_cast<unsigned char>(c) > ' ';
}

inline const char* skipSpace(const char* p, const char* end) {
    while (p < end && isSpace(*p))
        ++p;
    return p;
}

// Skips white space that stays on the current line (everything but '\n').
inline const char* skipBlanks(const char* p, const char* end) {
    while (p < end && isSpace(*p) && *p != '\n')
        ++p;
    return p;
}

// The first byte at or after `p` that is ' ' or below, or `end`. Eight bytes are tested at once
// while eight are left: the bytes of a word loaded from the text are in text order from its
// lowest byte up.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "text words need a little-endian CPU");
inline const char* findSpaceOrControl(const char* p, const char* end) {
    for (; end - p >= 8; p += 8) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        // A byte below 0x21 sets its top bit when 0x21 is taken from it, unlike a byte that had
        // its top bit set already. A borrow only reaches the bytes after the first one found.
        uint64_t low = (word - 0x2121212121212121u) & ~word & 0x8080808080808080u;
        if (low)
            return p + __builtin_ctzll(low) / 8;
    }
    while (p < end && isAboveSpace(*p))
        ++p;
    return p;
}

// Every byte above ' ' belongs to a token; a control byte may or may not be white space.
inline const char* skipToken(const char* p, const char* end) {
    for (;;) {
        p = findSpaceOrControl(p, end);
        if (p >= end || isSpace(*p))
            return p;
        ++p;
    }
}

// Whether the line at `p` begins with `keyword` (of `length` bytes) followed by white space.
inline bool beginsWithKeyword(const char* p, const char* end, const char* keyword, size_t length) {
    if (static_cast<size_t>(end - p) <= length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (p[i] != keyword[i])
            return false;
    return isSpace(p[length]);
}

// Whether the token at `p` begins like a number: an optional sign, then a digit.
inline bool beginsLikeNumber(const char* p, const char* end) {
    if (p < end && (*p == '+' || *p == '-'))
        ++p;
    return p < end && isDigit(*p);
}

// Returns the position just after the next '\n', or `end`. Most statements that read numbers
// stop right before their line end, which is taken without a search.
inline const char* skipLine(const char* p, const char* end) {
    if (p < end && *p == '\n')
        return p + 1;
    const void* newline = std::memchr(p, '\n', static_cast<size_t>(end - p));
    return newline ? static_cast<const char*>(newline) + 1 : end;
}

// Reads a number as "%f" reads it, starting right at `p` (no white space). Returns the position
// after it with the value stored, bit for bit what "%f" stores, or null when nothing converts.
const char* scanFloat(const char* p, const char* end, float* value);

// Reads an optional sign and decimal digits, saturating far outside the 32-bit range. Returns
// the position after the digits, or null when there are none.
inline const char* scanInt(const char* p, const char* end, int64_t* value) {
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    if (p >= end || !isDigit(*p))
        return nullptr;
    // Up to twelve digits stay below the bound, so they are taken without the test.
    int64_t number = 0;
    const char* twelveDigitsEnd = end - p > 12 ? p + 12 : end;
    for (; p < twelveDigitsEnd && isDigit(*p); ++p)
        number = number * 10 + (*p - '0');
    for (; p < end && isDigit(*p); ++p)
        number = number < (int64_t(1) << 40) ? number * 10 + (*p - '0') : number;
    *value = negative ? -number : number;
    return p;
}

// The 1-based line number of position `p` in the text that starts at `begin`.
unsigned lineNumberAt(const char* begin, const char* p);

// Returns a NUL-terminated copy (malloc) of the text from `p` up to and including the line end,
// a "\r\n" line end becoming "\n", and sets `next` to the position after it.
char* copyRestOfLine(const char* p, const char* end, const char** next);

// The name a material statement's rest of line gives: its second word when it has two or more,
// else its first, else the whole text as read. Returns a copy (malloc).
char* nameFromLine(const char* text);
