// Large arrays backed by 2 MB pages, so that filling them takes a page fault per 2 MB instead of
// one per 4 KB.
#pragma once

#include <cstddef>

// Asks the kernel to back the 2 MB-aligned part of the `size` bytes at `memory` with huge pages
// as they are first touched. Pages touched already, small arrays and a kernel without
// transparent huge pages keep their 4 KB pages; the contents never change.
void adviseHugePages(void* memory, size_t size);
