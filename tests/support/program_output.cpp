// Waiting for what a running program writes.
#include "tests/support/program_output.h"

#include <algorithm>
#include <chrono>
#include <thread>

using Clock = std::chrono::steady_clock;

static Clock::time_point secondsFromNow(double seconds) {
    // Converts fractional seconds to the clock's own ticks, so 0.5 becomes 500 ms.
    return Clock::now() +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

bool waitForText(const std::string& path, const std::string& text, const RunningProgram& program,
                 double seconds) {
    const Clock::time_point deadline = secondsFromNow(seconds);
    for (;;) {
        // Looked at before the file, so that the last look at an ended program's file is whole.
        const bool running = isRunning(program);
        if (readFile(path).find(text) != std::string::npos)
            return true;
        // False comes only after a look that did not find the text, so text written just before
        // the program ended is still seen.
        if (!running || Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool waitForOutput(const RunningProgram& program, const std::string& text, double seconds) {
    return waitForText(program.outPath, text, program, seconds);
}

std::size_t lineCount(const std::string& path) {
    const std::string text = readFile(path);
    // Counts newline characters, so a last line without a line end is not counted.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

bool waitUntilStill(const std::string& path, double seconds) {
    constexpr auto look = std::chrono::milliseconds(10);
    // Fifty unchanged looks 10 ms apart make half a second without change.
    constexpr int stillLooks = 50;
    const Clock::time_point deadline = secondsFromNow(seconds);
    std::size_t count = lineCount(path);
    for (int still = 0; still < stillLooks;) {
        // The deadline is checked before every look, so half a second of stillness must fit within
        // `seconds`.
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(look);
        const std::size_t now = lineCount(path);
        // Any change resets the streak, whether the count grew or shrank.
        still = now == count ? still + 1 : 0;
        count = now;
    }
    return true;
}
