// A PulseAudio server of a test's own, with a null sink, on a socket in a folder of its own: the
// test may kill it, stop it or start it again without touching anyone else's sound.
#pragma once

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <optional>
#include <string>

struct PrivateSoundServer {
    PrivateSoundServer();  // starts the server and waits until it answers
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // Starts a server on the socket, in place of the one before; false when it does not answer.
    bool start();
    void kill();    // SIGKILL: the server goes away as in a crash
    void stop();    // SIGSTOP: the server stalls
    void resume();  // SIGCONT

    // How many streams play into the server now; -1 when it does not answer.
    int streamCount() const;

    TempFolder folder;
    std::string address;  // "unix:/.../native", for PULSE_SERVER
    bool answering = false;
    std::optional<RunningProgram> server;
};
