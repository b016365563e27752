// Numbers read from model text must be exactly what the C library's "%f" and "%d" give.
#include "model/shared_text_scanner.h"
#include "model/text_blocks.h"
#include "tests/support/guarded_page.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

// What sscanf's "%f" makes of `text`: whether it converts, the value and the characters taken.
struct LibraryFloat {
    bool converted;
    float value;
    int length;
};

static LibraryFloat libraryFloat(const std::string& text) {
    LibraryFloat result = {false, 0.0f, 0};
    // `%n` is not counted as a conversion, so a return of 1 means the float was read; on failure
    // the length stays 0.
    result.converted = std::sscanf(text.c_str(), "%f%n", &result.value, &result.length) == 1;
    return result;
}

static void expectSameAsLibraryIn(const std::string& text) {
    LibraryFloat expected = libraryFloat(text);
    float value = 0.0f;
    // `scanFloat` returns the position just past the number it read, or null when the text starts
    // with no number.
    const char* end = scanFloat(text.data(), text.data() + text.size(), &value);
    ASSERT_EQ(end != nullptr, expected.converted) << text;
    if (!end) return;
    EXPECT_EQ(end - text.data(), expected.length) << text;
    // Bits are compared, not values, so 0 and -0 differ and any rounding difference fails; NaN,
    // which never equals itself, is left out since its bits may differ.
    uint32_t ours, theirs;
    std::memcpy(&ours, &value, 4);
    std::memcpy(&theirs, &expected.value, 4);
    if (value == value) {
        EXPECT_EQ(ours, theirs) << text;
    }
}

// The number alone, and followed by the rest of a line as in a file, where the scanner may look
// at the bytes after it at once; on the fastest path and on the scalar one.
static void expectSameAsLibrary(const std::string& number) {
    // The path is set back to the best one at the end, so later tests start on it.
    for (TextBlockPath path : {bestTextBlockPath(), TextBlockPath::Scalar}) {
        useTextBlockPath(path);
        // The tails are: none, more coordinates, a lone line end, and face index slashes right
        // after the number.
        for (const char* rest : {"", " 0.25 -1.5 0.125\n", "\n", "/7/9 1/2/3 4/5/6\n"}) {
            expectSameAsLibraryIn(number + rest);
            if (::testing::Test::HasFailure()) break;
        }
    }
    useTextBlockPath(bestTextBlockPath());
}

TEST(ScanFloat, MatchesTheLibraryOnEveryShapeOfNumber) {
    // Signs, missing digits, exponents with no digits, infinities, NaN, hexadecimal, the float
    // limits, subnormals and values on either side of rounding ties, each of which must match `%f`
    // in result and in length taken.
    const char* cases[] = {
        "0", "-0", "+1", "1.", ".5", "-.5", "0.1", "3.14159265358979", "1e5", "1E-5", "1e",
        "1e+", "1.5ex", "-", "+.", ".", "e5", "abc", "inf", "-Infinity", "nan", "infx", "nax",
        "0x1p3", "0x", "0xg", "1/2/3", "12//4", "7abc", "340282346638528859811704183484516925440",
        "3.4028236e38", "1e39", "-1e39", "1.17549435e-38", "1.4e-45", "7e-46", "1e-50",
        "0.000000000000000000000000000000000000000000001",
        "1.00000000000000000000000000000000001", "123456789012345678901234567890",
        "0.30000001192092896", "16777217", "16777219", "33554435", "2.5000000596046448",
        "1.000000059604644775390625", "1.0000000596046447753906251",
        "1.0000000596046447753906249", "100000000000000000000000", "9007199254740993",
        "000000000000000000000000000012.5", "-0.000001", "4.7019774e-38",
        "1.0000000596046448", "1.0000000596046447", "0.000000000000000001",
        "-0.0000000000000000015", "1234567890123456789", "16777216.5", "-7.500000", "0.037000",
        "1234567.", "12345678.5", "16777216", "16777216.0", "1.6777217", "0.16777216",
        "12345678.12345678", "123456789.5", "1.123456789", "-0.000000", ".", "-.", "+.5e",
        "8.", "00000000.00000001", "99999999.99999999", "0.33333334", "2.7182818e0",
        "16777215.1", "0.0000001", "1677721.6", "9.9999999", "4.2949673"};
    for (const char* text : cases) expectSameAsLibrary(text);
}

