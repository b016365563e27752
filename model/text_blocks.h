// Text classified 64 bytes at a time: one bit per byte for line ends, white space, digits and
// slashes, so that the model reader finds where lines, tokens and numbers end with a few bit
// operations instead of a test per byte. SSE2 serves every x86-64 processor and AVX2 the ones
// that have it, chosen when the program starts; a plain loop gives the same masks.
#pragma once

#include <cstddef>
#include <cstdint>

// Bit i of each mask stands for byte i of the block.
struct TextBlock {
    uint64_t lineEnds;  // '\n'
    uint64_t spaces;    // white space as the C library's isspace knows it: ' ', '\t' to '\r'
    uint64_t digits;    // '0' to '9'
    uint64_t slashes;   // '/'
};

enum class TextBlockPath { Scalar, Sse2, Avx2 };

// The masks of the up to 64 bytes from `p` on. Nothing at or after `end` is read: the bytes of a
// shorter block past `end` are in no mask.
TextBlock classifyTextBlock(const char* p, const char* end);

// The fastest path this processor runs; the path in use, which starts as that one; and a way to
// choose another, so that the paths can be compared on the same text.
TextBlockPath bestTextBlockPath();
TextBlockPath textBlockPath();
void useTextBlockPath(TextBlockPath path);
