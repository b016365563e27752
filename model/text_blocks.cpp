// Classification of 64-byte blocks of text, with SSE2, with AVX2 or byte by byte.
#include "model/text_blocks.h"

#include "model/shared_text_scanner.h"

#include <immintrin.h>

#include <cstring>

// Byte by byte, with the character tests the scanner uses, so that every path's masks are
// held to them.
static TextBlock classifyScalar(const char* p) {
    TextBlock block = {0, 0, 0, 0};
    for (int i = 0; i < 64; ++i) {
        const char c = p[i];
        uint64_t bit = uint64_t(1) << i;
        if (c == '\n')
            block.lineEnds |= bit;
        if (isSpace(c))
            block.spaces |= bit;
        if (isDigit(c))
            block.digits |= bit;
        if (c == '/')
            block.slashes |= bit;
    }
    return block;
}

static uint64_t lineEndsScalar(const char* p) {
    return classifyScalar(p).lineEnds;
}
static uint64_t spacesScalar(const char* p) {
    return classifyScalar(p).spaces;
}

// Bytes from `low` to `low` + `span` are those that, less `low` with wrap-around, are at most
// `span`: the unsigned minimum with `span` leaves exactly them unchanged.
static inline __m128i inRange16(__m128i bytes, char low, char span) {
    __m128i offset = _mm_sub_epi8(bytes, _mm_set1_epi8(low));
    return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(span)), offset);
}

static inline __m128i spaces16(__m128i bytes) {
    return _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')),
                        inRange16(bytes, '\t', '\r' - '\t'));
}

static inline __m128i load16(const char* p, int i) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
}

// The 16 bits of one comparison, at their place among the 64.
static inline uint64_t bits16(__m128i comparison, int i) {
    return uint64_t(uint16_t(_mm_movemask_epi8(comparison))) << (16 * i);
}

static TextBlock classifySse2(const char* p) {
    TextBlock block = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        __m128i bytes = load16(p, i);
        block.lineEnds |= bits16(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')), i);
        block.spaces |= bits16(spaces16(bytes), i);
        block.digits |= bits16(inRange16(bytes, '0', 9), i);
        block.slashes |= bits16(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('/')), i);
    }
    return block;
}

static uint64_t lineEndsSse2(const char* p) {
    uint64_t lineEnds = 0;
    for (int i = 0; i < 4; ++i)
        lineEnds |= bits16(_mm_cmpeq_epi8(load16(p, i), _mm_set1_epi8('\n')), i);
    return lineEnds;
}

static uint64_t spacesSse2(const char* p) {
    uint64_t spaces = 0;
    for (int i = 0; i < 4; ++i)
        spaces |= bits16(spaces16(load16(p, i)), i);
    return spaces;
}

#define AVX2 __attribute__((target("avx2")))

AVX2 static inline __m256i inRange32(__m256i bytes, char low, char span) {
    __m256i offset = _mm256_sub_epi8(bytes, _mm256_set1_epi8(low));
    return _mm256_cmpeq_epi8(_mm256_min_epu8(offset, _mm256_set1_epi8(span)), offset);
}

AVX2 static inline __m256i spaces32(__m256i bytes) {
    return _mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(' ')),
                           inRange32(bytes, '\t', '\r' - '\t'));
}

AVX2 static inline __m256i load32(const char* p, int i) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * i));
}

AVX2 static inline uint64_t bits32(__m256i comparison, int i) {
    return uint64_t(uint32_t(_mm256_movemask_epi8(comparison))) << (32 * i);
}

AVX2 static TextBlock classifyAvx2(const char* p) {
    TextBlock block = {0, 0, 0, 0};
    for (int i = 0; i < 2; ++i) {
        __m256i bytes = load32(p, i);
        block.lineEnds |= bits32(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n')), i);
        block.spaces |= bits32(spaces32(bytes), i);
        block.digits |= bits32(inRange32(bytes, '0', 9), i);
        block.slashes |= bits32(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('/')), i);
    }
    return block;
}

AVX2 static uint64_t lineEndsAvx2(const char* p) {
    return bits32(_mm256_cmpeq_epi8(load32(p, 0), _mm256_set1_epi8('\n')), 0) |
           bits32(_mm256_cmpeq_epi8(load32(p, 1), _mm256_set1_epi8('\n')), 1);
}

AVX2 static uint64_t spacesAvx2(const char* p) {
    return bits32(spaces32(load32(p, 0)), 0) | bits32(spaces32(load32(p, 1)), 1);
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

// A path's functions, each for 64 readable bytes.
struct Classifiers {
    TextBlock (*all)(const char* p);
    uint64_t (*lineEnds)(const char* p);
    uint64_t (*spaces)(const char* p);
};

static Classifiers classifiersOf(TextBlockPath path) {
    switch (path) {
    case TextBlockPath::Scalar:
        return {classifyScalar, lineEndsScalar, spacesScalar};
    case TextBlockPath::Sse2:
        return {classifySse2, lineEndsSse2, spacesSse2};
    case TextBlockPath::Avx2:
        break;
    }
    return {classifyAvx2, lineEndsAvx2, spacesAvx2};
}

static Classifiers classifiers = classifiersOf(bestTextBlockPath());

// Runs `classify` on the block at `p`; the last bytes of a text are copied next to NUL bytes,
// which are in no mask.
template <typename Masks>
static Masks onBlock(Masks (*classify)(const char*), const char* p, const char* end) {
    if (end - p >= 64)
        return classify(p);
    char last[64] = {};
    if (end > p)
        std::memcpy(last, p, static_cast<size_t>(end - p));
    return classify(last);
}

TextBlock classifyTextBlock(const char* p, const char* end) {
    return onBlock(classifiers.all, p, end);
}

uint64_t lineEndsOfBlock(const char* p, const char* end) {
    return onBlock(classifiers.lineEnds, p, end);
}

uint64_t spacesOfBlock(const char* p, const char* end) {
    return onBlock(classifiers.spaces, p, end);
}

void useTextBlockPath(TextBlockPath path) {
    if (path == TextBlockPath::Avx2 && bestTextBlockPath() != TextBlockPath::Avx2)
        path = TextBlockPath::Sse2;
    textBlockPathInUse = path;
    classifiers = classifiersOf(path);
}
