// Mapping whole files read-only, populated at once: the readers then scan them from memory.
#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// Every empty result points here, and since its size is 0, releaseWholeFile never passes it to
// munmap.
static const char emptyText[1] = "";

bool mapOpenFile(int descriptor, WholeFile* file) {
    *file = {emptyText, 0};
    struct stat status;
    // Pipes, directories and devices are refused here, with `file` already left empty by the line
    // above.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // mmap rejects a length of 0, so an empty regular file succeeds without a mapping.
    if (status.st_size == 0)
        return true;
    const size_t size = static_cast<size_t>(status.st_size);
    void* bytes = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
    if (bytes == MAP_FAILED)
        return false;
    *file = {static_cast<const char*>(bytes), size};
    return true;
}

bool mapWholeFile(const char* path, WholeFile* file) {
    *file = {emptyText, 0};
    const int descriptor = open(path, O_RDONLY);
    if (descriptor < 0)
        return false;
    const bool mapped = mapOpenFile(descriptor, file);
    // A mapping stays valid after its descriptor closes, so closing here on success or failure
    // leaks nothing.
    close(descriptor);
    return mapped;
}

void releaseWholeFile(WholeFile* file) {
    if (file->size)
        munmap(const_cast<char*>(file->bytes), file->size);
    *file = {emptyText, 0};
}
