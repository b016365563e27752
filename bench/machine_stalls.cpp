// The machine's own stalls: one thread per core does nothing but read the clock for SECONDS
// (default 30), and every gap between two readings longer than a millisecond is a time that
// thread had no processor, though nothing else of ours was running. A live frame cannot be
// shorter than such a gap, so the live frame times of bench/run are read beside these figures.
// Prints one line: threads, seconds, gaps over 16.7 and 33 ms per minute of each thread, and the
// longest gap.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;

struct Gaps {
    int over16 = 0;
    int over33 = 0;
    double longest = 0.0;  // ms
};

static Gaps spin(double seconds) {
    Gaps gaps;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    while (last - start < std::chrono::duration<double>(seconds)) {
        const Clock::time_point now = Clock::now();
        const double gap = std::chrono::duration<double, std::milli>(now - last).count();
        gaps.over16 += gap > 16.7;
        gaps.over33 += gap > 33.0;
        gaps.longest = std::max(gaps.longest, gap);
        last = now;
    }
    return gaps;
}

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 30.0;
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<Gaps> results(threads);
    std::vector<std::thread> spinners;
    for (unsigned i = 0; i < threads; ++i)
        spinners.emplace_back([&results, i, seconds] { results[i] = spin(seconds); });
    for (std::thread& spinner : spinners) spinner.join();
    Gaps all;
    for (const Gaps& gaps : results) {
        all.over16 += gaps.over16;
        all.over33 += gaps.over33;
        all.longest = std::max(all.longest, gaps.longest);
    }
    const double minutes = seconds / 60.0 * threads;
    std::printf("threads seconds over16.7_per_thread_minute over33_per_thread_minute longest_ms\n");
    std::printf("%u %.0f %.1f %.1f %.2f\n", threads, seconds, all.over16 / minutes,
                all.over33 / minutes, all.longest);
    return 0;
}
