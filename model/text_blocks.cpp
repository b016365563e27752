// Classification of 64-byte blocks of text, with SSE2, with AVX2 or byte by byte.
#include "model/text_blocks.h"

#include <immintrin.h>

#include <cstring>

static TextBlock classifyScalar(const char* p) {
    TextBlock block = {0, 0, 0, 0};
    for (int i = 0; i < 64; ++i) {
        unsigned char c = static_cast<unsigned char>(p[i]);
        uint64_t bit = uint64_t(1) << i;
        if (c == '\n') block.lineEnds |= bit;
        if (c == ' ' || (c >= '\t' && c <= '\r')) block.spaces |= bit;
        if (c >= '0' && c <= '9') block.digits |= bit;
        if (c == '/') block.slashes |= bit;
    }
    return block;
}

// Bytes from `low` to `low` + `span` are those that, less `low` with wrap-around, are at most
// `span`: the unsigned minimum with `span` leaves exactly them unchanged.
static inline __m128i inRange16(__m128i bytes, char low, char span) {
    __m128i offset = _mm_sub_epi8(bytes, _mm_set1_epi8(low));
    return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(span)), offset);
}

static TextBlock classifySse2(const char* p) {
    TextBlock block = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        __m128i lineEnds = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'));
        __m128i spaces = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')),
                                      inRange16(bytes, '\t', '\r' - '\t'));
        __m128i digits = inRange16(bytes, '0', 9);
        __m128i slashes = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('/'));
        int shift = 16 * i;
        block.lineEnds |= uint64_t(uint16_t(_mm_movemask_epi8(lineEnds))) << shift;
        block.spaces |= uint64_t(uint16_t(_mm_movemask_epi8(spaces))) << shift;
        block.digits |= uint64_t(uint16_t(_mm_movemask_epi8(digits))) << shift;
        block.slashes |= uint64_t(uint16_t(_mm_movemask_epi8(slashes))) << shift;
    }
    return block;
}

__attribute__((target("avx2"))) static inline __m256i inRange32(__m256i bytes, char low,
                                                                 char span) {
    __m256i offset = _mm256_sub_epi8(bytes, _mm256_set1_epi8(low));
    return _mm256_cmpeq_epi8(_mm256_min_epu8(offset, _mm256_set1_epi8(span)), offset);
}

__attribute__((target("avx2"))) static TextBlock classifyAvx2(const char* p) {
    TextBlock block = {0, 0, 0, 0};
    for (int i = 0; i < 2; ++i) {
        __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * i));
        __m256i lineEnds = _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n'));
        __m256i spaces = _mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(' ')),
                                         inRange32(bytes, '\t', '\r' - '\t'));
        __m256i digits = inRange32(bytes, '0', 9);
        __m256i slashes = _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('/'));
        int shift = 32 * i;
        block.lineEnds |= uint64_t(uint32_t(_mm256_movemask_epi8(lineEnds))) << shift;
        block.spaces |= uint64_t(uint32_t(_mm256_movemask_epi8(spaces))) << shift;
        block.digits |= uint64_t(uint32_t(_mm256_movemask_epi8(digits))) << shift;
        block.slashes |= uint64_t(uint32_t(_mm256_movemask_epi8(slashes))) << shift;
    }
    return block;
}

static TextBlockPath detectBestPath() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? TextBlockPath::Avx2 : TextBlockPath::Sse2;
}

// Initialised on first use, so that it is ready for the initialisers of other files too.
TextBlockPath bestTextBlockPath() {
    static const TextBlockPath best = detectBestPath();
    return best;
}

static TextBlock (*classifyFull)(const char* p) =
    bestTextBlockPath() == TextBlockPath::Avx2 ? classifyAvx2 : classifySse2;

TextBlock classifyTextBlock(const char* p, const char* end) {
    if (end - p >= 64) return classifyFull(p);
    // The last bytes of a file are copied next to NUL bytes, which are in no mask.
    char last[64] = {};
    if (end > p) std::memcpy(last, p, static_cast<size_t>(end - p));
    return classifyFull(last);
}

void useTextBlockPath(TextBlockPath path) {
    if (path == TextBlockPath::Avx2 && bestTextBlockPath() != TextBlockPath::Avx2)
        path = TextBlockPath::Sse2;
    textBlockPathInUse = path;
    classifyFull = path == TextBlockPath::Scalar ? classifyScalar
                   : path == TextBlockPath::Sse2 ? classifySse2
                                                 : classifyAvx2;
}
