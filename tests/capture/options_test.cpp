// The capture's command line: what it accepts and what it refuses with a message.
#include "tools/capture/capture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Puts a program name before the arguments, as argv[0] is in main, then hands them to
// parseOptions; the string it returns is the refusal message, empty when the arguments are
// accepted.
std::string parse(std::vector<const char*> arguments, CaptureOptions& options) {
    arguments.insert(arguments.begin(), "velkor-capture");
    // parseOptions takes char** like main's argv, so the const is cast away; the test's literals
    // are passed through it unchanged.
    return parseOptions(static_cast<int>(arguments.size()), const_cast<char**>(arguments.data()),
                        options);
}

TEST(CaptureOptions, ReadsEverySetting) {
    CaptureOptions options;
    // Every option is given once, and the empty message shows that all of them were accepted,
    // --quiet and --verbose together among them; --size 3840x2160 is split into width and height.
    ASSERT_EQ(parse({"-o", "a.mp4", "--size", "3840x2160", "--fps", "30", "--from", "1.5", "--to",
                     "4", "--trace", "t", "--data", "d", "--quiet", "--verbose", "--preset",
                     "slow", "--crf", "0"},
                    options),
              "");
    EXPECT_EQ(options.videoPath, "a.mp4");
    EXPECT_EQ(options.width, 3840u);
    EXPECT_EQ(options.height, 2160u);
    EXPECT_EQ(options.fps, 30);
    // Exact comparison holds because 1.5 and 4 are exactly representable as doubles.
    EXPECT_EQ(options.from, 1.5);
    EXPECT_EQ(options.to, 4.0);
    EXPECT_EQ(options.tracePath, "t");
    EXPECT_EQ(options.dataFolder, "d");
    EXPECT_TRUE(options.quiet);
    EXPECT_TRUE(options.verbose);
    EXPECT_EQ(options.encoder.preset, "slow");
    EXPECT_EQ(options.encoder.crf, 0);
}

TEST(CaptureOptions, DefaultsToTheDemosSizeAndRate) {
    CaptureOptions options;
    // Only --trace is given, so there is something to write; everything else keeps its default.
    ASSERT_EQ(parse({"--trace", "t"}, options), "");
    EXPECT_EQ(options.width, 1280u);
    EXPECT_EQ(options.height, 720u);
    EXPECT_EQ(options.fps, 60);
    EXPECT_EQ(options.encoder.preset, "veryfast");
    EXPECT_EQ(options.encoder.crf, 17);
}

TEST(CaptureOptions, TakesEveryX264PresetAndTheWholeCrfRange) {
    // Each preset is paired with a CRF, so the range's ends, 0 and 51, are both reached. Together
    // with slow in the first test and the veryfast default, these cover the ten presets the
    // refusal message names.
    const std::pair<const char*, const char*> cases[] = {
        {"ultrafast", "51"}, {"superfast", "0"}, {"faster", "23"}, {"fast", "1"},
        {"medium", "18"},    {"slower", "50"},   {"veryslow", "30"}, {"placebo", "17"}};
    for (const auto& [preset, crf] : cases) {
        // Fresh options for each case, so a value left by an earlier case cannot make a later one
        // pass.
        CaptureOptions options;
        ASSERT_EQ(parse({"-o", "a.mp4", "--preset", preset, "--crf", crf}, options), "") << preset;
        EXPECT_EQ(options.encoder.preset, preset);
        EXPECT_EQ(options.encoder.crf, std::stoi(crf));
    }
}

