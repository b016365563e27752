// Running the demo's programs from tests: in a folder, with their output and exit status.
#pragma once

#include "tests/support/temp_folder.h"

#include <memory>
#include <string>
#include <sys/types.h>

struct ProgramResult {
    int status;       // exit status; -1 when killed by a signal or stopped for hanging
    std::string out;  // standard output
    std::string err;  // standard error
};

// The output files live in a folder of the program's own, never in the folder it runs in: that
// may be shared (the data folder, or a folder of links into it), and programs run side by side
// must not write into each other's output.
struct RunningProgram {
    pid_t pid;
    std::shared_ptr<TempFolder> output;
    std::string outPath;
    std::string errPath;
};

// Starts the shell command `command` in `folder`, its output going to files of its own.
RunningProgram startProgram(const std::string& command, const std::string& folder);

// Waits for the program to end; after `hangSeconds` it is killed and reported with status -1.
ProgramResult waitProgram(const RunningProgram& program, double hangSeconds);

// Whether the program is still running.
bool isRunning(const RunningProgram& program);

// Waits up to `seconds` for the program to end, leaving it running otherwise.
void waitForExit(const RunningProgram& program, double seconds);

// Starts and waits in one call.
ProgramResult runProgram(const std::string& command, const std::string& folder,
                         double hangSeconds = 120.0);

// The title of the demo's window, by which tests find it.
inline const std::string demoWindowTitle = "Zarnek Crew - Plovik Crew (party edition)";

// Waits until a window with this exact title is mapped, and returns its id ("" if none came).
// `display` names the X server (":N"); empty for the one in DISPLAY.
std::string waitForWindow(const std::string& title, double seconds,
                          const std::string& display = "");

// The program's resident size in kilobytes, from /proc; 0 when it has ended.
long residentKilobytes(const RunningProgram& program);

// Runs a shell command and returns its standard output.
std::string shellOutput(const std::string& command);

// Presses `key` (an X key name such as "Escape" or "space") in the window, sent to the window
// itself so that no other window can take it. `display` as for waitForWindow.
void pressKey(const std::string& windowId, const std::string& key,
              const std::string& display = "");

// Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW).
bool sendCloseRequest(const std::string& windowId, const std::string& display = "");
