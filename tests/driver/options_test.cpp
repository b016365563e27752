// The demo's command line: what it accepts, what it refuses with a one-line message, and --help.
#include "driver/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::string parse(std::vector<const char*> arguments, DemoOptions& options) {
    arguments.insert(arguments.begin(), "velkor");
    return parseDemoOptions(static_cast<int>(arguments.size()),
                            const_cast<char**>(arguments.data()), options);
}

TEST(DemoOptions, NoOptionsLeaveEverythingAsItWas) {
    DemoOptions options;
    EXPECT_EQ(parse({}, options), "");
    EXPECT_FALSE(options.help);
}

TEST(DemoOptions, RefusesWithOneLineThatNamesTheOption) {
    struct Case {
        std::vector<const char*> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast' (see --help)"},
        {{"help"}, "unknown option 'help' (see --help)"},
        {{"--help", "--fast"}, "unknown option '--fast' (see --help)"},
    };
    for (const Case& c : cases) {
        DemoOptions options;
        const std::string message = parse(c.arguments, options);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
}

TEST(DemoOptions, HelpListsEveryOptionTheParserTakes) {
    DemoOptions options;
    EXPECT_EQ(parse({"-h"}, options), "");
    EXPECT_TRUE(options.help);
    const std::string help = demoHelpText();
    for (const char* name : {"--help"})
        EXPECT_NE(help.find(std::string("\n  ") + name), std::string::npos) << name;
    for (std::size_t start = 0, end; start < help.size(); start = end + 1) {
        end = help.find('\n', start);
        EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
    }
}

}  // namespace