TEST(CaptureOptions, RefusesBadArgumentsWithAMessageNamingThem) {
    struct Case {
        std::vector<const char*> arguments;
        const char* message;
    };
    // A case passes when its text appears anywhere in the message, so some check only a prefix and
    // others only a clause: 8193x720 checks just the range clause, 1281x720 just the evenness
    // rule. The overflowing side gets the range clause rather than the bare parse error. A run
    // with no output option is refused with "nothing to write".
    const Case cases[] = {
        {{"--trace", "t", "--size", "1920"}, "bad size '1920'"},
        {{"--trace", "t", "--size", "x720"}, "bad size 'x720'"},
        {{"--trace", "t", "--size", "0x720"}, "bad size '0x720'"},
        {{"--trace", "t", "--size", "99999x720"}, "bad size '99999x720'"},
        {{"--trace", "t", "--size", "100000x100000"},
         "bad size '100000x100000': each side must be from 2 to 8192 pixels"},
        {{"--trace", "t", "--size", "1280x99999999999999999999"},
         "bad size '1280x99999999999999999999': each side must be from 2 to 8192 pixels"},
        {{"--trace", "t", "--size", "8193x720"}, "each side must be from 2 to 8192 pixels"},
        {{"--trace", "t", "--size", "1280x-720"}, "bad size '1280x-720'"},
        {{"-o", "a.mp4", "--size", "1281x720"}, "both sides must be even"},
        {{"--trace", "t", "--fps", "0"}, "bad frame rate '0'"},
        {{"--trace", "t", "--fps", "29.97"}, "bad frame rate '29.97'"},
        {{"--trace", "t", "--from", "-1"}, "bad time for --from '-1'"},
        {{"--trace", "t", "--from", "500"},
         "bad time for --from '500': seconds from 0 to 121.248, the demo's length"},
        {{"--trace", "t", "--to", "soon"}, "bad time for --to 'soon'"},
        {{"-o", "a.mp4", "--preset", "fastest"},
         "bad preset 'fastest': one of x264's ultrafast, superfast, veryfast, faster, fast, "
         "medium, slow, slower, veryslow, placebo"},
        {{"-o", "a.mp4", "--preset", "Medium"}, "bad preset 'Medium'"},
        {{"-o", "a.mp4", "--preset", ""}, "bad preset ''"},
        {{"-o", "a.mp4", "--crf", "52"}, "bad CRF '52': a whole number from 0 to 51"},
        {{"-o", "a.mp4", "--crf", "-1"}, "bad CRF '-1'"},
        {{"-o", "a.mp4", "--crf", "17.5"}, "bad CRF '17.5'"},
        {{"-o", "a.mp4", "--crf", "high"}, "bad CRF 'high'"},
        {{"-o", "a.mp4", "--preset"}, "missing value after --preset"},
        {{"--trace", "t", "--from", "3", "--to", "2"}, "--to must come after --from"},
        {{"--bench", "-o", "a.mp4"}, "--bench reads nothing back"},
        {{"--trace", "t", "--frobnicate"}, "unknown argument '--frobnicate'"},
        {{"--trace"}, "missing value after --trace"},
        {{"--fps", "30"}, "nothing to write"},
    };
    for (const Case& c : cases) {
        CaptureOptions options;
        // On a miss, the arguments are parsed a second time only to show the message that came
        // back.
        EXPECT_NE(parse(c.arguments, options).find(c.message), std::string::npos)
            << c.message << ": got '" << parse(c.arguments, options) << "'";
    }
}

