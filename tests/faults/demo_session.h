// velkor-windowed run for fault tests: on an X server of its own, in a folder of the test's
// making, with standard output line-buffered so that the test sees the end of start-up when it
// happens.
#pragma once

#include "tests/support/data_files.h"
#include "tests/support/frame_log.h"
#include "tests/support/private_x_server.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <chrono>
#include <string>

using SteadyTime = std::chrono::steady_clock::time_point;

struct DemoSession {
    // Starts the demo in `folder`; `environment` holds extra VAR=value words for its command,
    // `options` the demo's own options.
    explicit DemoSession(const TempFolder& folder, const std::string& environment = "",
                         const std::string& options = "");
    ~DemoSession();

    PrivateXServer xServer;
    RunningProgram program;
};

// The demo's window id on its server, waiting up to `seconds`; "" when none came.
std::string demoWindow(const DemoSession& session, double seconds);

enum class Interrupt { Escape, Close };

// Presses Escape in the window, or asks it to close as a window manager's close button does.
void sendInterrupt(const DemoSession& session, const std::string& window, Interrupt how);

// Waits until the frame log shows a frame at demo time `seconds` or later, up to `wallSeconds`
// and only while the demo runs. Returns that frame; seconds is negative when none came.
LoggedFrame waitForDemoTime(const DemoSession& session, const std::string& logPath,
                            double seconds, double wallSeconds);

// Sleeps until `time`.
void sleepUntil(SteadyTime time);
