// Reading model and material text files from memory: whole-file reads, tokens, lines, numbers.
// Shared by the OBJ reader and the material library reader so both read text the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// A whole file in memory, mapped read-only.
struct TextFile {
    const char* bytes;
    size_t size;
};

// Maps the file at `path` into memory. Returns false when it cannot be opened or read.
bool readTextFile(const char* path, TextFile* file);
void releaseTextFile(TextFile* file);

// White space as the C library's isspace knows it: ' ' and '\t' to '\r'. One test against a
// 64-bit mask of the characters below 64, without a branch.
inline bool isSpace(char c) {
    const uint64_t spaces = (uint64_t(1) << ' ') | (uint64_t(0x1f) << '\t');
    unsigned u = static_cast<unsigned char>(c);
    return (u < 64) & static_cast<bool>((spaces >> (u & 63)) & 1);
}
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

inline const char* skipSpace(const char* p, const char* end) {
    while (p < end && isSpace(*p)) ++p;
    return p;
}

// Skips white space that stays on the current line (everything but '\n').
inline const char* skipBlanks(const char* p, const char* end) {
    while (p < end && isSpace(*p) && *p != '\n') ++p;
    return p;
}

// The first byte at or after `p` that is ' ' or below, or `end`. Eight bytes are tested at once
// while eight are left.
inline const char* findSpaceOrControl(const char* p, const char* end) {
    for (; end - p >= 8; p += 8) {
        uint64_t word;
        std::memcpy(&word, &*p, sizeof word);
        // A byte below 0x21 sets its top bit when 0x21 is taken from it, unlike a byte that had
        // its top bit set already. A borrow only reaches the bytes after the first one found.
        uint64_t low = (word - 0x2121212121212121u) & ~word & 0x8080808080808080u;
        if (low) return p + __builtin_ctzll(low) / 8;
    }
    while (p < end && static_cast<unsigned char>(*p) > ' ') ++p;
    return p;
}

// Every byte above ' ' belongs to a token; a control byte may or may not be white space.
inline const char* skipToken(const char* p, const char* end) {
    for (;;) {
        p = findSpaceOrControl(p, end);
        if (p >= end || isSpace(*p)) return p;
        ++p;
    }
}

// Returns the position just after the next '\n', or `end`. Most statements that read numbers
// stop right before their line end, which is taken without a search.
inline const char* skipLine(const char* p, const char* end) {
    if (p < end && *p == '\n') return p + 1;
    const void* newline = std::memchr(p, '\n', static_cast<size_t>(end - p));
    return newline ? static_cast<const char*>(newline) + 1 : end;
}

// Reads a number as "%f" reads it, starting right at `p` (no white space). Returns the position
// after it with the value stored, bit for bit what "%f" stores, or null when nothing converts.
const char* scanFloat(const char* p, const char* end, float* value);

// Numbers are read up to eight bytes at a time: the bytes of a word loaded from the text are in
// text order from its lowest byte up.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "digit words need a little-endian CPU");

// How many of the eight bytes of `word`, from its first, are decimal digits: 0 to 8.
inline int leadingDigitCount(uint64_t word) {
    // A digit is a byte 0x30 to 0x39: its high nibble is 3, and stays 3 when 6 is added. A carry
    // out of a byte only disturbs the bytes after it, never the first non-digit.
    const uint64_t highNibbles = 0xF0F0F0F0F0F0F0F0u, threes = 0x3030303030303030u;
    uint64_t nonDigits = ((word & highNibbles) ^ threes) |
                         (((word + 0x0606060606060606u) & highNibbles) ^ threes);
    return nonDigits ? __builtin_ctzll(nonDigits) / 8 : 8;
}

// The value of the first `count` (1 to 7) bytes of `word`, all of them digits.
inline uint32_t leadingDigitsValue(uint64_t word, int count) {
    // The digits' values move to the top bytes, with zero bytes below them standing for leading
    // zeros; then neighbouring digits, pairs and quadruples are combined.
    uint64_t v = (word - 0x3030303030303030u) << (8 * (8 - count));
    v = v * 10 + (v >> 8);
    v = (((v & 0x000000FF000000FFu) * (100 + (uint64_t(1000000) << 32))) +
         (((v >> 16) & 0x000000FF000000FFu) * (1 + (uint64_t(10000) << 32)))) >>
        32;
    return static_cast<uint32_t>(v);
}

// Reads a run of one to seven digits at `p` without a test per byte, when eight bytes are there
// to look at. Returns how many digits it read, storing their value; returns 0, storing nothing,
// when the run is empty, longer, or too near `end`, and must be read byte by byte.
inline int scanShortDigitRun(const char* p, const char* end, uint32_t* value) {
    if (end - p < 8) return 0;
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    int count = leadingDigitCount(word);
    if (count == 0 || count == 8) return 0;
    *value = leadingDigitsValue(word, count);
    return count;
}

// Reads an optional sign and decimal digits, saturating far outside the 32-bit range. Returns
// the position after the digits, or null when there are none.
inline const char* scanInt(const char* p, const char* end, int64_t* value) {
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p >= end || !isDigit(*p)) return nullptr;
    uint32_t digits;
    if (int count = scanShortDigitRun(p, end, &digits)) {
        *value = negative ? -int64_t(digits) : int64_t(digits);
        return p + count;
    }
    // Up to twelve digits stay below the bound, so they are taken without the test.
    int64_t number = 0;
    const char* twelveDigitsEnd = end - p > 12 ? p + 12 : end;
    for (; p < twelveDigitsEnd && isDigit(*p); ++p) number = number * 10 + (*p - '0');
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
