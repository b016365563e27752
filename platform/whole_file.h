// Whole files in memory, mapped read-only: the one way the readers take a file's bytes.
#pragma once

#include <cstddef>

// A regular file's bytes, mapped read-only; an empty file has `size` 0 and `bytes` pointing at
// an empty, NUL-terminated text, so that scanners may read one byte at `bytes` either way.
struct WholeFile {
    const char* bytes;
    size_t size;
};

// Maps the file at `path`. Returns false, with an empty `file`, when it cannot be opened, is not
// a regular file or cannot be mapped.
bool mapWholeFile(const char* path, WholeFile* file);

// Maps the whole of a file already open for reading, whatever its read position; as above.
bool mapOpenFile(int descriptor, WholeFile* file);

// Unmaps a file mapped by mapWholeFile or mapOpenFile and leaves it empty.
void releaseWholeFile(WholeFile* file);
