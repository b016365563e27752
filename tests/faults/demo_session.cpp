// Running the demo for fault tests.
#include "tests/faults/demo_session.h"

#include <csignal>
#include <thread>

// xServer is declared before program, so it is constructed first and its display is ready when the
// command is built; the demo runs with the test's folder as its working directory.
DemoSession::DemoSession(const TempFolder& folder, const std::string& environment,
                         const std::string& options)
    // stdbuf preloads a library before the sanitizer runtime; the sanitizer build allows it.
    : program(startProgram("env DISPLAY=" + xServer.display +
                               " ASAN_OPTIONS=verify_asan_link_order=0 " + environment +
                               " stdbuf -oL " VELKOR_BINARY_DIR "/velkor-windowed " + options,
                           folder.path.string())) {}

// Runs only while the demo is still running; the negative pid sends SIGKILL to the whole process
// group of that number, so env, stdbuf and the demo they start all end together.
DemoSession::~DemoSession() {
    if (isRunning(program)) kill(-program.pid, SIGKILL);
}

std::string demoWindow(const DemoSession& session, double seconds) {
    return waitForWindow(demoWindowTitle, seconds, session.xServer.display);
}

void sendInterrupt(const DemoSession& session, const std::string& window, Interrupt how) {
    if (how == Interrupt::Escape)
        pressKey(window, "Escape", session.xServer.display);
    else
        sendCloseRequest(window, session.xServer.display);
}

LoggedFrame waitForDemoTime(const DemoSession& session, const std::string& logPath,
                            double seconds, double wallSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(wallSeconds);
    // Stops at the wall-clock deadline or as soon as the demo exits, whichever comes first.
    while (Clock::now() < deadline && isRunning(session.program)) {
        // The log is read afresh each round, so frames written since the last poll are seen.
        const LoggedFrame frame = lastLoggedFrame(logPath);
        if (frame.seconds >= seconds)
            return frame;
        // A 5 ms poll keeps the wait close to the moment the frame lands.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return LoggedFrame{};
}

void sleepUntil(SteadyTime time) { std::this_thread::sleep_until(time); }
