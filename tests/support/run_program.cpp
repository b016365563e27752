// Process helpers for whole-program tests.
#include "tests/support/run_program.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <X11/Xlib.h>

RunningProgram startProgram(const std::string& command, const std::string& folder) {
    auto output = std::make_shared<TempFolder>();
    // The pid is 0 until the fork. The output folder is shared, so copies of the result keep its
    // files alive.
    RunningProgram program{0, output, output->file("stdout"), output->file("stderr")};
    // The paths are set in single quotes. exec replaces the shell, so the pid is the command's
    // own. Standard input is empty.
    const std::string line = "cd '" + folder + "' && exec " + command + " >'" + program.outPath +
                             "' 2>'" + program.errPath + "' </dev/null";
    program.pid = fork();
    if (program.pid == 0) {
        // The child leads a new process group whose id is its pid, which is what kill(-pid) in the
        // stop paths relies on.
        setpgid(0, 0);
        execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
        // Status 127 means the shell could not be started.
        _exit(127);
    }
    return program;
}

// Looks without reaping, so that waitProgram still collects the exit status.
bool isRunning(const RunningProgram& program) {
    siginfo_t info = {};
    // While the child runs, waitid succeeds with si_pid left at 0. After it exits, si_pid holds
    // its pid. A failed call also counts as not running.
    return waitid(P_PID, static_cast<id_t>(program.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

void waitForExit(const RunningProgram& program, double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    // Returns at the deadline without stopping the program.
    while (isRunning(program) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

ProgramResult waitProgram(const RunningProgram& program, double hangSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(hangSeconds);
    int wait = 0;
    // WNOHANG returns 0 while the child runs, and the loop ends once it is reaped.
    while (waitpid(program.pid, &wait, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            // Kills the whole group, then waits without WNOHANG so the killed child is reaped.
            kill(-program.pid, SIGKILL);
            waitpid(program.pid, &wait, 0);
            return {-1, readFile(program.outPath), readFile(program.errPath)};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A program ended by a signal is also reported as -1.
    const int status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    return {status, readFile(program.outPath), readFile(program.errPath)};
}

ProgramResult runProgram(const std::string& command, const std::string& folder,
                         double hangSeconds) {
    return waitProgram(startProgram(command, folder), hangSeconds);
}

long residentKilobytes(const RunningProgram& program) {
    std::ifstream status("/proc/" + std::to_string(program.pid) + "/status");
    // Reads word by word until "VmRSS:"; the next number is the size in kilobytes. A file that
    // cannot be opened skips the loop.
    for (std::string word; status >> word;)
        if (word == "VmRSS:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
    return 0;
}

std::string shellOutput(const std::string& command) {
    std::string output;
    // Reads 256 bytes at a time and joins the pieces, so long lines come back whole. The result is
    // empty if popen fails.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    return output;
}

// The title as an exact-match pattern for xdotool's extended regular expressions.
static std::string exactPattern(const std::string& title) {
    std::string pattern = "^";
    for (char c : title) {
        // Each listed character is escaped, so the title matches only literally; for example, "a
        // (b)" becomes "^a \(b\)$".
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern + "$";
}

std::string waitForWindow(const std::string& title, double seconds, const std::string& display) {
    // Sets DISPLAY for this one command only, as a shell assignment in front of it.
    const std::string server = display.empty() ? "" : "DISPLAY=" + display + " ";
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        // Keeps only the first window found and discards xdotool's errors.
        std::string id = shellOutput(server + "xdotool search --onlyvisible --name '" +
                                     exactPattern(title) + "' 2>/dev/null | head -n 1");
        if (!id.empty()) {
            // Strips the trailing line end from the id.
            id.erase(id.find_last_not_of("\n") + 1);
            return id;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
}

void pressKey(const std::string& windowId, const std::string& key, const std::string& display) {
    const std::string server = display.empty() ? "" : "DISPLAY=" + display + " ";
    // The output is ignored; 2>&1 keeps xdotool's errors off the test's standard error.
    shellOutput(server + "xdotool key --window " + windowId + " " + key + " 2>&1");
}

bool sendCloseRequest(const std::string& windowId, const std::string& displayName) {
    // A null name makes Xlib use the DISPLAY environment variable.
    Display* display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (!display)
        return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    // The id is parsed as a decimal number; std::stoul throws if it is not one.
    event.xclient.window = static_cast<Window>(std::stoul(windowId));
    // A WM_PROTOCOLS client message of 32-bit items, with WM_DELETE_WINDOW in the first item, is
    // the form the window's owner takes as a close request.
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, the event goes to the client that created the window.
    // XCloseDisplay flushes it to the server before the connection closes.
    const Status sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return sent != 0;
}
