// Transparent huge pages for the model reader's large arrays.
#include "model/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

void adviseHugePages(void* memory, size_t size) {
    const uintptr_t hugePage = uintptr_t(2) << 20;
    uintptr_t start = (reinterpret_cast<uintptr_t>(memory) + hugePage - 1) & ~(hugePage - 1);
    uintptr_t end = (reinterpret_cast<uintptr_t>(memory) + size) & ~(hugePage - 1);
    // Only advice: where it is refused the array fills as it would have anyway.
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}