// A value is quoted as a terminal may show it: control bytes escaped, a long one cut after 60
// bytes.
TEST(CaptureOptions, QuotesAValueWithItsControlBytesEscapedAndALongOneCut) {
    // The cut quotes 60 bytes and adds "...". For the unknown option, the leading "--" counts
    // among those 60 bytes, which leaves 58 sevens.
    const std::string longValue(100000, '7'), cut = std::string(60, '7') + "...";
    const std::string longOption = "--" + longValue;
    struct Case {
        std::vector<const char*> arguments;
        std::string message;
    };
    // ESC, BEL and the byte 0x9b are all written as \x escapes, so none of them reaches the
    // terminal raw.
    const Case cases[] = {
        {{"--trace", "t", "--\x1b[2J"}, "unknown argument '--\\x1b[2J' (see --help)"},
        {{"--trace", "t", longOption.c_str()},
         "unknown argument '--" + longValue.substr(0, 58) + "...' (see --help)"},
        {{"--trace", "t", "--size", "1\x1b]0;x\x07"}, "bad size '1\\x1b]0;x\\x07': write it"},
        {{"--trace", "t", "--fps", longValue.c_str()}, "bad frame rate '" + cut + "': a whole"},
        {{"--trace", "t", "--to", longValue.c_str()}, "bad time for --to '" + cut + "': seconds"},
        {{"--trace", "t", "--from", longValue.c_str()}, "bad time for --from '" + cut + "': "},
        {{"-o", "a.mp4", "--preset", longValue.c_str()}, "bad preset '" + cut + "': one of"},
        {{"-o", "a.mp4", "--crf", "\x9b"}, "bad CRF '\\x9b': a whole"},
    };
    for (const Case& c : cases) {
        CaptureOptions options;
        const std::string message = parse(c.arguments, options);
        // rfind at position 0 checks a prefix, so the quoted value must open the message with
        // nothing before it.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.message << ": got '" << message << "'";
    }
}

// --help has an entry for every option the parser takes, each line within 80 columns, and gives
// the exit statuses the program ends with, the signals' among them.
TEST(CaptureOptions, HelpListsEveryOptionTheParserTakes) {
    const std::string help = helpText();
    // Each option has a sample value; an empty value marks a flag that takes none.
    const std::pair<const char*, const char*> cases[] = {
        {"-o", "a.mp4"},      {"--frames", "f"},       {"--audio", "a.wav"},
        {"--trace", "t"},     {"--frame-hashes", "h"}, {"--contact-sheet", "c.png"},
        {"--bench", ""},      {"--data", "d"},         {"--fps", "30"},
        {"--preset", "slow"}, {"--crf", "20"},         {"--size", "640x360"},
        {"--from", "1"},      {"--to", "2"},           {"--no-replay", ""},
        {"--hud", ""},        {"--quiet", ""},         {"--verbose", ""},
        {"--help", ""}};
    for (const auto& [name, value] : cases) {
        CaptureOptions options;
        std::vector<const char*> arguments = {"--trace", "t", name};
        if (*value)
            arguments.push_back(value);
        // Each option is put after --trace t, so its acceptance does not depend on the rule that
        // something must be written.
        EXPECT_EQ(parse(arguments, options), "") << name;
        // An entry is a line starting with two spaces and the name, followed by a space when it
        // takes a value and by the line's end when it stands alone: "\n  --fps " but "\n
        // --quiet\n".
        EXPECT_NE(help.find(std::string("\n  ") + name + (*value ? " " : "\n")), std::string::npos)
            << name;
    }
    // A signal's status is 128 plus its number: 129 for SIGHUP (1), 130 for SIGINT (2), 143 for
    // SIGTERM (15).
    for (const char* status : {"\n  0 ", "\n  1 ", "\n  129  SIGHUP", "130 SIGINT", "143 SIGTERM"})
        EXPECT_NE(help.find(status), std::string::npos) << status;
    // Each line is measured from start up to its newline, and end + 1 then steps past that newline
    // to the next line.
    for (std::size_t start = 0, end; start < help.size(); start = end + 1) {
        end = help.find('\n', start);
        EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
    }
}

TEST(CaptureOptions, HelpEndsTheCommandLineWhateverFollows) {
    // The first two cases are the long and short spellings; the third shows that an unknown
    // argument after --help does not stop it.
    for (std::vector<const char*> arguments :
         {std::vector<const char*>{"--help"}, {"-h"}, {"--help", "--frobnicate"}}) {
        CaptureOptions options;
        // The returned message is ignored; only the help flag is checked, whatever else the parser
        // made of the rest.
        parse(arguments, options);
        EXPECT_TRUE(options.help) << arguments.size();
    }
}

}  // namespace
