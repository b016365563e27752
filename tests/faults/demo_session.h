// velkor-windowed run for fault tests: on an X server of its own, in a folder of the test's
// making, with standard output line-buffered so that the test sees the end of start-up when it
// happens.
#pragma once

#include "tests/support/data_files.h"
#include "tests/support/private_x_server.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <chrono>
#include <string>

using SteadyTime = std::chrono::steady_clock::time_point;

struct DemoSession {
    // Starts the demo in `folder`; `environment` holds extra VAR=value words for its command.
    explicit DemoSession(const TempFolder& folder, const std::string& environment = "");
    ~DemoSession();

    PrivateXServer xServer;
    RunningProgram program;
};

// The demo's window id on its server, waiting up to `seconds`; "" when none came.
std::string demoWindow(const DemoSession& session, double seconds);

// Waits until standard output holds `text`, up to `seconds` and only while the demo runs.
bool waitForOutput(const DemoSession& session, const std::string& text, double seconds);

enum class Interrupt { Escape, Close };

// Presses Escape in the window, or asks it to close as a window manager's close button does.
void sendInterrupt(const DemoSession& session, const std::string& window, Interrupt how);

// The demo's resident size in kilobytes, from /proc; 0 when it has ended.
long residentKilobytes(const DemoSession& session);

// Sleeps until `time`.
void sleepUntil(SteadyTime time);
