// Runs of lines and tokens found through classified blocks end where a byte-by-byte scan ends
// them, on text whose runs cross the 64-byte blocks and the end of the text.
#include "model/block_scan.h"
#include "model/text_blocks.h"
#include "model/text_scanner.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>

static const TextBlockPath everyPath[] = {TextBlockPath::Scalar, TextBlockPath::Sse2,
                                          TextBlockPath::Avx2};

static std::string pick(std::mt19937_64& random, std::initializer_list<const char*> pieces) {
    return *(pieces.begin() + random() % pieces.size());
}

// Face corners and white space, with now and then a token that is not a number.
static std::string randomCornerText(std::mt19937_64& random) {
    std::string text;
    for (size_t i = random() % 160; i > 0; --i) {
        text += random() % 30 ? pick(random, {"12", "-3", "+4", "/", "//", "9/8/7", "0"})
                              : pick(random, {"x", "-", "+", "f", "/1", "v"});
        text += random() % 3 ? "" : pick(random, {" ", "  ", "\n", "\r\n", "\t", "\v"});
    }
    return text;
}

// Lines that mostly begin with the keyword, some with another or with none, the last one
// perhaps without its line end.
static std::string randomLineText(std::mt19937_64& random, const std::string& keyword) {
    std::string text = keyword + " ";
    for (size_t i = random() % 40; i > 0; --i) {
        text += pick(random, {"1.5", " -2", " 3 4", "", " \t7", "x"});
        text += pick(random, {"\n", "\n", "\r\n", " \n"});
        text += random() % 12 ? keyword + pick(random, {" ", "\t", " ", " "})
                              : pick(random, {"vt ", "v", "vn", "f 1", "", "#"});
    }
    return text;
}

static const char* numberTokensByBytes(const char* p, const char* end, uint64_t* tokens) {
    for (p = skipSpace(p, end); beginsLikeNumber(p, end); p = skipSpace(skipToken(p, end), end))
        ++*tokens;
    return p;
}

static const char* keywordLinesByBytes(const char* p, const char* end, const char* keyword,
                                       size_t length, uint64_t* lines) {
    for (++*lines; beginsWithKeyword(p = skipLine(p, end), end, keyword, length); p += length)
        ++*lines;
    return p;
}

class BlockScan : public ::testing::Test {
protected:
    ~BlockScan() override { useTextBlockPath(bestTextBlockPath()); }
};

TEST_F(BlockScan, NumberTokenRunsEndWhereAByteScanEndsThem) {
    std::mt19937_64 random(7);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = " " + randomCornerText(random);
        const char* end = text.data() + text.size();
        for (size_t at = 0; at < text.size(); at += 1 + random() % 9) {
            if (!isSpace(text[at])) continue;
            uint64_t expected = 0;
            const char* expectedEnd = numberTokensByBytes(text.data() + at, end, &expected);
            for (TextBlockPath path : everyPath) {
                useTextBlockPath(path);
                uint64_t tokens = 0;
                const char* runEnd = skipNumberTokens(text.data() + at, end, &tokens);
                ASSERT_EQ(tokens, expected) << "\"" << text << "\" at " << at;
                ASSERT_EQ(runEnd, expectedEnd) << "\"" << text << "\" at " << at;
            }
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
