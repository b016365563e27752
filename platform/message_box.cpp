// Message box stand-in: one line on standard error per box.
#include "platform/message_box.h"

#include "platform/printable_text.h"

#include <cstdio>

// Captions are file names and texts quote them, so both are printed escaped.
void showMessageBox(const char* text, const char* caption) {
    std::fprintf(stderr, "%s: %s\n", printableText(caption).c_str(), printableText(text).c_str());
    std::fflush(stderr);
}
