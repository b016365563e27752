// Message box stand-in: one line on standard error per box.
#include "platform/message_box.h"

#include <cstdio>

void showMessageBox(const char* text, const char* caption) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
}
