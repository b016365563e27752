// Timing helpers shared by the benchmarks.
#pragma once

#include <ctime>
#include <functional>

// CPU time of the calling thread in seconds: unlike wall-clock time it does not count the time
// other processes of a busy machine take, and both sides are single-threaded.
inline double threadSeconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec * 1e-9;
}

// The shortest CPU time of `runs` calls of `work`, in seconds.
inline double bestSeconds(int runs, const std::function<void()>& work) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        double start = threadSeconds();
        work();
        double elapsed = threadSeconds() - start;
        if (elapsed < best) best = elapsed;
    }
    return best;
}
