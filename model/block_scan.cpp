// Runs of lines and tokens found a block of 64 bytes at a time.
#include "model/block_scan.h"

#include "model/shared_text_scanner.h"
#include "model/text_blocks.h"

// A large file comes from memory, and the hardware prefetcher does not keep up with a walk over
// it: the text two kilobytes ahead is asked for before the walk gets there.
static void prefetchBeyond(const char* block, const char* end) {
    if (end - block > 2048)
        __builtin_prefetch(block + 2048);
}

// The bits of the bytes of the block at `block` that lie before `end`.
static uint64_t bytesBefore(const char* block, const char* end) {
    return end - block >= 64 ? ~uint64_t(0) : (uint64_t(1) << (end - block)) - 1;
}

const char* skipLinesBeginningWith(const char* p, const char* end, const char* keyword,
                                   size_t length, uint64_t* lines) {
    ++*lines;
    for (const char* block = p; block < end; block += 64) {
        prefetchBeyond(block, end);
        for (uint64_t lineEnds = lineEndsOfBlock(block, end); lineEnds; lineEnds &= lineEnds - 1) {
            const char* next = block + __builtin_ctzll(lineEnds) + 1;
            if (!beginsWithKeyword(next, end, keyword, length))
                return next;
            ++*lines;
        }
    }
    return end;
}

// Ends the face that began at `keyword` with `corners` corners. Returns whether it had three.
static bool endFace(const char* keyword, uint64_t corners, FaceRun* run) {
    if (corners < 3) {
        run->shortFace = keyword;
        return false;
    }
    run->triangles += corners - 2;
    return true;
}

const char* skipFaceRun(const char* keyword, const char* p, const char* end, FaceRun* run) {
    uint64_t corners = 0;
    uint64_t lastByteInToken = 0;  // of the block before; `p` itself is white space
    for (const char* block = p; block < end; block += 64) {
        prefetchBeyond(block, end);
        uint64_t tokenBytes = ~spacesOfBlock(block, end) & bytesBefore(block, end);
        uint64_t starts = tokenBytes & ~(tokenBytes << 1 | lastByteInToken);
        lastByteInToken = tokenBytes >> 63;
        for (; starts; starts &= starts - 1) {
            const char* token = block + __builtin_ctzll(starts);
            if (beginsLikeNumber(token, end)) {
                ++corners;
                continue;
            }
            if (!endFace(keyword, corners, run) || *token != 'f')
                return token;
            keyword = token;
            corners = 0;
        }
    }
    endFace(keyword, corners, run);
    return end;
}
