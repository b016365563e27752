// What an interrupted or failed run leaves to clean up: its temporaries and the encoder. A thread
// of its own waits for the signals, so that an interruption is answered at once wherever the
// program is (start-up, a frame, a write to ffmpeg, waiting for it to finish).
#include "tools/capture/capture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

struct Unfinished {
    std::mutex lock;  // held for good by an interruption, which ends the program
    std::vector<std::string> temporaries;
    std::vector<pid_t> children;
    std::vector<std::string> filesNotWritten;
    std::string framesFolder;
    int frameFilesWritten = 0;
    int expectedFrames = 0;
    std::atomic<int> framesDone{0};
    std::atomic<bool> progressLineOpen{false};
    bool quiet = false;
};

Unfinished unfinished;

void erase(std::vector<std::string>& list, const std::string& item) {
    const auto at = std::find(list.begin(), list.end(), item);
    if (at != list.end())
        list.erase(at);
}

// With the lock held: ffmpeg is killed rather than left to finish a file nobody keeps.
void cleanUp() {
    for (pid_t child : unfinished.children) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    unfinished.children.clear();
    for (const std::string& temporary : unfinished.temporaries)
        unlink(temporary.c_str());
    unfinished.temporaries.clear();
}

void cleanUpAtExit() {
    const std::lock_guard<std::mutex> hold(unfinished.lock);
    cleanUp();
}

const int watchedSignals[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t watchedSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : watchedSignals)
        sigaddset(&set, signal);
    return set;
}

// Takes the lock and never gives it back: the main thread stops at its next step that needs it
// (a rename, a new temporary), and nothing it does until the exit can put a part in place.
[[noreturn]] void answerSignals() {
    const sigset_t set = watchedSet();
    int signal = 0;
    while (sigwait(&set, &signal) != 0) {
    }
    unfinished.lock.lock();
    cleanUp();
    const std::string summary = unfinishedSummary("interrupted");
    flockfile(stderr);
    std::fprintf(stderr, "%svelkor-capture: %s\n",
                 unfinished.progressLineOpen && !unfinished.quiet ? "\n" : "", summary.c_str());
    std::fflush(stderr);
    _exit(128 + signal);
}

}  // namespace

void watchForInterruption(bool quiet) {
    unfinished.quiet = quiet;
    const sigset_t set = watchedSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread(answerSignals).detach();
    std::atexit(cleanUpAtExit);
}

void planRun(int expectedFrames, const std::vector<std::string>& files,
             const std::string& framesFolder) {
    const std::lock_guard<std::mutex> hold(unfinished.lock);
    unfinished.expectedFrames = expectedFrames;
    unfinished.filesNotWritten = files;
    unfinished.framesFolder = framesFolder;
}

void noteFramesDone(int frames) {
    unfinished.framesDone = frames;
}

void noteProgressLineOpen(bool open) {
    unfinished.progressLineOpen = open;
}

void addTemporary(const std::string& temporary) {
    const std::lock_guard<std::mutex> hold(unfinished.lock);
    unfinished.temporaries.push_back(temporary);
}

void removeTemporary(const std::string& temporary) {
    const std::lock_guard<std::mutex> hold(unfinished.lock);
    unlink(temporary.c_str());
    erase(unfinished.temporaries, temporary);
}

int moveIntoPlace(const std::string& temporary, const std::string& target,
                  const std::string& name) {
    const std::lock_guard<std::mutex> hold(unfinished.lock);
    if (!temporary.empty() && rename(temporary.c_str(), target.c_str()) != 0)
        return errno;
    erase(unfinished.temporaries, temporary);
    const auto file =
        std::find(unfinished.filesNotWritten.begin(), unfinished.filesNotWritten.end(), name);
    if (file != unfinished.filesNotWritten.end())
        unfinished.filesNotWritten.erase(file);
    else
        unfinished.frameFilesWritten += 1;
    return 0;
}

void addChild(pid_t pid) {
    const std::lock_guard<std::mutex> hold(unfinished.lock);
    unfinished.children.push_back(pid);
}

void forgetChild(pid_t pid) {
    const std::lock_guard<std::mutex> hold(unfinished.lock);
    unfinished.children.erase(
        std::remove(unfinished.children.begin(), unfinished.children.end(), pid),
        unfinished.children.end());
}

std::string unfinishedSummary(const char* what) {
    std::string summary = std::string(what) + " at frame " + std::to_string(unfinished.framesDone) +
                          " of " + std::to_string(unfinished.expectedFrames);
    if (!unfinished.framesFolder.empty())
        summary += "; " + std::to_string(unfinished.frameFilesWritten) +
                   (unfinished.frameFilesWritten == 1 ? " frame" : " frames") + " written to " +
                   unfinished.framesFolder;
    std::string notWritten;
    for (const std::string& file : unfinished.filesNotWritten)
        notWritten += (notWritten.empty() ? "" : ", ") + file;
    if (!notWritten.empty())
        summary += "; " + notWritten + " not written";
    return summary;
}
