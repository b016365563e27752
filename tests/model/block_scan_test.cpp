// Runs of lines and of faces found through classified blocks end where a byte-by-byte scan ends
// them, on text whose runs cross the 64-byte blocks and the end of the text.
#include "model/block_scan.h"
#include "model/shared_text_scanner.h"
#include "model/text_blocks.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>

static const TextBlockPath everyPath[] = {TextBlockPath::Scalar, TextBlockPath::Sse2,
                                          TextBlockPath::Avx2};

static std::string pick(std::mt19937_64& random, std::initializer_list<const char*> pieces) {
    // random() % size picks one of the pieces; with two pieces, an odd draw gives the second.
    return *(pieces.begin() + random() % pieces.size());
}

// Face corners and white space, with now and then a face keyword or a token that is neither.
static std::string randomCornerText(std::mt19937_64& random) {
    std::string text;
    // Up to 159 pieces, so some texts are short and others run across several 64-byte blocks.
    for (size_t i = random() % 160; i > 0; --i) {
        // Twenty-nine times in thirty a number-like corner; otherwise a token that does not begin
        // like a number, which ends the face.
        text += random() % 30 ? pick(random, {"12", "-3", "+4", "/", "//", "9/8/7", "0"})
                              : pick(random, {"x", "-", "+", "/1", "v"});
        // One time in twelve a face keyword follows, with or without a line end before it, so the
        // run goes on over several faces.
        if (random() % 12 == 0) text += pick(random, {" f ", "\nf ", "\nface ", " f"});
        // Two times in three nothing is added, so tokens often run together.
        text += random() % 3 ? "" : pick(random, {" ", "  ", "\n", "\r\n", "\t", "\v"});
    }
    return text;
}

// Lines that mostly begin with the keyword, some with another or with none, the last one
// perhaps without its line end.
static std::string randomLineText(std::mt19937_64& random, const std::string& keyword) {
    // The text begins with the keyword; the tests pass its first bytes as the keyword to compare
    // lines against.
    std::string text = keyword + " ";
    for (size_t i = random() % 40; i > 0; --i) {
        text += pick(random, {"1.5", " -2", " 3 4", "", " \t7", "x"});
        text += pick(random, {"\n", "\n", "\r\n", " \n"});
        // One line in twelve begins otherwise, which ends the run there.
        text += random() % 12 ? keyword + pick(random, {" ", "\t", " ", " "})
                              : pick(random, {"vt ", "v", "vn", "f 1", "", "#"});
    }
    return text;
}

static const char* numberTokensByBytes(const char* p, const char* end, uint64_t* tokens) {
    // Counts tokens that begin like numbers, skipping space between them, and returns at the first
    // token that does not.
    for (p = skipSpace(p, end); beginsLikeNumber(p, end); p = skipSpace(skipToken(p, end), end))
        ++*tokens;
    return p;
}

static const char* faceRunByBytes(const char* keyword, const char* p, const char* end,
                                  FaceRun* run) {
    for (;;) {
        uint64_t corners = 0;
        p = numberTokensByBytes(p, end, &corners);
        // A face of fewer than three corners records where its keyword was and ends the run; "f 1
        // 2" gives 2 corners and so a short face.
        if (corners < 3) {
            run->shortFace = keyword;
            return p;
        }
        // A face of n corners counts n - 2 triangles: 5 corners give 3.
        run->triangles += corners - 2;
        // Only the first byte is checked, so "face" continues the run as "f" does; skipToken then
        // steps over the whole keyword.
        if (p >= end || *p != 'f') return p;
        keyword = p;
        p = skipToken(p, end);
    }
}

static const char* keywordLinesByBytes(const char* p, const char* end, const char* keyword,
                                       size_t length, uint64_t* lines) {
    // The first line counts at once, since the caller has already passed its keyword; each later
    // line counts only if it begins with the keyword, which is then stepped over.
    for (++*lines; beginsWithKeyword(p = skipLine(p, end), end, keyword, length); p += length)
        ++*lines;
    return p;
}

class BlockScan : public ::testing::Test {
protected:
    // Puts back the best path, so tests run later are not left on the last path forced here.
    ~BlockScan() override { useTextBlockPath(bestTextBlockPath()); }
};

TEST_F(BlockScan, FaceRunsEndWhereAByteScanEndsThem) {
    // A fixed seed gives the same texts on every run, so a failure repeats.
    std::mt19937_64 random(7);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = "f " + randomCornerText(random);
        const char* begin = text.data();
        const char* end = begin + text.size();
        FaceRun expected = {0, nullptr};
        // begin is the first face's keyword and begin + 1 where its corners start; the byte scan's
        // answer is what each block path must match.
        const char* expectedEnd = faceRunByBytes(begin, begin + 1, end, &expected);
        for (TextBlockPath path : everyPath) {
            useTextBlockPath(path);
            FaceRun run = {0, nullptr};
            const char* runEnd = skipFaceRun(begin, begin + 1, end, &run);
            ASSERT_EQ(run.triangles, expected.triangles) << "\"" << text << "\"";
            ASSERT_EQ(run.shortFace, expected.shortFace) << "\"" << text << "\"";
            ASSERT_EQ(runEnd, expectedEnd) << "\"" << text << "\"";
        }
    }
}

TEST_F(BlockScan, KeywordLineRunsEndWhereAByteScanEndsThem) {
    std::mt19937_64 random(8);
    for (int round = 0; round < 3000; ++round) {
        const std::string keyword = random() % 2 ? "v" : "vn";
        const std::string text = randomLineText(random, keyword);
        const char* begin = text.data();
        const char* end = begin + text.size();
        const char* afterKeyword = begin + keyword.size();
        uint64_t expected = 0;
        const char* expectedEnd =
            keywordLinesByBytes(afterKeyword, end, begin, keyword.size(), &expected);
        for (TextBlockPath path : everyPath) {
            useTextBlockPath(path);
            uint64_t lines = 0;
            const char* runEnd =
                skipLinesBeginningWith(afterKeyword, end, begin, keyword.size(), &lines);
            ASSERT_EQ(lines, expected) << "\"" << text << "\"";
            ASSERT_EQ(runEnd, expectedEnd) << "\"" << text << "\"";
        }
    }
}
