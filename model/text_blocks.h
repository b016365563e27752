// Text classified 64 bytes at a time: one bit per byte for line ends, white space, digits and
// slashes, so that the model reader finds where lines, tokens and numbers end with a few bit
// operations instead of a test per byte. SSE2 serves every x86-64 processor and AVX2 the ones
// that have it, chosen when the program starts; a plain loop gives the same masks.
#pragma once

#include <emmintrin.h>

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

// One mask of the same bytes, as classifyTextBlock gives it, for walks that need no other:
// without the work of the other three.
uint64_t lineEndsOfBlock(const char* p, const char* end);
uint64_t spacesOfBlock(const char* p, const char* end);

// The digits among the 16 bytes at `p`, which must all be readable: bit i for byte i. SSE2, which
// every x86-64 processor has, serves the number readers that look at one number at a time.
inline uint32_t digitsOf16(const char* p) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i offset = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(9)), offset);
    return static_cast<uint32_t>(_mm_movemask_epi8(digits));
}

// The fastest path this processor runs; the path in use, which starts as that one; and a way to
// choose another, so that the paths can be compared on the same text.
// With the scalar path the number readers leave out their shortcuts through digitsOf16 too.
TextBlockPath bestTextBlockPath();
inline TextBlockPath textBlockPathInUse = bestTextBlockPath();
inline TextBlockPath textBlockPath() {
    return textBlockPathInUse;
}
void useTextBlockPath(TextBlockPath path);