TEST(ScanFloat, MatchesTheLibraryOnManyRandomDecimals) {
    std::mt19937_64 random(12345);
    char text[64];
    for (int i = 0; i < 200000; ++i) {
        // 1 to 19 digits with the point before any of them or left out when `point` equals
        // `digits`; one number in four gets an exponent from -45 to 44.
        int digits = 1 + int(random() % 19);
        int point = int(random() % (digits + 1));
        std::string number = random() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d) {
            if (d == point) number += '.';
            number += char('0' + random() % 10);
        }
        if (random() % 4 == 0) {
            std::snprintf(text, sizeof text, "e%d", int(random() % 90) - 45);
            number += text;
        }
        expectSameAsLibrary(number);
        // Stops at the first failing number so one fault does not print thousands of lines.
        if (HasFailure()) return;
    }
}

TEST(IsSpace, AgreesWithTheLibraryOnEveryByte) {
    // The byte goes in as `char`, negative above 127, and must still agree with the library's test
    // of the same value 0 to 255.
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(isSpace(static_cast<char>(c)), std::isspace(c) != 0) << c;
}

TEST(ScanInt, ReadsSignedDecimalsAndRefusesNonNumbers) {
    struct Case {
        const char* text;
        bool read;
        int64_t value;
        int length;
    } cases[] = {{"12", true, 12, 2},
                 {"-3/4", true, -3, 2},
                 {"+7x", true, 7, 2},
                 {"/1", false, 0, 0},
                 {"-", false, 0, 0},
                 {"x", false, 0, 0},
                 {"1234567/89", true, 1234567, 7},
                 {"-0012345 x", true, -12345, 8},
                 {"12345678", true, 12345678, 8},
                 {"00000000000000000000123/", true, 123, 23},
                 {"12345678901234567890", true, 1234567890123, 20}};
    for (const Case& c : cases) {
        int64_t value = 0;
        const char* end = scanInt(c.text, c.text + std::strlen(c.text), &value);
        ASSERT_EQ(end != nullptr, c.read) << c.text;
        if (!end) continue;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(end - c.text, c.length) << c.text;
    }
}

TEST(NameFromLine, TakesTheSecondWordOrTheFirstOrTheLineItself) {
    struct Case {
        const char* line;
        const char* name;
    } cases[] = {{" ship.mtl\n", "ship.mtl"}, {" a b\n", "b"}, {" a b c\n", "b"},
                 {"\tmat\r\n", "mat"},        {"\n", "\n"},   {"", ""}};
    for (const Case& c : cases) {
        // The result is freed with `free`; a line of no words comes back as it is, "\n" included.
        char* name = nameFromLine(c.line);
        EXPECT_STREQ(name, c.name) << c.line;
        std::free(name);
    }
}

TEST(CopyRestOfLine, KeepsTheLineEndAsOneNewline) {
    const std::string text = " hull\r\nnext";
    const char* next = nullptr;
    // The carriage return and line feed become one "\n" in the copy, and `next` points at the
    // first byte after the line end.
    char* line = copyRestOfLine(text.data(), text.data() + text.size(), &next);
    EXPECT_STREQ(line, " hull\n");
    EXPECT_STREQ(next, "next");
    std::free(line);
}

// Numbers that end right before a page that cannot be read: a scanner that looks one byte too far
// ahead for its masks crashes.
TEST(ScanFloat, ReadsNothingPastTheEndOfTheText) {
    GuardedPage page;
    ASSERT_TRUE(page.ready());
    char* const end = page.end;
    const std::string numbers[] = {"1", "-7.487000", "0.987654", "12345678.12345678", ".5",
                                   "1e", "99999999", "1/2/3", "0x1p3"};
    for (TextBlockPath path : {bestTextBlockPath(), TextBlockPath::Scalar}) {
        useTextBlockPath(path);
        for (const std::string& number : numbers)
            for (size_t before = 0; before < 40; ++before) {
                // The number at the end of the text, after `before` bytes of other numbers.
                char* start = end - number.size() - before;
                // The bytes before the number are spaces with a 7 at each even position that
                // leaves room for a space after it, so the last 7 never runs into the number.
                std::memset(start, ' ', before);
                for (size_t i = 0; i + 2 <= before; i += 2) start[i] = '7';
                std::memcpy(end - number.size(), number.data(), number.size());
                float value = 0.0f;
                // The number alone, ending at the guarded page, must convert exactly when the
                // library converts it.
                const char* q = scanFloat(end - number.size(), end, &value);
                EXPECT_EQ(q != nullptr, libraryFloat(number).converted) << number;
                // Then every start position of the text is scanned, stepping past each number read
                // or one byte after a refusal, so no start can look past the end.
                for (const char* p = start; p < end; p = q ? q : p + 1)
                    q = scanFloat(p, end, &value);
            }
    }
    useTextBlockPath(bestTextBlockPath());
}
