// The installed tree as a player gets it: `cmake --install` into a fresh prefix, the programs
// started from an empty folder with no options, the menu entry, icon, metadata and man pages.
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// One installation for the whole program: it copies every data file.
const fs::path& installedPrefix() {
    static TempFolder prefix;
    static const ProgramResult installed = runProgram(
        CMAKE_COMMAND " --install " VELKOR_BINARY_DIR " --prefix " + prefix.path.string(),
        prefix.path.string());
    EXPECT_EQ(installed.status, 0) << installed.out << installed.err;
    return prefix.path;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

bool onPath(const std::string& program) {
    return !shellOutput("command -v " + program).empty();
}

// The width and height a PNG file's header gives, or 0 x 0 when it is no PNG.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return {0, 0};
    auto bigEndian = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[i]);
        return value;
    };
    return {bigEndian(16), bigEndian(20)};
}

}  // namespace

// Played from an empty folder with no options, the installed demo reads every file from the data
// installed with it, and writes nothing but the frame log it was asked for, named from there.
TEST(InstalledTree, PlaysFromAnyFolderWithNoOptions) {
    const fs::path data = installedPrefix() / "share" / "games" / "velkor";
    const std::set<std::string> dataBefore = namesIn(data);
    TempFolder start;
    // No sound server, so that the run never depends on one; the module is still read. From 120
    // it plays 1.2 s: enough for frames to be presented even where loading the first one is slow.
    const ProgramResult result =
        runProgram("env PULSE_SERVER=unix:/nonexistent " +
                       (installedPrefix() / "games" / "velkor-windowed").string() +
                       " --from 120 --frame-log frames.log",
                   start.path.string());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("generic data loaded\n"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find(" = 0\n"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("Can't play the file"), std::string::npos) << result.out;
    EXPECT_EQ(namesIn(start.path), std::set<std::string>{"frames.log"});
    EXPECT_NE(readFile(start.file("frames.log")), "");
    EXPECT_EQ(namesIn(data), dataBefore);
}

// The capture tool finds the installed data too, and writes a relative output where it was
// started.
TEST(InstalledTree, CaptureWritesWhereItWasStarted) {
    TempFolder start;
    const ProgramResult result = runProgram(
        (installedPrefix() / "bin" / "velkor-capture").string() + " --trace trace.txt --quiet",
        start.path.string());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(namesIn(start.path), std::set<std::string>{"trace.txt"});
    EXPECT_NE(readFile(start.file("trace.txt")).find("\n"), std::string::npos);
}

TEST(InstalledTree, IconsHaveTheirSizes) {
    for (std::uint32_t size : {48u, 128u, 256u}) {
        const std::string side = std::to_string(size);
        const fs::path icon = installedPrefix() / "share" / "icons" / "hicolor" /
                              (side + "x" + side) / "apps" / "velkor.png";
        EXPECT_EQ(pngSize(readFile(icon.string())), std::make_pair(size, size)) << icon;
    }
}

// Each man page carries what --help prints and what the manual adds; the windowed program's
// name leads to the demo's page.
TEST(InstalledTree, ManPagesHoldOptionsFilesAndExamples) {
    const fs::path man = installedPrefix() / "share" / "man";
    for (const char* page :
         {"man6/velkor.6.gz", "man1/velkor-capture.1.gz", "man1/velkor-inspect.1.gz"}) {
        SCOPED_TRACE(page);
        const std::string text = shellOutput("gzip -dc " + (man / page).string());
        for (const char* heading : {".SH NAME", ".SH DESCRIPTION", ".SH FILES", ".SH EXAMPLES"})
            EXPECT_NE(text.find(heading), std::string::npos) << heading;
    }
    EXPECT_EQ(fs::read_symlink(man / "man6" / "velkor-windowed.6.gz"), "velkor.6.gz");
}

TEST(InstalledTree, MenuEntryAndMetadataAreValid) {
    if (!onPath("desktop-file-validate") || !onPath("appstreamcli"))
        GTEST_SKIP() << "desktop-file-validate or appstreamcli missing";
    const fs::path share = installedPrefix() / "share";
    const ProgramResult desktop = runProgram(
        "desktop-file-validate " + (share / "applications" / "velkor.desktop").string(), ".");
    EXPECT_EQ(desktop.status, 0) << desktop.out << desktop.err;
    const ProgramResult metainfo =
        runProgram("appstreamcli validate --no-net --pedantic " +
                       (share / "metainfo" / "org.velkor.velkor.metainfo.xml").string(),
                   ".");
    EXPECT_EQ(metainfo.status, 0) << metainfo.out << metainfo.err;
}
