// Reading model and material text files from memory: whole-file reads, tokens, lines, numbers.
// Shared by the OBJ reader and the material library reader so both read text the same way.
#pragma once

#include <cstddef>
#include <cstdint>

// A whole file in memory, with a NUL after its last byte.
struct TextFile {
    char* bytes;
    size_t size;
};

// Reads the file at `path` in one read. Returns false when it cannot be opened or read.
bool readTextFile(const char* path, TextFile* file);
void releaseTextFile(TextFile* file);

// White space as the C library's isspace knows it.
inline bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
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

inline const char* skipToken(const char* p, const char* end) {
    while (p < end && !isSpace(*p)) ++p;
    return p;
}

// Returns the position just after the next '\n', or `end`.
const char* skipLine(const char* p, const char* end);

// Reads a number as "%f" reads it, starting right at `p` (no white space). Returns the position
// after it with the value stored, bit for bit what "%f" stores, or null when nothing converts.
const char* scanFloat(const char* p, const char* end, float* value);

// Reads an optional sign and decimal digits, saturating far outside the 32-bit range. Returns
// the position after the digits, or null when there are none.
const char* scanInt(const char* p, const char* end, int64_t* value);

// The 1-based line number of position `p` in the text that starts at `begin`.
unsigned lineNumberAt(const char* begin, const char* p);

// Returns a NUL-terminated copy (malloc) of the text from `p` up to and including the line end,
// a "\r\n" line end becoming "\n", and sets `next` to the position after it.
char* copyRestOfLine(const char* p, const char* end, const char** next);

// The name a material statement's rest of line gives: its second word when it has two or more,
// else its first, else the whole text as read. Returns a copy (malloc).
char* nameFromLine(const char* text);
