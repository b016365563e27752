// Running the demo for fault tests.
#include "tests/faults/demo_session.h"

#include <csignal>
#include <cstdio>
#include <thread>

DemoSession::DemoSession(const TempFolder& folder, const std::string& environment,
                         const std::string& options)
    // stdbuf preloads a library before the sanitizer runtime; the sanitizer build allows it.
    : program(startProgram("env DISPLAY=" + xServer.display +
                               " ASAN_OPTIONS=verify_asan_link_order=0 " + environment +
                               " stdbuf -oL " VELKOR_BINARY_DIR "/velkor-windowed " + options,
                           folder.path.string())) {}

DemoSession::~DemoSession() {
    if (isRunning(program)) kill(-program.pid, SIGKILL);
}

std::string demoWindow(const DemoSession& session, double seconds) {
    return waitForWindow("Zarnek Crew - Plovik Crew (party edition)", seconds,
                         session.xServer.display);
}

bool waitForOutput(const DemoSession& session, const std::string& text, double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        if (readFile(session.program.outPath).find(text) != std::string::npos) return true;
        if (!isRunning(session.program)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void sendInterrupt(const DemoSession& session, const std::string& window, Interrupt how) {
    if (how == Interrupt::Escape)
        shellOutput("DISPLAY=" + session.xServer.display + " xdotool key --window " + window +
                    " Escape 2>&1");
    else
        sendCloseRequest(window, session.xServer.display);
}

LoggedFrame lastLoggedFrame(const std::string& logPath) {
    const std::string text = readFile(logPath);
    const std::size_t end = text.rfind('\n');
    LoggedFrame frame;
    if (end == std::string::npos)
        return frame;
    const std::size_t start = text.rfind('\n', end - 1);
    const std::string line = text.substr(start == std::string::npos ? 0 : start + 1);
    if (std::sscanf(line.c_str(), "%*d %lf %d", &frame.seconds, &frame.scene) != 2)
        return LoggedFrame{};
    return frame;
}

LoggedFrame waitForDemoTime(const DemoSession& session, const std::string& logPath,
                            double seconds, double wallSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(wallSeconds);
    while (Clock::now() < deadline && isRunning(session.program)) {
        const LoggedFrame frame = lastLoggedFrame(logPath);
        if (frame.seconds >= seconds)
            return frame;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return LoggedFrame{};
}

void sleepUntil(SteadyTime time) { std::this_thread::sleep_until(time); }
