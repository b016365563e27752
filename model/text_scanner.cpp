// Text scanning for the model and material readers: whole files, line numbers, names from lines.
#include "model/text_scanner.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>

bool readTextFile(const char* path, TextFile* file) {
    // Every failure and an empty file leave `bytes` at this readable empty string with size 0, so
    // callers can scan without a null check; releaseTextFile tells it from a mapping only by the
    // size.
    static const char empty[1] = "";
    file->bytes = empty;
    file->size = 0;
    int descriptor = open(path, O_RDONLY);
    if (descriptor < 0) return false;
    struct stat status;
    // Only regular files are mapped, and their size comes from st_size; a directory or other
    // special file makes the call return false.
    bool ok = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    // An empty regular file is not mapped and reads as empty text, returning true.
    if (ok && status.st_size > 0) {
        void* bytes = mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ,
                           MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
        ok = bytes != MAP_FAILED;
        if (ok) {
            file->bytes = static_cast<const char*>(bytes);
            file->size = static_cast<size_t>(status.st_size);
        }
    }
    // The mapping stays valid after its descriptor is closed.
    close(descriptor);
    return ok;
}

void releaseTextFile(TextFile* file) {
    if (file->size) munmap(const_cast<char*>(file->bytes), file->size);
    file->size = 0;
}

unsigned lineNumberAt(const char* begin, const char* p) {
    unsigned line = 1;
    for (const char* s = begin; (s = static_cast<const char*>(
                                     std::memchr(s, '\n', static_cast<size_t>(p - s))));
         ++s)
        ++line;
    return line;
}

char* copyRestOfLine(const char* p, const char* end, const char** next) {
    const char* lineEnd = skipLine(p, end);
    size_t length = static_cast<size_t>(lineEnd - p);
    // For "ab\r\n", length 4 drops to 3, and the '\r' at index 2 is overwritten with '\n', giving
    // "ab\n".
    bool crlf = length >= 2 && lineEnd[-1] == '\n' && lineEnd[-2] == '\r';
    if (crlf) --length;
    char* text = static_cast<char*>(std::malloc(length + 1));
    std::memcpy(text, p, length);
    if (crlf) text[length - 1] = '\n';
    text[length] = '\0';
    *next = lineEnd;
    return text;
}

char* nameFromLine(const char* text) {
    const char* end = text + std::strlen(text);
    const char* first = skipSpace(text, end);
    // Text that is all white space, or empty, comes back whole.
    if (first == end) return strdup(text);
    const char* firstEnd = skipToken(first, end);
    const char* second = skipSpace(firstEnd, end);
    // With one word the word is taken, with more the second: "a b c" gives "b".
    if (second == end) return strndup(first, static_cast<size_t>(firstEnd - first));
    return strndup(second, static_cast<size_t>(skipToken(second, end) - second));
}
