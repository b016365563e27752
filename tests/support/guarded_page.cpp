// A writable page before an unreadable one.
#include "tests/support/guarded_page.h"

#include <sys/mman.h>
#include <unistd.h>

GuardedPage::GuardedPage() : size(static_cast<size_t>(sysconf(_SC_PAGESIZE))) {
    // Both pages are mapped together so the second lies right after the first. Then only the
    // second is made inaccessible.
    void* pages = mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                       -1, 0);
    if (pages == MAP_FAILED) return;
    char* first = static_cast<char*>(pages);
    // If protecting fails, the mapping is released and start stays null, so ready() reports false.
    if (mprotect(first + size, size, PROT_NONE) != 0) {
        munmap(pages, 2 * size);
        return;
    }
    start = first;
    end = first + size;
}

GuardedPage::~GuardedPage() {
    if (start) munmap(start, 2 * size);
}
