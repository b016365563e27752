// A page of writable memory followed by one that cannot be read, for checks that a scanner reads
// nothing past the end of its text: text that ends at `end` and is read one byte too far crashes.
#pragma once

#include <cstddef>

struct GuardedPage {
    GuardedPage();
    ~GuardedPage();
    GuardedPage(const GuardedPage&) = delete;
    GuardedPage& operator=(const GuardedPage&) = delete;

    bool ready() const { return start != nullptr; }

    char* start = nullptr;  // the writable page; null when the pages could not be had
    char* end = nullptr;    // one past it: the first byte that cannot be read
    size_t size = 0;        // bytes in a page
};
