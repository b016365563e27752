// The leak check's verdict on memory of a library that was unloaded before the program ended.
#include "tests/support/run_program.h"

#include <gtest/gtest.h>

// Runs the helper on the test library and the named function, and returns its exit status and
// output.
static ProgramResult unloadAfter(const std::string& function) {
    TempFolder folder;
    return runProgram(std::string(VELKOR_UNLOAD_PROGRAM) + " " + VELKOR_UNLOADED_LIBRARY + " " +
                          function,
                      folder.path.string());
}

TEST(UnloadedLibrary, MemoryItsGlobalsStillHoldIsNoLeak) {
    ProgramResult result = unloadAfter("keepAnAllocation");
    // The helper itself returns 0 once the call succeeds, so any other status here would come from
    // the leak check at exit.
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find("LeakSanitizer"), std::string::npos) << result.err;
}

TEST(UnloadedLibrary, MemoryNothingHoldsIsALeakNamedInTheLibrary) {
    ProgramResult result = unloadAfter("loseAnAllocation");
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.err.find("LeakSanitizer: detected memory leaks"), std::string::npos)
        << result.err;
    // The report must name the allocating function, a frame inside the library that was unloaded
    // before exit.
    EXPECT_NE(result.err.find("loseAnAllocation"), std::string::npos) << result.err;
}
