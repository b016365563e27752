// The block classification gives the same masks on every path, as a byte-by-byte look at the
// text with the C library's own tests, and never reads past the end of the text.
#include "model/text_blocks.h"
#include "tests/support/guarded_page.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <random>
#include <string>

static const TextBlockPath everyPath[] = {TextBlockPath::Scalar, TextBlockPath::Sse2,
                                          TextBlockPath::Avx2};

static const char* nameOf(TextBlockPath path) {
    return path == TextBlockPath::Scalar ? "scalar" : path == TextBlockPath::Sse2 ? "SSE2" : "AVX2";
}

// What the masks must be, from the library's character tests.
static TextBlock expectedBlock(const char* p, size_t size) {
    TextBlock block = {0, 0, 0, 0};
    for (size_t i = 0; i < size && i < 64; ++i) {
        unsigned char c = static_cast<unsigned char>(p[i]);
        uint64_t bit = uint64_t(1) << i;
        if (c == '\n') block.lineEnds |= bit;
        if (std::isspace(c)) block.spaces |= bit;
        if (std::isdigit(c)) block.digits |= bit;
        if (c == '/') block.slashes |= bit;
    }
    return block;
}

static void expectBlock(const char* p, size_t size, const std::string& where) {
    TextBlock expected = expectedBlock(p, size);
    TextBlock block = classifyTextBlock(p, p + size);
    EXPECT_EQ(block.lineEnds, expected.lineEnds) << where;
    EXPECT_EQ(block.spaces, expected.spaces) << where;
    EXPECT_EQ(block.digits, expected.digits) << where;
    EXPECT_EQ(block.slashes, expected.slashes) << where;
    EXPECT_EQ(lineEndsOfBlock(p, p + size), expected.lineEnds) << where;
    EXPECT_EQ(spacesOfBlock(p, p + size), expected.spaces) << where;
}

// Restores the best path however a test ends.
class TextBlocks : public ::testing::Test {
protected:
    ~TextBlocks() override { useTextBlockPath(bestTextBlockPath()); }
};

TEST_F(TextBlocks, EveryPathClassifiesEveryByteValueInEveryPosition) {
    std::string text;
    for (int c = 0; c < 256; ++c) text += static_cast<char>(c);
    text += text;
    for (TextBlockPath path : everyPath) {
        useTextBlockPath(path);
        for (size_t at = 0; at + 64 <= text.size(); ++at)
            expectBlock(text.data() + at, 64, std::string(nameOf(path)) + " at " +
                                                  std::to_string(at));
    }
}

TEST_F(TextBlocks, EveryPathAgreesOnRandomModelTextAndShortLastBlocks) {
    std::mt19937_64 random(64);
    const char alphabet[] = "0123456789/ \t\r\n\v\f.-+eEvftg#\x80\xff";
    for (int round = 0; round < 2000; ++round) {
        std::string text(1 + random() % 150, ' ');
        for (char& c : text) c = alphabet[random() % (sizeof alphabet - 1)];
        size_t at = random() % text.size();
        for (TextBlockPath path : everyPath) {
            useTextBlockPath(path);
            expectBlock(text.data() + at, text.size() - at,
                        std::string(nameOf(path)) + " on \"" + text + "\" at " +
                            std::to_string(at));
        }
        if (HasFailure()) return;
    }
}

// The text ends right before a page that cannot be read: reading one byte too many crashes.
TEST_F(TextBlocks, ReadsNothingPastTheEndOfTheText) {
    GuardedPage page;
    ASSERT_TRUE(page.ready());
    const char* end = page.end;
    for (size_t i = 0; i < page.size; ++i) page.start[i] = "12/4 6\n8"[i % 8];
    for (TextBlockPath path : everyPath) {
        useTextBlockPath(path);
        for (size_t left = 0; left <= 130; ++left)
            expectBlock(end - left, left, std::string(nameOf(path)) + ", " +
                                               std::to_string(left) + " bytes left");
    }
}
