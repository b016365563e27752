// Printable text: control bytes and invalid UTF-8 escaped, long values cut at a character.
#include "platform/printable_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(PrintableText, LeavesOrdinaryTextAndValidUtf8AsTheyAre) {
    const std::string cases[] = {
        "",
        "glmReadOBJ() failed: \"zarnek.obj\" line 2: vertex index 2 outside 1..1.",
        "C:\\models\\hull.tga ~!@#$%^&*()_+{}|:<>?",
        "m\xc3\xa4" "dchen \xe2\x82\xac \xe4\xb8\xad \xf0\x9f\x8e\xb5",  // 2, 3 and 4 bytes
        "\xc2\xa0\xed\x9f\xbf\xee\x80\x80\xf4\x8f\xbf\xbf",  // U+00A0, U+D7FF, U+E000, U+10FFFF
    };
    for (const std::string& text : cases)
        EXPECT_EQ(printableText(text), text);
}

TEST(PrintableText, EscapesControlBytesAndEveryByteOfInvalidUtf8) {
    struct Case {
        std::string text;
        const char* printable;
    };
    const Case cases[] = {
        {"red\x1b[31mtext\x1b[0m", "red\\x1b[31mtext\\x1b[0m"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\tline\nreturn\rbell\x07" "del\x7f", "tab\\x09line\\x0areturn\\x0dbell\\x07del\\x7f"},
        {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},  // U+009B, the one-character control sequence start
        {"\x89PNG", "\\x89PNG"},             // a continuation byte with no lead byte
        {"\xc3", "\\xc3"},                   // a sequence cut short by the end
        {"\xe2\x82x", "\\xe2\\x82x"},        // a sequence cut short by an ASCII byte
        {"\xc0\xaf", "\\xc0\\xaf"},          // an overlong '/'
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"}, // an overlong '/' in three bytes
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"}, // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // above U+10FFFF
        {"\xff\xfe", "\\xff\\xfe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printableText(c.text), c.printable) << c.printable;
}

// A value is cut once its printable text reaches 60 bytes, never inside a character or an escape.
TEST(PrintableValue, CutsALongValueAfterSixtyBytesAtACharacter) {
    const std::string a59(59, 'a'), a60(60, 'a');
    struct Case {
        std::string text;
        std::string printable;
    };
    const Case cases[] = {
        {"", ""},
        {a60, a60},
        {a60 + "b", a60 + "..."},
        {std::string(100000, 'a'), a60 + "..."},
        {a59 + "\xc3\xa4" "b", a59 + "\xc3\xa4..."},
        {a59 + "\x1b[2J", a59 + "\\x1b..."},
        {"\x1b[2J", "\\x1b[2J"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printableValue(c.text), c.printable) << c.text.size();
}
