// The demo's command line: what it accepts, what it refuses with a one-line message, and --help.
#include "driver/options.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Puts the program name in front as argv[0], as a real command line has it, and hands the vector's
// storage over as argv. The result is empty on success and is otherwise the message.
std::string parse(std::vector<const char*> arguments, DemoOptions& options) {
    arguments.insert(arguments.begin(), "velkor");
    return parseDemoOptions(static_cast<int>(arguments.size()),
                            const_cast<char**>(arguments.data()), options);
}

// With an empty command line there is no message, and every field keeps the default the struct
// gives it.
TEST(DemoOptions, NoOptionsLeaveEverythingAsItWas) {
    DemoOptions options;
    EXPECT_EQ(parse({}, options), "");
    EXPECT_FALSE(options.help);
    EXPECT_EQ(options.from, 0.0);
    EXPECT_EQ(options.frameLogPath, "");
    EXPECT_FALSE(options.rehearse);
    EXPECT_EQ(options.dataFolder, "");
}

// --data must name a folder that exists, so a real temporary folder is passed. The options come in
// no particular order.
TEST(DemoOptions, ReadsEveryOptionTogether) {
    const TempFolder data;
    const std::string folder = data.path.string();
    DemoOptions options;
    EXPECT_EQ(parse({"--rehearse", "--frame-log", "log.txt", "--from", "7", "--data",
                     folder.c_str()}, options), "");
    EXPECT_TRUE(options.rehearse);
    EXPECT_EQ(options.frameLogPath, "log.txt");
    EXPECT_EQ(options.from, 7.0);
    EXPECT_EQ(options.dataFolder, folder);
}

// Any number text that reads in full is accepted, in scientific notation too, so "1e1" gives 10.
// Both ends of the range, 0 and 121.248, are accepted.
TEST(DemoOptions, FromTakesAnyTimeWithinTheDemo) {
    for (const auto& [text, seconds] : {std::pair<const char*, double>{"0", 0.0}, {"100", 100.0},
                                        {"12.5", 12.5}, {"121.248", 121.248}, {"1e1", 10.0}}) {
        DemoOptions options;
        EXPECT_EQ(parse({"--from", text}, options), "") << text;
        EXPECT_EQ(options.from, seconds) << text;
    }
}

// The expected message for a refused --from value. It names the range the parser allows.
std::string badTime(const std::string& text) {
    return "bad time for --from '" + text + "': seconds from 0 to 121.248, the demo's length";
}

// The expected message for a refused --data folder. The reason is the system's error text for the
// failed path.
std::string badFolder(const std::string& folder, const std::string& reason) {
    return "cannot work in the folder '" + folder + "' of --data: " + reason;
}

// A word without dashes is an unknown option. An unknown option after --help still fails, so
// --help does not end parsing. The refused times are a negative one, one with a unit, an empty
// one, nan, 121.25 (just past the end) and 1e999, which overflows.
TEST(DemoOptions, RefusesWithOneLineThatNamesTheOption) {
    const TempFolder data;
    const std::string missingFolder = data.file("missing");
    const std::string file = data.write("zarnek.obj", "v 0 0 0\n");
    // A path that runs through a regular file fails with "Not a directory", as the file itself
    // does.
    const std::string fileInPath = file + "/data";
    struct Case {
        std::vector<const char*> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast' (see --help)"},
        {{"help"}, "unknown option 'help' (see --help)"},
        {{"--help", "--fast"}, "unknown option '--fast' (see --help)"},
        {{"--from"}, "missing SECONDS after --from"},
        {{"--from", "-1"}, badTime("-1")},
        {{"--from", "ten"}, badTime("ten")},
        {{"--from", "5s"}, badTime("5s")},
        {{"--from", ""}, badTime("")},
        {{"--from", "nan"}, badTime("nan")},
        {{"--from", "121.25"}, badTime("121.25")},
        {{"--from", "1e999"}, badTime("1e999")},
        {{"--data"}, "missing DIR after --data"},
        {{"--data", missingFolder.c_str()}, badFolder(missingFolder, "No such file or directory")},
        {{"--data", file.c_str()}, badFolder(file, "Not a directory")},
        {{"--data", fileInPath.c_str()}, badFolder(fileInPath, "Not a directory")},
        {{"--data", ""}, badFolder("", "No such file or directory")},
    };
    for (const Case& c : cases) {
        DemoOptions options;
        const std::string message = parse(c.arguments, options);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
}

// A value is quoted as a terminal may show it: control bytes escaped, and a long one cut after 60
// bytes, so that neither a control sequence nor a page of text reaches the terminal.
TEST(DemoOptions, QuotesAValueWithItsControlBytesEscapedAndALongOneCut) {
    // The folder name is 100001 bytes, so the system refuses it as too long. For the option, only
    // 58 bytes follow "--", so the quoted text is 60 bytes and then "...".
    const std::string longValue(100000, '7'), longFolder = "/" + std::string(100000, 'd');
    const std::string longOption = "--" + longValue, cut = std::string(60, '7') + "...";
    struct Case {
        std::vector<const char*> arguments;
        std::string message;
    };
    // ESC shows as \x1b. The two-byte C1 sequence is escaped byte by byte, and CR LF become
    // \x0d\x0a, while printable bytes stay as they are.
    const Case cases[] = {
        {{"--\x1b[2J"}, "unknown option '--\\x1b[2J' (see --help)"},
        {{"--\xc2\x9b" "2J"}, "unknown option '--\\xc2\\x9b2J' (see --help)"},
        {{"--from", "1\r\n"}, badTime("1\\x0d\\x0a")},
        {{"--from", longValue.c_str()}, badTime(cut)},
        {{longOption.c_str()},
         "unknown option '--" + longValue.substr(0, 58) + "...' (see --help)"},
        {{"--data", longFolder.c_str()},
         badFolder(longFolder.substr(0, 60) + "...", "File name too long")},
    };
    for (const Case& c : cases) {
        DemoOptions options;
        EXPECT_EQ(parse(c.arguments, options), c.message);
    }
}

// "-h" is taken as a short form of --help.
TEST(DemoOptions, HelpListsEveryOptionTheParserTakes) {
    DemoOptions options;
    EXPECT_EQ(parse({"-h"}, options), "");
    EXPECT_TRUE(options.help);
    const std::string help = demoHelpText();
    for (const char* name : {"--data", "--from", "--frame-log", "--rehearse", "--hud", "--help"})
        EXPECT_NE(help.find(std::string("\n  ") + name), std::string::npos) << name;
    // Where the files come from, the range of --from, the keys and the exit codes.
    for (const char* text :
         {"working folder", "--data", "build/data", "SECONDS into the demo (0 to 121.248", "Escape",
          "Space", "Right", "Page Up", "Page Down", "Home", "Exit status", "\n  0 ", "\n  1 ",
          "a frame log that", "\n  130  SIGINT", "143 SIGTERM"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
    // No help line may be longer than 80 bytes. The text has to end with a newline: that last
    // newline moves start to help.size(), which ends the loop.
    for (std::size_t start = 0, end; start < help.size(); start = end + 1) {
        end = help.find('\n', start);
        EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
    }
}

}  // namespace
