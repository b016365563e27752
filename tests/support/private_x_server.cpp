// Virtual X servers for single tests.
#include "tests/support/private_x_server.h"

#include <chrono>
#include <csignal>
#include <thread>

static constexpr double serverStartSeconds = 30.0;

PrivateXServer::PrivateXServer(const std::string& screen)
    : server(startProgram("Xvfb -displayfd 1 -screen 0 " + screen + " -nolisten tcp -noreset",
                          folder.path.string())) {
    using Clock = std::chrono::steady_clock;
    // Polls every 50 ms for up to 30 seconds; when nothing comes, display stays empty.
    const auto deadline = Clock::now() + std::chrono::duration<double>(serverStartSeconds);
    while (Clock::now() < deadline) {
        const std::string number = readFile(server.outPath);
        // Only a line that has ended is taken, so a partly written number is never used; for
        // example, "12\n" becomes ":12".
        if (!number.empty() && number.back() == '\n') {
            display = ":" + number.substr(0, number.size() - 1);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

PrivateXServer::~PrivateXServer() {
    // The negative pid signals the whole process group that startProgram made, and waitProgram
    // kills the group if it has not ended within 10 seconds.
    kill(-server.pid, SIGTERM);
    waitProgram(server, 10.0);
}
