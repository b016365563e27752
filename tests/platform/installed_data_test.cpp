// Finding the data of an installed program next to it, and the build tree's working folder.
#include "platform/installed_data.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

// A program is taken as installed only where its folder is games or bin and the tree holds the
// demo's module in share/games/velkor; anywhere else it keeps the working folder.
TEST(InstalledData, IsFoundNextToAnInstalledProgramOnly) {
    struct Case {
        const char* what;
        const char* program;  // in the temporary tree
        const char* module;   // the module file made in the tree, or null
        bool found;
    };
    const Case cases[] = {
        {"demo in games", "games/velkor", "share/games/velkor/tramolune.xm", true},
        {"tool in bin", "bin/velkor-capture", "share/games/velkor/tramolune.xm", true},
        {"build tree", "build/velkor", "share/games/velkor/tramolune.xm", false},
        {"games without data", "games/velkor", nullptr, false},
        {"data folder without the module", "games/velkor", "share/games/velkor/logo.png", false},
        {"module as a folder", "games/velkor", "share/games/velkor/tramolune.xm/", false},
    };
    for (const Case& run : cases) {
        SCOPED_TRACE(run.what);
        TempFolder tree;
        std::filesystem::create_directories((tree.path / run.program).parent_path());
        tree.write(run.program, "");
        if (run.module) {
            const std::filesystem::path module = tree.path / run.module;
            std::filesystem::create_directories(module.parent_path());
            if (module.filename().empty())
                std::filesystem::create_directories(module);
            else
                tree.write(run.module, "");
        }
        const std::string expected =
            run.found ? (tree.path / "share" / "games" / "velkor").string() : "";
        EXPECT_EQ(installedDataFolder((tree.path / run.program).string()), expected);
    }
}

// The test program itself lies in the build tree, where the working folder stays the data folder.
TEST(InstalledData, TheBuildTreeIsNotAnInstalledTree) {
    EXPECT_EQ(installedDataFolder(), "");
}
