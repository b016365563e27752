// The shared text scanner's line numbers, rests of lines and names from lines.
#include "model/shared_text_scanner.h"

#include <cstdlib>
#include <cstring>

unsigned lineNumberAt(const char* begin, const char* p) {
    unsigned line = 1;
    for (const char* s = begin;
         (s = static_cast<const char*>(std::memchr(s, '\n', static_cast<size_t>(p - s)))); ++s)
        ++line;
    return line;
}

char* copyRestOfLine(const char* p, const char* end, const char** next) {
    const char* lineEnd = skipLine(p, end);
    size_t length = static_cast<size_t>(lineEnd - p);
    // A "\r\n" end is copied one byte shorter, and its '\r' is overwritten with '\n': "ab\r\n"
    // becomes "ab\n".
    bool crlf = length >= 2 && lineEnd[-1] == '\n' && lineEnd[-2] == '\r';
    if (crlf)
        --length;
    char* text = static_cast<char*>(std::malloc(length + 1));
    std::memcpy(text, p, length);
    if (crlf)
        text[length - 1] = '\n';
    text[length] = '\0';
    *next = lineEnd;
    return text;
}

char* nameFromLine(const char* text) {
    const char* end = text + std::strlen(text);
    const char* first = skipSpace(text, end);
    if (first == end)
        return strdup(text);
    // "usemtl red" gives the second token "red", a lone "red" gives itself, and any name ends at
    // its first white space.
    const char* firstEnd = skipToken(first, end);
    const char* second = skipSpace(firstEnd, end);
    if (second == end)
        return strndup(first, static_cast<size_t>(firstEnd - first));
    return strndup(second, static_cast<size_t>(skipToken(second, end) - second));
}
