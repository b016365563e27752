// PulseAudio servers for single tests.
#include "tests/music/private_sound_server.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

// Upper bound on how long start() polls for the new server to answer before giving up.
static constexpr double serverStartSeconds = 20.0;

// As root PulseAudio runs only with --system=false; HOME and the runtime folder are the test's, so
// that the server reads no one's configuration and leaves nothing behind.
static std::string serverCommand(const TempFolder& folder, const std::string& socket) {
    // Both folders live inside the test's temporary folder, so they vanish with it.
    const std::string home = folder.file("home"), runtime = folder.file("run");
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(runtime);
    return "env HOME='" + home + "' XDG_RUNTIME_DIR='" + runtime + "' PULSE_RUNTIME_PATH='" +
           runtime + "' PULSE_STATE_PATH='" + home +
           "' pulseaudio -n --daemonize=no --system=false --exit-idle-time=-1"
           " --use-pid-file=false --log-target=stderr"
           " -L 'module-native-protocol-unix socket=" +
           socket +
           " auth-anonymous=1'"
           " -L module-null-sink";
}

// pactl's info output includes "Server String" only when it reached the server; its errors are
// discarded.
static bool answers(const std::string& address) {
    return shellOutput("pactl -s '" + address + "' info 2>/dev/null").find("Server String") !=
           std::string::npos;
}

// The socket path is built from the folder, which must already exist when address is initialised;
// the constructor ignores whether start() succeeded, leaving it in answering.
PrivateSoundServer::PrivateSoundServer() : address("unix:" + folder.file("native")) {
    start();
}

PrivateSoundServer::~PrivateSoundServer() {
    resume();
    kill();
}

bool PrivateSoundServer::start() {
    // Killing first lets start() replace a server that is already running.
    kill();
    server = startProgram(serverCommand(folder, folder.file("native")), folder.path.string());
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(serverStartSeconds);
    answering = false;
    // Polls every 50 ms and stops early if the server process exits, so a failed launch does not
    // wait the full 20 s.
    while (!answering && isRunning(*server) && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        answering = answers(address);
    }
    return answering;
}

// The whole process group, in case the server has left a child of its own.
void PrivateSoundServer::kill() {
    if (!server)
        return;
    ::kill(-server->pid, SIGKILL);
    waitProgram(*server, 10.0);
    server.reset();
    answering = false;
}

// SIGSTOP freezes the server without closing its socket; resume() sends SIGCONT to continue it.
void PrivateSoundServer::stop() {
    if (server)
        ::kill(server->pid, SIGSTOP);
}

void PrivateSoundServer::resume() {
    if (server)
        ::kill(server->pid, SIGCONT);
}

int PrivateSoundServer::streamCount() const {
    // The trailing "echo end" adds one newline, so the count minus one is the number of sink
    // inputs, even when there are none.
    const std::string inputs =
        shellOutput("pactl -s '" + address + "' list short sink-inputs 2>/dev/null; echo end");
    int lines = 0;
    for (char c : inputs)
        lines += c == '\n' ? 1 : 0;
    // Returns -1 when the server does not answer, so a frozen or dead server cannot be mistaken
    // for one with no streams.
    return answers(address) ? lines - 1 : -1;
}
