// The demo's own standard output (start-up progress, model warnings) set aside during a capture,
// so that what velkor-capture prints there is its results only.
#include "tools/capture/capture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

// Both the C and the C++ streams write through file descriptor 1, so pointing that at /dev/null
// (or at standard error) silences or moves either; each is flushed first so that nothing written
// before lands in the wrong place.
DemoOutput setAsideDemoOutput(bool verbose, bool videoToStandardOutput) {
    DemoOutput output;
    if (verbose && !videoToStandardOutput)
        return output;
    std::cout.flush();
    std::fflush(stdout);
    const int elsewhere = verbose ? dup(STDERR_FILENO) : open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (elsewhere < 0)
        return output;
    output.savedStdout = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    if (output.savedStdout >= 0)
        dup2(elsewhere, STDOUT_FILENO);
    close(elsewhere);
    return output;
}

void restoreDemoOutput(DemoOutput& output) {
    if (output.savedStdout < 0)
        return;
    std::cout.flush();
    std::fflush(stdout);
    dup2(output.savedStdout, STDOUT_FILENO);
    close(output.savedStdout);
    output.savedStdout = -1;
}
