// SIGINT and SIGTERM turned into an orderly end of the demo.
#include "driver/end_signals.h"

#include <csignal>
#include <cstdio>

static volatile std::sig_atomic_t caughtSignal = 0;

static void noteSignal(int signal) {
    caughtSignal = signal;
}

// SA_RESETHAND puts the default action back as the handler runs, so a second signal ends the
// program at once. SA_RESTART keeps the calls it interrupts (the sound server's, the X server's)
// from failing for it.
static void catchSignal(int signal) {
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(signal, &action, nullptr);
}

void catchEndSignals() {
    catchSignal(SIGINT);
    catchSignal(SIGTERM);
}

int caughtEndSignal() {
    return caughtSignal;
}

void endByCaughtSignal() {
    const int signal = caughtSignal;
    if (signal == 0)
        return;
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
